// What the map tells about each tower: the lock badge and the grey of a locked tower, the badge's
// look once the level opens it, the red dot of an affordable plane, and the first tower with its
// stands in full view between the top and bottom bars at the camera's rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TowerViewFixture.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector2;
using towerviewtest::TowerViewFixture;

// Puts the game into a chosen state of locks, level, money and bought planes, then reads back what
// the map draws for each tower. The first tests write the static GameDataUtils data after Begin,
// then call an update on the view or run a little over a second so that the city's own pass does
// it. Rows of a table share one game, so they also check the step from one state to the next. The
// parameterised tests measure sprite rectangles against the strip between the main screen's bars,
// which their SetUp works out first.
class TowerHintsTest : public TowerViewFixture {
protected:
    // The view keeps the lock's renderer, while the object that is hidden and scaled is its
    // parent. Visibility and size are therefore read here, and the picture from lockSprite itself.
    engine::GameObject* BadgeOf(int k) const { return View()->lockSprite[static_cast<std::size_t>(k)]->transform()->parent()->gameObject(); }
    // An icon without a material counts as not grey, so a tower in its own colours may have none.
    bool Grey(int k) const {
        const auto& m = View()->iconSprite[static_cast<std::size_t>(k)]->material;
        return m && m->grey;
    }
    bool DotShown(int k) const { return View()->redPointTip[static_cast<std::size_t>(k)]->activeSelf(); }
    bool DotPlaying(int k) const { return View()->redPointTipAnimation[static_cast<std::size_t>(k)]->isPlaying(); }
    /// The price of the next plane of a type, after `bought` purchases, from the shipped table.
    static BigInteger Price(int tower, int type, int bought) {
        // The table has three rows per tower, one for each purchase: Price(1, 0, 1) reads row 3 *
        // 1 + 1 = 4, first type. Keep bought within 0 to 2, since 3 would land on the next tower's
        // first row.
        return (*(*GameDataUtils::_currentplaneIncreaseData)[static_cast<std::size_t>(3 * tower + bought)].Cost_Planes)
            [static_cast<std::size_t>(type)];
    }
};

TEST_F(TowerHintsTest, ALockedTowerShowsItsBadgeAndIsGrey) {
    Begin();
    struct Case {
        const char* name;
        // A locked city outweighs the towers' own flags: the row with all three towers open still
        // expects three badges.
        bool cityUnlocked;
        bool towers[3];
        // Expected for the badge and the grey alike, as the two must change together.
        bool badge[3];
    } cases[] = {
        {"a new game", true, {true, false, false}, {false, true, true}},
        {"second tower open", true, {true, true, false}, {false, false, true}},
        {"all open", true, {true, true, true}, {false, false, false}},
        {"a locked city locks every tower", false, {true, true, true}, {true, true, true}},
        {"back to a new game", true, {true, false, false}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataUtils::_currentGameCityData.UnLock = c.cityUnlocked;
        for (int k = 0; k < 3; ++k) Tower(k).isUnLock = c.towers[k];
        // Called directly, so the result is checked without a frame passing.
        View()->UpdateLockSprite();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("tower " + std::to_string(k));
            EXPECT_EQ(BadgeOf(k)->activeSelf(), c.badge[k]);
            EXPECT_EQ(Grey(k), c.badge[k]) << "a tower without its badge has its own colours back";
        }
    }
}

TEST_F(TowerHintsTest, TheBadgeBrightensAndPulsesOnceTheLevelOpensTheTower) {
    Begin();
    // The rows need 1 < lv2 < lv3: at level 1 neither tower may be open to the player, and at lv2
    // the third must still be out of reach.
    const int lv2 = UnlockLevels().Station2Unlcok_Lv, lv3 = UnlockLevels().Station3Unlcok_Lv;
    // Taken before the test raises the level, to compare with the size left once the pulse has run
    // and stopped.
    const engine::Vector3 rest = BadgeOf(1)->transform()->localScale();
    struct Case {
        int level;
        bool reachable[3];  ///< towers 1 and 2; tower 0 is never looked at
    } cases[] = {{1, {false, false, false}}, {lv2, {false, true, false}}, {lv3, {false, true, true}}, {1, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameDataUtils::_userData.currentUserLevel = c.level;
        // Slightly longer than the period, so one pass falls inside the wait wherever its timer
        // stands.
        Run(1.1f);  // the once-a-second pass
        for (int k = 1; k < 3; ++k) {
            SCOPED_TRACE("tower " + std::to_string(k));
            // Picture 1 belongs to a tower the level has reached, picture 0 to one it has not. At
            // lv2 the second tower gets picture 1 and the third keeps 0.
            EXPECT_EQ(View()->lockSprite[static_cast<std::size_t>(k)]->sprite, gc->lockSprite[c.reachable[k] ? 1 : 0]);
            EXPECT_EQ(View()->lockSpriteAniamtion[static_cast<std::size_t>(k)]->isPlaying(), c.reachable[k]);
        }
    }
    EXPECT_EQ(BadgeOf(1)->transform()->localScale(), rest) << "a stopped pulse leaves the badge at its size";
    // An open tower is left alone by the pass.
    Tower(1).isUnLock = true;
    // This level would make a locked second tower pulse, so a still animation can only come from
    // the tower being open.
    GameDataUtils::_userData.currentUserLevel = lv3;
    View()->RestoreLockState();
    EXPECT_FALSE(View()->lockSpriteAniamtion[1]->isPlaying());
}

TEST_F(TowerHintsTest, TheRedDotShowsWhileSomePlaneOfAnOpenTowerIsAffordable) {
    Begin();
    // Parsed from text because the number does not fit a 64-bit integer.
    const BigInteger plenty = BigInteger::Parse("1000000000000000000000000000");
    struct Case {
        const char* name;
        int tower;
        bool towerOpen;
        // Planes owned of each type. Three means bought out: with {3, 0, 0} the first type drops
        // out and the second type's first price, Price(0, 1, 0), decides.
        std::vector<int> counts;
        // The sums sit on the boundary: exactly the price shows the dot, one less hides it. The
        // short rows also need the other two types to be out of reach at that sum.
        BigInteger money;
        bool cityUnlocked;
        bool shown;
    } cases[] = {
        {"the next plane is affordable", 0, true, {1, 0, 0}, Price(0, 0, 1), true, true},
        {"one short of it", 0, true, {1, 0, 0}, Price(0, 0, 1) - BigInteger(1), true, false},
        {"first type bought out, the second affordable", 0, true, {3, 0, 0}, Price(0, 1, 0), true, true},
        {"everything bought out", 0, true, {3, 3, 3}, plenty, true, false},
        {"a locked city", 0, true, {1, 0, 0}, plenty, false, false},
        {"a locked tower", 1, false, {1, 0, 0}, plenty, true, false},
        {"an open second tower", 1, true, {1, 0, 0}, Price(1, 0, 1), true, true},
        {"an open second tower, one short", 1, true, {1, 0, 0}, Price(1, 0, 1) - BigInteger(1), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tower != 0) *Tower(0).contentPlaneLevel = {3, 3, 3};  // so that only the tower looked at may show one
        Tower(c.tower).isUnLock = c.towerOpen;
        *Tower(c.tower).contentPlaneLevel = c.counts;
        GameDataUtils::_userData.currentMoney = c.money;
        GameDataUtils::_currentGameCityData.UnLock = c.cityUnlocked;
        View()->UpdateRedPointTip();  // money would change while frames run: the planes earn
        EXPECT_EQ(DotShown(c.tower), c.shown);
        EXPECT_EQ(DotPlaying(c.tower), c.shown);
        // The other two towers must stay dark, which catches an update that writes to the wrong
        // index.
        for (int other = 0; other < 3; ++other)
            if (other != c.tower) EXPECT_FALSE(DotShown(other)) << "tower " << other;
        // The rows share one game, so the locks and plane counts they touched go back to the
        // starting state. Money is left, because each row sets its own.
        GameDataUtils::_currentGameCityData.UnLock = true;
        *Tower(0).contentPlaneLevel = {1, 0, 0};
        *Tower(1).contentPlaneLevel = {0, 0, 0};
        Tower(1).isUnLock = false;
    }
    // The city runs the pass every second.
    GameDataUtils::_userData.currentMoney = plenty;
    // The last row had the first tower bought out and its dot hidden. The dot can therefore come
    // on here only through the timed pass.
    Run(1.1f);
    EXPECT_TRUE(DotShown(0));
}

// The world rectangle a sprite covers.
engine::Rect Bounds(const engine::SpriteRenderer* r) {
    // The position is taken as the middle of the sprite, and rotation is left out of account.
    engine::Vector3 p = r->transform()->position();
    engine::Vector3 s = r->transform()->lossyScale();
    // Without a sprite the result is an empty rectangle at the object's position.
    Vector2 size = r->sprite ? r->sprite->worldSize() : Vector2{};
    // A mirrored sprite has a negative scale, which would give a negative width. A size of 2 at
    // scale -1.5 gives w = 3, reaching 1.5 to either side.
    float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
    return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

// The canvas rows covered by the drawn parts of a bar of the main screen, as [bottom, top].
bool BarRows(engine::GameObject* bar, float& bottom, float& top) {
    bool any = false;
    for (engine::Image* img : bar->GetComponentsInChildren<engine::Image>(false)) {
        engine::Canvas* canvas = nullptr;
        engine::Affine2D m;
        // An image with no sprite, or one outside a canvas, is passed over so that it cannot
        // stretch the bar's extent.
        if (!img->sprite || !engine::CanvasFromLocal(*img->gameObject(), canvas, m)) continue;
        engine::Rect r = img->gameObject()->rectTransform()->rect();
        // Two opposite corners are enough while the bar is not rotated; min and max sort them out
        // even if the transform flips the axis.
        for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}}) {
            float y = m.Apply(corner).y;
            bottom = any ? std::min(bottom, y) : y;
            top = any ? std::max(top, y) : y;
            any = true;
        }
    }
    // When false, bottom and top still hold what the caller put there.
    return any;
}

// The smallest rectangle around both. For {0, 0, 2, 1} and {1, -1, 3, 1} the corner is (0, -1) and
// the far edges are 4 and 1, so the result is {0, -1, 4, 2}.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
}

class TowersInViewTest : public TowerHintsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        TowerHintsTest::SetUp();
        city = GetParam();
        name = "Map" + std::to_string(city);
        // The argument is a count and the parameter an index, so index 2 unlocks three cities.
        // This and the station level are set before Begin, so the game starts with them.
        UnlockCities(city + 1);
        Record(city).currentStationLevel = 7;  // all seven stands of the first tower
        Begin();
        // The game should start on the last unlocked city. If it did not, the measurements below
        // would be of a city that is not in view.
        ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCity, name);
        // The part of the view between the main screen's bars, relative to the camera.
        const engine::Rect view = engine::Camera::main()->WorldRect();
        const engine::Vector3 cam = engine::Camera::main()->transform()->position();
        const float unit = view.height / 1920.0f;  // world units per canvas unit
        engine::GameObject* main = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
        ASSERT_NE(main, nullptr);
        // b and t take the bars' outer edges, which are not needed; the free strip lies between
        // the two inner ones.
        float b = 0, t = 0, topBarBottom = 0, bottomBarTop = 0;
        ASSERT_TRUE(BarRows(main->transform()->Find("TopPanelInfo")->gameObject(), topBarBottom, t));
        ASSERT_TRUE(BarRows(main->transform()->Find("BottomPanelInfo")->gameObject(), b, bottomBarTop));
        // Canvas row 0 is taken as the middle of the screen, where the camera looks. With unit
        // 0.01 and inner edges at -700 and 760, the strip runs from -7 to 7.6 around the camera.
        free = {view.x - cam.x, bottomBarTop * unit, view.width, (topBarBottom - bottomBarTop) * unit};
    }
    engine::Rect SpriteOf(const std::string& path) const {
        return Bounds(City(name)->transform()->Find(path)->gameObject()->GetComponent<engine::SpriteRenderer>());
    }
    int city = 0;
    std::string name;
    engine::Rect free;  ///< world rectangle between the bars, relative to the camera
};

TEST_P(TowersInViewTest, AtRestTheFirstTowerAndItsStandsAreInFullViewBetweenTheBars) {
    const engine::Vector3 cam = engine::Camera::main()->transform()->position();
    // The checks below use this camera position, so it must first be the one at rest.
    ASSERT_FLOAT_EQ(cam.y, City(name)->transform()->position().y + 1.0f) << "the camera's rest over the city";
    std::vector<std::pair<std::string, engine::Rect>> parts;
    parts.emplace_back("tower", SpriteOf("Towers/formItem0"));
    int stands = 0;
    for (engine::Transform* stand : City(name)->transform()->Find("StationParent")->children())
        for (auto* r : stand->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            if (!r->sprite) continue;
            parts.emplace_back("stand " + std::to_string(stands), Bounds(r));
            ++stands;
        }
    // Guards the loop above: with no stands found, the checks below would pass without looking at
    // one.
    EXPECT_EQ(stands, 7);
    parts.emplace_back("badge", Bounds(View(name)->lockSprite[0]));
    for (const auto& [what, r] : parts) {
        SCOPED_TRACE(what);
        EXPECT_GE(r.x, cam.x + free.x);
        EXPECT_LE(r.x + r.width, cam.x + free.x + free.width);
        EXPECT_GE(r.y, cam.y + free.y);
        EXPECT_LE(r.y + r.height, cam.y + free.y + free.height);
    }
}

TEST_P(TowersInViewTest, EveryTowerWithItsBadgeAndDotFitsBetweenTheBarsSomewhereInTheDragRange) {
    const float cityY = City(name)->transform()->position().y;
    const float bounce = 0.14f;  // how high the dot's hint clip lifts it
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("tower " + std::to_string(k));
        engine::Rect dot = SpriteOf("TowerTips/RedPointTip" + std::to_string(k));
        // y is the lower edge, so adding to the height extends the rectangle upward only.
        dot.height += bounce;
        // Joined into one rectangle, because a single camera position has to show the three parts
        // together.
        const engine::Rect r = Union(Union(SpriteOf("Towers/formItem" + std::to_string(k)), Bounds(View(name)->lockSprite[static_cast<std::size_t>(k)])), dot);
        // Camera heights and sideways positions that hold it, against the range a drag reaches.
        const float yLow = std::max(r.y + r.height - (free.y + free.height), cityY + 0.8f);
        // With the strip from -7 to 7.6, the city at 0 and a tower group from 6 to 9, the camera
        // must stand between 9 - 7.6 = 1.4 and 6 + 7 = 13. The drag range cuts that to 1.4 to 2.4,
        // which is not empty, so the tower fits.
        const float yHigh = std::min(r.y - free.y, cityY + 2.4f);
        const float xLow = std::max(r.x + r.width - (free.x + free.width), -2.0f);
        const float xHigh = std::min(r.x - free.x, 2.0f);
        EXPECT_LE(yLow, yHigh) << "no camera height shows it whole";
        EXPECT_LE(xLow, xHigh) << "no sideways position shows it whole";
    }
}

// The values are city indices, so both tests run on Map0, Map1 and Map2.
INSTANTIATE_TEST_SUITE_P(EveryCity, TowersInViewTest, ::testing::Values(0, 1, 2));

}  // namespace
