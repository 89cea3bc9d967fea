// The monster can be shot wherever it walks: in every city of the tables and on every route, with the
// camera at rest, a tap where the monster stands at the point of its route farthest from the middle of
// the screen sends the planes, and their missiles hit it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TowerViewFixture.h"
#include "world/MapRoot.h"
#include "world/MonsterItem.h"
#include "world/PlaneController.h"

namespace {

using engine::Vector2;

class MonsterRouteTapTest : public towerviewtest::TowerViewFixture {
protected:
    /// A game whose furthest city is `index` (the monster's city), with planes at its first tower and
    /// the monster out on route `route` only.
    MonsterItem* MonsterOn(int index, const std::string& city, std::size_t route) {
        UnlockCities(index + 1);
        *(*Record(index).StationInfoList)[0].contentPlaneLevel = {1, 1, 1};
        GameDataUtils::_userData.isNewPlayerGuide = false;
        GameDataUtils::_userData.isFirstMonster = false;
        auto& routes = (*GameDataUtils::_monsterPositionDic)[city];
        auto only = MakeSharedList<MonsterPath>();
        only->push_back((*routes)[route]);
        routes = only;
        Begin();
        Run(3.0f);  // the planes are out
        gc->mLogicScheduler.UnSchedule("LoopMonsterItemAppearTime");
        root->AppearMonsterItem();
        MonsterItem* m = root->monsterItem;
        if (m) RunUntil([m] { return m->isMove; }, 3.0f);
        return m;
    }
};

TEST_F(MonsterRouteTapTest, ATapOnTheMonsterAtTheFarthestPointOfEveryRouteSendsMissiles) {
    const std::vector<std::string> cities = *GameDataUtils::_cityNameDataList;
    ASSERT_FALSE(cities.empty());
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const std::size_t routes = (*GameDataUtils::_monsterPositionDic)[cities[i]]->size();
        ASSERT_GT(routes, 0u) << cities[i];
        for (std::size_t r = 0; r < routes; ++r) {
            SCOPED_TRACE(cities[i] + " route " + std::to_string(r));
            TearDown();
            SetUp();
            MonsterItem* m = MonsterOn(static_cast<int>(i), cities[i], r);
            ASSERT_NE(m, nullptr);
            ASSERT_TRUE(m->isMove);
            ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCity, cities[i]) << "the camera rests over the monster's city";
            // The route's point farthest from the middle of the screen; the monster walks on from there.
            const engine::Vector3 eye = engine::Camera::main()->transform()->position();
            std::size_t far = 0;
            for (std::size_t k = 0; k < m->pathVec->size(); ++k)
                if (Vector2::Distance((*m->pathVec)[k], {eye.x, eye.y}) > Vector2::Distance((*m->pathVec)[far], {eye.x, eye.y}))
                    far = k;
            const Vector2 p = (*m->pathVec)[far];
            m->transform()->SetPosition({p.x, p.y, 0.0f});
            m->currentPathIndex = static_cast<int>((far + 1) % m->pathVec->size());
            Frames(1);
            const int hp = m->_monsterItemData.currentHp;
            const engine::Vector3 aim = m->hitPoint->position();
            Tap({aim.x, aim.y});
            EXPECT_TRUE(RunUntil([m, hp] { return m->_monsterItemData.currentHp < hp; }, 10.0f))
                << "no missile hit after a tap at " << aim.x << ", " << aim.y;
        }
    }
}

}  // namespace
