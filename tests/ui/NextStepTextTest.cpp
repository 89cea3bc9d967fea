// What each bottom-bar button says its next step does, against the shipped tables at a few levels
// (the last step and the end of each track included), against the speed the planes then really
// fly; and what a plane row says one arrival earns, against what an arrival really pays.
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/NextStepText.h"
#include "ui/panels/PlaneInfoItem.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/MapRoot.h"
#include "world/WorldFixture.h"

namespace {

using Track = UIMain_Airport::Track;

// Compares the words on the buttons and plane rows with the tables and with what the game then
// does. The tests set levels or tables, start the game through Start or StartGame, and read the
// text objects of the live panels. Two tests go further and measure a plane's speed and the money
// an arrival adds, so a text that agrees with the tables but not with the game still fails. The
// last test checks the number formatting alone and needs no game.
class NextStepTextTest : public worldtest::WorldFixture {
protected:
    // The expected strings are English, so the language must be set before any panel writes its
    // texts.
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(UseEnglish());
    }
    // Returns null when the screen or its component is not found; each caller asserts on that
    // before using it.
    UIMain_Airport* Start() {
        StartGame();
        Frames(1);
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
        return obj ? obj->GetComponent<UIMain_Airport>() : nullptr;
    }
};

TEST_F(NextStepTextTest, EachButtonSaysWhatItsNextStepDoesUpToTheLastStep) {
    UIMain_Airport* screen = Start();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->profitButtonNextText, nullptr);
    ASSERT_NE(screen->speedButtonNextText, nullptr);
    ASSERT_NE(screen->stationButtonNextText, nullptr);
    struct Case {
        int track;
        int level;
        const char* shown;  ///< from the shipped tables: multipliers 1, 2 ... 6, 8 ... 22, 27 ... 120, 160
    };
    // A profit text is the next multiplier divided by the current one. A speed text is the next
    // level's speed as a share of the base 0.01: from level 10, 0.01 + 10 x 0.002 = 0.03, hence
    // 300%. At the end of a track the text is empty.
    const Case cases[] = {
        {Track::kProfit, 1, "Next: ×2 profit"},      // 2 / 1
        {Track::kProfit, 6, "Next: ×1.33 profit"},   // 8 / 6
        {Track::kProfit, 12, "Next: ×1.23 profit"},  // 27 / 22
        {Track::kProfit, 19, "Next: ×1.33 profit"},  // 160 / 120, the last step
        {Track::kProfit, 20, ""},
        {Track::kSpeed, 1, "Next: 120% speed"},      // 0.01 + 0.002 per level
        {Track::kSpeed, 10, "Next: 300% speed"},
        {Track::kSpeed, 19, "Next: 480% speed"},
        {Track::kSpeed, 20, ""},
        {Track::kAirline, 1, "Next: +1 line"},       // 9 lines, then 10
        {Track::kAirline, 7, "Next: Tower 2"},       // station 7 is the second tower's first
        {Track::kAirline, 8, "Next: +1 line"},
        {Track::kAirline, 14, "Next: Tower 3"},
        {Track::kAirline, 20, "Next: +1 line"},      // 26 lines, then 27: the last step
        {Track::kAirline, 21, ""},
    };
    GameCityData& city = GameDataUtils::_currentGameCityData;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.track) + " at level " + std::to_string(c.level));
        // The other two tracks go back to level 1 in every case, so nothing carries over from the
        // case before.
        city.currentProfitLevel = c.track == Track::kProfit ? c.level : 1;
        city.currentSpeedLevel = c.track == Track::kSpeed ? c.level : 1;
        city.currentStationLevel = c.track == Track::kAirline ? c.level : 1;
        // Levels written straight into the data do not redraw the bar, so the texts are refreshed
        // by hand.
        screen->UpdateBottomInfo();
        engine::Text* next = c.track == Track::kProfit ? screen->profitButtonNextText
                             : c.track == Track::kSpeed ? screen->speedButtonNextText
                                                        : screen->stationButtonNextText;
        EXPECT_EQ(next->text, c.shown);
    }
}

TEST_F(NextStepTextTest, AStepThatOpensNoLineSaysItBuildsAStation) {
    // The second Airline level of Map0 opens the same lines as the first.
    for (DeblockPlaneTrailData& row : *GameDataUtils::_deblockPlaneOriginTrailData)
        if (row.Map == "Map0" && row.StationLv == 2) row.LineList = (*GameDataUtils::_deblockPlaneOriginTrailData)[0].LineList;
    // The table is changed before the start because this test never refreshes the bar itself and
    // reads the text from the screen's first display.
    UIMain_Airport* screen = Start();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stationButtonNextText->text, "Next: +1 station");
}

TEST_F(NextStepTextTest, TheSpeedShownIsTheSpeedThePlanesFlyAfterTheStep) {
    UIMain_Airport* screen = Start();
    ASSERT_NE(screen, nullptr);
    Run(1.0f);
    // Taken before the purchase, since it describes the step after the current level; afterwards
    // it would already speak of level 3.
    const std::optional<int> share = NextStepText::SpeedShare(GameDataUtils::_currentGameCityData);
    ASSERT_TRUE(share.has_value());
    // Exactly the price, so the click can buy one step and no more.
    GameDataUtils::_userData.currentMoney = screen->bottomButtonInfo[Track::kSpeed];
    screen->OnSpeedButtonClick();
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentSpeedLevel, 2);
    // Gives the planes already flying time to take up the new speed.
    Run(0.2f);
    PlaneItem* plane = Planes("Map0", 0).at(0);
    // Level 2 flies at 0.012 against a base of 0.01, so both sides should come to 120.
    EXPECT_NEAR(plane->moveSpeed / GameDataUtils::planeBaseSpeed * 100.0f, static_cast<float>(*share), 0.01f);
    EXPECT_EQ(screen->speedButtonNextText->text, "Next: 140% speed") << "the button moves on to the step after";
}

TEST_F(NextStepTextTest, APlaneRowSaysWhatOneArrivalEarnsBoostsAndInvestmentIncluded) {
    UseLines("Map0", 0, {StraightLine("Map0", "0", {0.0f, 0.0f}, 11, {3, 8})});
    Record(0).currentProfitLevel = 7;
    // A percentage: 150 multiplies the profit by 1.5.
    GameDataUtils::_userData.resetProfitMutil = 150.0f;
    GameDataUtils::_userData.isNewPlayerGuide = false;
    StartGame();
    root->AddBuff("Double");
    gc->OpenUIIncreasePlane_Platform(0);
    Frames(2);
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIIncreasePlane_Platform");
    ASSERT_NE(obj, nullptr);
    auto* panel = obj->GetComponent<UIIncreasePlane_Platform>();
    ASSERT_EQ(panel->planeInfoItemArray.size(), 3u);
    UserCurrentData& user = GameDataUtils::_userData;
    // Lifetime earnings are watched because spending does not lower them; the first rise after
    // this point is taken as the pay of one arrival.
    const BigInteger before = user.timeLifeEarnMoney;
    ASSERT_TRUE(RunUntil([&] { return user.timeLifeEarnMoney > before; }, 10.0f));
    const BigInteger paid = user.timeLifeEarnMoney - before;
    // 10000 x 8 (Profit 7) x 2 (Double) x 1.5 (investment) = 240,000.
    EXPECT_EQ(paid, BigInteger(240000));
    // The expected text is built from the money really paid, so the row and the payment cannot
    // drift apart unnoticed.
    for (PlaneInfoItem* row : panel->planeInfoItemArray)
        EXPECT_EQ(row->arrivalText->text, "+" + GameDataUtils::getUnitOnePointString(paid, 1) + " per arrival");
    // The boost ends: the row follows within its 0.1 s loop.
    root->doubleMutil = 1;
    // Enough frames to pass one turn of that loop. Without the doubling, 240,000 falls to 120,000.
    Frames(8);
    EXPECT_EQ(panel->planeInfoItemArray[0]->arrivalText->text, "+" + GameDataUtils::getUnitOnePointString(BigInteger(120000), 1) + " per arrival");
}

// The factor is the first number over the second: 6 / 5 gives 1.20 and is shown as 1.2, while 5 /
// 4 keeps both decimals.
TEST(NextStepFactorTest, TwoDecimalsRoundedWithoutTrailingZeros) {
    EXPECT_EQ(NextStepText::Factor(2, 1), "2");
    EXPECT_EQ(NextStepText::Factor(8, 6), "1.33");
    EXPECT_EQ(NextStepText::Factor(6, 5), "1.2");
    EXPECT_EQ(NextStepText::Factor(5, 4), "1.25");
    // A ratio below one is formatted the same way, rounded up here from 0.666.
    EXPECT_EQ(NextStepText::Factor(2, 3), "0.67");
    EXPECT_EQ(NextStepText::Factor(1999, 1000), "2") << "1.999 rounds up to 2.00";
    // A zero divisor gives an empty text instead of a division.
    EXPECT_EQ(NextStepText::Factor(1, 0), "");
}

}  // namespace
