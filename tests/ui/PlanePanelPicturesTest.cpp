// The plane panel drawn in the nine languages in the faces a player meets: a new tower, a bought-out
// row beside an open one, and the last city's dearest tower with its longest prices; no text runs
// out of its box or shows boxes for missing glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TowerViewFixture.h"
#include "support/PanelPictures.h"

namespace {

class PlanePanelPicturesTest : public towerviewtest::TowerViewFixture {
protected:
    testsupport::PanelPictures pictures{540, 960};
};

TEST_F(PlanePanelPicturesTest, EveryFaceFitsInEveryLanguage) {
    UnlockCities(3);
    for (int k = 0; k < 3; ++k) (*Record(2).StationInfoList)[static_cast<std::size_t>(k)].isUnLock = true;
    Begin();
    struct Face {
        const char* name;
        int tower;
        std::vector<int> counts;
    } faces[] = {
        {"PlanePanel-new", 0, {1, 0, 0}},
        {"PlanePanel-max", 1, {3, 2, 0}},
        {"PlanePanel-dearest", 2, {3, 3, 2}},
        {"PlanePanel-all-max", 2, {3, 3, 3}},
    };
    GameDataUtils::_userData.currentMoney = BigInteger::Parse("987654321987654321987654321");
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        *Tower(f.tower).contentPlaneLevel = f.counts;
        EXPECT_TEXTS_FIT(pictures.ShootAll(f.name, [&] {
            BackToMap();
            gc->OpenUIIncreasePlane_Platform(f.tower);
            return engine::GameObject::Find("UI_Canvas/UI/UIIncreasePlane_Platform");
        }));
    }
}

}  // namespace
