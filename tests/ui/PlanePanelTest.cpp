// The plane panel of a tower: each row's lock cover, price, "n/3" count and "Max", the buy button's
// state, buying through the button (money, count, a new plane, the next row opening), and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TowerViewFixture.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/PlaneInfoItem.h"
#include "ui/panels/UICrossExtensionPanel.h"
#include "ui/panels/UIIncreasePlane_Platform.h"

namespace {

using towerviewtest::TowerViewFixture;

// Opens a tower's plane panel through the game controller and checks its rows against the tower's
// plane counts, the player's money and the price table. Those three live in shared game data,
// which the helpers here read and write directly, so a test sets them first and then opens the
// panel. Purchases go through real clicks or, to get past a disabled button, through the row's
// handler. The button state is refreshed by a 0.1 s loop, so tests run seven frames before relying
// on it.
class PlanePanelTest : public TowerViewFixture {
protected:
    // Finds the panel by its path after the controller has opened it. On a failed open it records
    // the failure and returns null, so a caller that wants to stop there has to check the pointer.
    UIIncreasePlane_Platform* Open(int tower) {
        gc->OpenUIIncreasePlane_Platform(tower);
        auto* obj = engine::GameObject::Find("UI_Canvas/UI/UIIncreasePlane_Platform");
        EXPECT_NE(obj, nullptr);
        return obj ? obj->GetComponent<UIIncreasePlane_Platform>() : nullptr;
    }
    /// The price of a plane type of a tower after `bought` purchases, from the shipped table.
    static BigInteger Price(int tower, int type, int bought) {
        int n = 0;
        // n counts only this tower's rows, because n++ is reached only when StationID matches. For
        // tower 0 and bought = 2 the first two matching rows are passed over and the third gives
        // the price, whatever rows of other towers lie between.
        for (const auto& row : *GameDataUtils::_currentplaneIncreaseData)
            if (row.StationID == tower && n++ == bought) return (*row.Cost_Planes)[static_cast<std::size_t>(type)];
        // Returning zero lets the test go on, but the recorded failure still marks it as failed.
        ADD_FAILURE() << "no price row";
        return BigInteger(0);
    }
    static std::string Shown(const BigInteger& price) { return GameDataUtils::getUnitOnePointString(price, 0); }
    static void Counts(int tower, std::vector<int> counts) { *Tower(tower).contentPlaneLevel = std::move(counts); }
    static void SetMoney(const BigInteger& m) { GameDataUtils::_userData.currentMoney = m; }
    // A reference to the live balance, which changes with each purchase; tests that compare before
    // and after copy it into a BigInteger first.
    static const BigInteger& Money() { return GameDataUtils::_userData.currentMoney; }
    static BigInteger Plenty() { return BigInteger::Parse("1" + std::string(60, '0')); }  // more than any price of any city
};

TEST_F(PlanePanelTest, EachRowShowsItsLockPriceCountAndMax) {
    Begin();
    Tower(1).isUnLock = true;
    const std::string max = GameDataUtils::GetUnitLanguageStr("Max");
    // The first row has no cover, and each later one loses its cover when the row before it
    // reaches three. With counts 3, 2, 0 the second row is open and the third is still covered,
    // since its predecessor stands at two.
    struct Case {
        int tower;
        std::vector<int> counts;
        bool lock[3];
    } cases[] = {
        {0, {1, 0, 0}, {false, true, true}},
        {0, {2, 0, 0}, {false, true, true}},
        {0, {3, 0, 0}, {false, false, true}},
        {0, {3, 2, 0}, {false, false, true}},
        {0, {3, 3, 0}, {false, false, false}},
        {0, {3, 3, 3}, {false, false, false}},
        {1, {3, 1, 0}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tower " + std::to_string(c.tower) + " counts " + std::to_string(c.counts[0]) +
                     std::to_string(c.counts[1]) + std::to_string(c.counts[2]));
        Counts(c.tower, c.counts);
        UIIncreasePlane_Platform* panel = Open(c.tower);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->planeInfoItemArray.size(), 3u);
        // Towers are numbered from zero in the data and from one in the title, so tower 0 is shown
        // as 1.
        EXPECT_EQ(panel->titleText->text, GameDataUtils::GetUnitLanguageStr("Tower") + std::to_string(c.tower + 1));
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            PlaneInfoItem* row = panel->planeInfoItemArray[static_cast<std::size_t>(j)];
            EXPECT_EQ(row->stationID, c.tower);
            EXPECT_EQ(row->planeType, j);
            EXPECT_EQ(row->lockObj->activeSelf(), c.lock[j]);
            const int n = c.counts[static_cast<std::size_t>(j)];
            EXPECT_EQ(row->isMax, n > 2);
            // The price is looked up only below three planes. A bought-out row has no next
            // purchase, and asking Price for one could fail the test for want of a row.
            EXPECT_EQ(row->costText->text, n > 2 ? max : Shown(Price(c.tower, j, n)));
            EXPECT_EQ(row->planeNumText->text, std::to_string(n) + "/3");
        }
        // The panel has to be closed before the next pass, because the controller refuses a map
        // panel while another one is up.
        BackToMap();
    }
}

TEST_F(PlanePanelTest, TheBuyButtonIsEnabledOnlyWhileTheNextPlaneIsAffordable) {
    Begin();
    // The cases that can buy already own one plane of the first type, so the next one costs the
    // price after one purchase. Money equal to that price is enough, and one less is not.
    const BigInteger price = Price(0, 0, 1);
    struct Case {
        const char* name;
        std::vector<int> counts;
        BigInteger money;
        bool enabled;
    } cases[] = {
        {"exactly the price", {1, 0, 0}, price, true},
        {"one short", {1, 0, 0}, price - BigInteger(1), false},
        {"bought out, however rich", {3, 0, 0}, Plenty(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counts(0, c.counts);
        SetMoney(c.money);
        PlaneInfoItem* row = Open(0)->planeInfoItemArray[0];
        Frames(7);  // the 0.1 s button loop
        EXPECT_EQ(row->costButton->interactable, c.enabled);
        // Sprite 0 is the look of an enabled button and sprite 1 that of a disabled one; the text
        // colours must change along with it.
        EXPECT_EQ(row->costButton->gameObject()->GetComponent<engine::Image>()->sprite, gc->planeInfoItemSprite[c.enabled ? 0 : 1]);
        EXPECT_EQ(row->costText->color, c.enabled ? row->costBlueColor : row->costGreyColor);
        EXPECT_EQ(row->buttonText->color, c.enabled ? engine::Color::White() : row->descriptGreyColor);
        BackToMap();
    }
}

TEST_F(PlanePanelTest, BuyingThroughTheButtonsUntilTheFirstTypeIsBoughtOut) {
    Begin();
    Counts(0, {1, 0, 0});
    SetMoney(Plenty());
    const BigInteger start = Money();
    UIIncreasePlane_Platform* panel = Open(0);
    Frames(7);
    PlaneInfoItem* first = panel->planeInfoItemArray[0];
    PlaneInfoItem* second = panel->planeInfoItemArray[1];
    const std::size_t planesBefore = City("Map0")->currentPlaneInWorld.size();

    Click(first->costButton->gameObject());
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Money(), start - Price(0, 0, 1));
    EXPECT_EQ(first->planeNumText->text, "2/3");
    // After the purchase the row already shows the price of the following plane, the one after two
    // purchases, without waiting for the button loop.
    EXPECT_EQ(first->costText->text, Shown(Price(0, 0, 2)));
    EXPECT_EQ(City("Map0")->currentPlaneInWorld.size(), planesBefore + 1) << "the plane joins the tower";
    EXPECT_TRUE(second->lockObj->activeSelf());

    // Lets the button loop run again, so that the second click meets a button state worked out
    // after the first purchase.
    Frames(7);
    Click(first->costButton->gameObject());
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(Money(), start - Price(0, 0, 1) - Price(0, 0, 2));
    EXPECT_EQ(first->planeNumText->text, "3/3");
    EXPECT_EQ(first->costText->text, GameDataUtils::GetUnitLanguageStr("Max"));
    EXPECT_FALSE(second->lockObj->activeSelf()) << "the next type opens at once";
    Frames(7);
    EXPECT_FALSE(first->costButton->interactable);

    const BigInteger before = Money();
    // Calls the handler directly, past the disabled button, to show that the handler checks the
    // count itself and does not rely on the button.
    first->OnCostButtonClick();  // even a press that gets through buys nothing more
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{3, 0, 0}));

    Click(second->costButton->gameObject());
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(Money(), before - Price(0, 1, 0));
    // Only the entry of tower 0 changes, from type index 0 to 1, and it does so with the first
    // plane of the second type.
    EXPECT_EQ(*City("Map0")->planeType, (std::array<int, 3>{1, 0, 0})) << "the tower now flies the second type";
}

TEST_F(PlanePanelTest, NothingIsBoughtWithoutTheMoneyOrThroughALockCover) {
    Begin();
    Counts(0, {1, 0, 0});
    SetMoney(Price(0, 0, 1) - BigInteger(1));
    UIIncreasePlane_Platform* panel = Open(0);
    Frames(7);
    const BigInteger before = Money();
    // The row's own money check has to refuse this, as a direct call does not pass through the
    // disabled button.
    panel->planeInfoItemArray[0]->OnCostButtonClick();
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{1, 0, 0}));

    // With this much money the price can no longer be what prevents the purchase, so the click
    // below tests the lock cover alone.
    SetMoney(Plenty());
    Frames(7);
    Click(panel->planeInfoItemArray[2]->costButton->gameObject());  // the cover is over it
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Money(), Plenty());
}

TEST_F(PlanePanelTest, ARowWhosePriceIsMissingFromTheTableIsGreyAndSellsNothing) {
    Begin();
    // The second price row of tower 0 lost its columns: the next plane of type 0 has no price.
    int n = 0;
    // Changes the table in memory through a reference. n++ == 1 picks the second row of tower 0,
    // the one used after one purchase, and the empty list leaves no price for any type in it.
    for (auto& row : *GameDataUtils::_currentplaneIncreaseData)
        if (row.StationID == 0 && n++ == 1) row.Cost_Planes = MakeSharedList<BigInteger>();
    Counts(0, {1, 0, 0});
    SetMoney(Plenty());
    UIIncreasePlane_Platform* panel = Open(0);
    Frames(7);
    PlaneInfoItem* row = panel->planeInfoItemArray[0];
    EXPECT_EQ(row->costText->text, "?");
    EXPECT_FALSE(row->costButton->interactable);
    EXPECT_EQ(row->costButton->gameObject()->GetComponent<engine::Image>()->sprite, gc->planeInfoItemSprite[1]);
    EXPECT_EQ(row->costText->color, row->costGreyColor);
    row->OnCostButtonClick();  // even a press that gets through buys nothing
    EXPECT_EQ(*Tower(0).contentPlaneLevel, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Money(), Plenty());
}

TEST_F(PlanePanelTest, TheCloseButtonGivesTheMapBackAndStopsTheButtonLoop) {
    Begin();
    UIIncreasePlane_Platform* panel = Open(0);
    EXPECT_TRUE(gc->isOpenPhysicPanel);
    EXPECT_FALSE(GameDataUtils::isInUIMain);
    Click(panel->closeButton->gameObject());
    EXPECT_EQ(Current(), "UIMain_Airport");
    // The panel guard falls at once, but the map's touch flag comes back only after a delay, which
    // is why the frames run before that flag is checked and the tower is tapped.
    EXPECT_FALSE(gc->isOpenPhysicPanel);
    Frames(7);
    EXPECT_TRUE(GameDataUtils::isInUIMain);
    // A loop still scheduled here would go on working on the rows of a closed panel.
    EXPECT_EQ(gc->mLogicScheduler.Pending("LoopButtonState"), 0);
    Tap(At("Towers/formItem0"));
    EXPECT_EQ(Current(), "UIIncreasePlane_Platform") << "and the tower opens it again";
}

}  // namespace

namespace {

TEST_F(PlanePanelTest, TheGamesLastPlaneMakesEveryLaterCloseOfferTheCrossPromotion) {
    // The seventh city (index 6) holds the game's last plane.
    UnlockCities(7);
    for (int k = 0; k < 3; ++k) (*Record(6).StationInfoList)[static_cast<std::size_t>(k)].isUnLock = true;
    Begin();
    // The cases below mean the game's last plane only in this city, so the test stops here if
    // another one was loaded.
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map6");
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCityIndex, UIIncreasePlane_Platform::kGameEndCityIndex);
    // The cross-promotion panel, showing what it has without asking the native layer for a record.
    auto* cross = engine::GameObject::Create("UICrossExtensionPanel", CommonWorkFlow::UIBase::PanelManager::instance()->UITransform(), true);
    cross->AddComponent<UICrossExtensionPanel>()->isRequestAndroid = false;
    SetMoney(Plenty());
    // The order of the cases matters. Once the last plane is bought the offer stays, so the two
    // cases that expect none have to come first. A buy of -1 means the panel is only opened and
    // closed.
    struct Case {
        int tower;
        std::vector<int> counts;
        int buy;
        bool offered;
    } cases[] = {
        {1, {3, 3, 2}, 2, false},  // the last type of another tower
        {2, {3, 2, 0}, 1, false},  // the last tower, not its last type
        {2, {3, 3, 2}, 2, true},   // the last plane of the game
        {2, {3, 3, 3}, -1, true},  // and the offer stays for every later close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tower " + std::to_string(c.tower) + " buys type " + std::to_string(c.buy));
        Counts(c.tower, c.counts);
        UIIncreasePlane_Platform* panel = Open(c.tower);
        Frames(7);
        if (c.buy >= 0) Click(panel->planeInfoItemArray[static_cast<std::size_t>(c.buy)]->costButton->gameObject());
        Click(panel->closeButton->gameObject());
        EXPECT_EQ(Current(), c.offered ? "UICrossExtensionPanel" : "UIMain_Airport");
        Frames(7);
        EXPECT_EQ(GameDataUtils::isInUIMain, !c.offered) << "the map moves only under the main screen";
        BackToMap();
    }
}

}  // namespace
