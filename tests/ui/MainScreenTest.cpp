// The main screen on the running game: the bottom bar's state rules (Max, exact price, locked tower,
// moving camera, locked city), the purchases, the level-up step, the two refresh loops, the boost
// offers and rows, the invest button and the screen adaptation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "support/CanvasClicks.h"
#include "ui/panels/BuffItem.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/framework/WindowSwitch.h"
#include "world/CameraController.h"
#include "world/WorldFixture.h"

namespace {

using Track = UIMain_Airport::Track;

// Drives the main screen of a running game. A test calls Start, writes money and levels straight
// into the game's static state, lets the refresh loops run or calls the screen directly, then
// reads the widgets. The helpers that go through `screen` need Start first, because the pointer is
// null until then.
class MainScreenTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The expected texts below are English ("Need Tower 2", "LEVEL 7", "Max"), so the language
        // is fixed before the game starts.
        ASSERT_TRUE(UseEnglish());
    }
    /// Starts the game and runs its first frame (the screen's start).
    void Start() {
        StartGame();
        Frames(1);
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
        ASSERT_NE(obj, nullptr);
        screen = obj->GetComponent<UIMain_Airport>();
        ASSERT_NE(screen, nullptr);
    }
    /// A fresh game for the next case of a table.
    void Again() {
        // gtest has already run SetUp before the test body and runs TearDown after it, so this
        // pair keeps the calls balanced. That is why the table tests skip it for their first case.
        // Start must follow, since that is where `screen` is looked up again.
        TearDown();
        SetUp();
    }
    /// Long enough for both 0.2 s loops to run once more.
    static void Refresh() { Frames(14); }
    // Every value other than Profit and Speed falls through to the station button, so the loops
    // over 0 to 2 can pass a plain number.
    engine::Button* ButtonOf(int track) const {
        return track == Track::kProfit ? screen->profitButton : track == Track::kSpeed ? screen->speedButton : screen->stationButton;
    }
    engine::Text* CostOf(int track) const {
        return track == Track::kProfit ? screen->profitButtonCostext : track == Track::kSpeed ? screen->speedButtonCostText
                                                                                            : screen->stationButtonCostText;
    }
    // A reference into the screen's own list, so it changes when the screen recalculates. A test
    // that compares the price before and after a purchase has to copy it first. At a track's top
    // level the entry is -1.
    const BigInteger& Price(int track) const { return screen->bottomButtonInfo[static_cast<std::size_t>(track)]; }
    static BigInteger& Money() { return GameDataUtils::_userData.currentMoney; }
    static GameCityData& Current() { return GameDataUtils::_currentGameCityData; }
    // Compared by pointer with the two sprites in `bottomButtonSprite`: index 0 is the enabled
    // face, index 1 the disabled one.
    const engine::Sprite* Face(int track) const { return ButtonOf(track)->GetComponent<engine::Image>()->sprite; }

    UIMain_Airport* screen = nullptr;
};

// Asks for the state in the hierarchy, so an active object under a hidden parent counts as not
// shown, and so does a null component.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// ---- Bottom bar ----

TEST_F(MainScreenTest, EachTrackFollowsItsStateRules) {
    // `cost` has a second role: a non-null text marks the row as maxed, which is checked against
    // the -1 price before money is set. `need` is compared for Airline rows only.
    struct Case {
        const char* what;
        int track;
        int level;          ///< the track's level in the current city
        int moneyVsPrice;   ///< money = price + this (ignored when maxed: money is then huge)
        bool towerOpen;     ///< the Airline step's tower
        bool cityOpen;
        bool enabled;
        const char* cost;   ///< expected price text; null: the price in short form
        const char* need;   ///< expected Airline description
    } cases[] = {
        {"Profit, money exactly the price", Track::kProfit, 1, 0, true, true, true, nullptr, ""},
        {"Profit, one short", Track::kProfit, 1, -1, true, true, false, nullptr, ""},
        {"Profit at its top level", Track::kProfit, 20, 0, true, true, false, "Max", ""},
        {"Speed, money exactly the price", Track::kSpeed, 3, 0, true, true, true, nullptr, ""},
        {"Speed, one short", Track::kSpeed, 3, -1, true, true, false, nullptr, ""},
        {"Speed at its top level", Track::kSpeed, 20, 0, true, true, false, "Max", ""},
        {"Airline, exact price, tower open", Track::kAirline, 3, 0, true, true, true, nullptr, ""},
        {"Airline, one short", Track::kAirline, 3, -1, true, true, false, nullptr, ""},
        {"Airline affordable, its tower locked", Track::kAirline, 7, 1000, false, true, false, nullptr, "Need Tower 2"},
        {"Airline affordable, third tower locked", Track::kAirline, 14, 1000, false, true, false, nullptr, "Need Tower 3"},
        {"Airline at its top level", Track::kAirline, 21, 0, true, true, false, "Max", ""},
        {"Profit affordable in a locked city", Track::kProfit, 1, 1000, true, false, false, nullptr, ""},
        {"Airline affordable in a locked city", Track::kAirline, 3, 1000, true, false, false, nullptr, ""},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two tracks not under test go to level 1, so each row depends on its own track's
        // level alone.
        Current().currentProfitLevel = c.track == Track::kProfit ? c.level : 1;
        Current().currentSpeedLevel = c.track == Track::kSpeed ? c.level : 1;
        Current().currentStationLevel = c.track == Track::kAirline ? c.level : 1;
        Current().UnLock = c.cityOpen;
        // Seven steps belong to each tower: level 3 gives index 0, 7 gives 1 and 14 gives 2. Level
        // 21 would give 3, past the last tower, hence the cap. Towers below the index are opened
        // and the one at the index follows `towerOpen`, so level 14 with a closed tower leaves
        // only the third locked and reads "Need Tower 3".
        const int tower = std::min(2, Current().currentStationLevel / 7);
        for (int t = 1; t < 3; ++t) (*Current().StationInfoList)[static_cast<std::size_t>(t)].isUnLock = t < tower || (t == tower && c.towerOpen);
        screen->stationDescriptText->text.clear();  // as a step with an open tower leaves it
        // Has to run after the levels are written and before money is set, because the money is
        // worked out from the price this call puts in place.
        screen->UpdateBottomInfo();
        const bool maxed = Price(c.track) == BigInteger(-1);
        ASSERT_EQ(maxed, c.cost != nullptr) << "the table's top level gives -1";
        // A maxed track gets 10^60, so a lack of money cannot be what disables it. Otherwise the
        // offset decides: 0 is exactly enough, -1 is one short, and 1000 leaves the locked tower
        // or city as the reason.
        Money() = maxed ? BigInteger::Pow10(60) : Price(c.track) + BigInteger(c.moneyVsPrice);
        // Several passes of the loop: a maxed or locked track must never be enabled by it.
        for (int pass = 0; pass < 3; ++pass) Refresh();
        EXPECT_EQ(ButtonOf(c.track)->interactable, c.enabled);
        EXPECT_EQ(Face(c.track), gc->bottomButtonSprite[c.enabled ? 0 : 1]);
        EXPECT_EQ(CostOf(c.track)->text, c.cost ? std::string(c.cost) : GameDataUtils::getUnitOnePointString(Price(c.track), 0));
        EXPECT_EQ(CostOf(c.track)->color, c.enabled ? screen->blueColor : screen->costColor);
        if (c.track == Track::kAirline) {
            EXPECT_EQ(screen->stationDescriptText->text, c.need);
            // The price disappears only for a locked tower. An Airline step in a locked city is
            // disabled too, but its `need` is empty and its price stays visible.
            EXPECT_EQ(Shown(screen->stationButtonCostText), std::string(c.need).empty()) << "only a locked step hides its price";
            EXPECT_EQ(Shown(screen->costMoneyImage), std::string(c.need).empty());
        }
    }
}

TEST_F(MainScreenTest, TheAwardTextsShowTheLevels) {
    Start();
    Current().currentProfitLevel = 4;
    Current().currentSpeedLevel = 9;
    Current().currentStationLevel = 5;
    // Called directly and checked with no frame in between, so the texts have to be written by
    // this call and not by a later loop pass.
    screen->UpdateBottomInfo();
    EXPECT_EQ(screen->profitButtonAwardText->text, "Lv.4");
    EXPECT_EQ(screen->speedButtonAwardText->text, "Lv.9");
    EXPECT_EQ(screen->stationButtonAwardText->text, "5/21");
    EXPECT_EQ(screen->profitTitleText->text, "Profit");
    EXPECT_EQ(screen->speedTitleText->text, "Speed");
    EXPECT_EQ(screen->stationTitleText->text, "Stations");
}

TEST_F(MainScreenTest, AMovingCameraDisablesAllThreeWithinTheFrameAndTheyComeBackWithinAFifthOfASecondOfRest) {
    Start();
    Current().currentStationLevel = 2;
    screen->UpdateBottomInfo();
    // With exactly the Profit price in hand, the two asserts below make sure the other tracks cost
    // more, so Profit is the one button known to be on before the camera moves.
    Money() = Price(Track::kProfit);  // affordable: Profit only (the others cost more)
    ASSERT_LT(Money(), Price(Track::kSpeed));
    ASSERT_LT(Money(), Price(Track::kAirline));
    Refresh();
    ASSERT_TRUE(screen->profitButton->interactable);
    // A single frame is far shorter than the 0.2 s period of the loop, so the screen has to react
    // to the camera in its per-frame work and cannot wait for the next pass.
    gc->_cameraController->isMoveing = true;
    Frames(1);
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(ButtonOf(t)->interactable) << t;
    // 10^30 rules out a shortage of money. If a loop pass ignored the camera, it would switch
    // buttons back on here.
    Money() = BigInteger::Pow10(30);  // the loop stays off while the camera glides
    Refresh();
    for (int t = 0; t < 3; ++t) EXPECT_FALSE(ButtonOf(t)->interactable) << t;
    EXPECT_EQ(Face(Track::kProfit), gc->bottomButtonSprite[1]);
    gc->_cameraController->isMoveing = false;
    Money() = Price(Track::kProfit) + Price(Track::kSpeed);
    Refresh();
    EXPECT_TRUE(screen->profitButton->interactable);
    EXPECT_TRUE(screen->speedButton->interactable);
    // Nothing here fixes how the station price compares with the sum of the other two, so the
    // expected state is worked out from the prices themselves.
    EXPECT_EQ(screen->stationButton->interactable, Money() >= Price(Track::kAirline));
}

TEST_F(MainScreenTest, BuyingProfitAndSpeedTakesThePriceAndRaisesTheLevel) {
    struct Case {
        int track;
        // A pointer to member lets the same loop read the level from the current record and from
        // the city controller's own copy, which must agree after a purchase.
        int GameCityData::*level;
    } cases[] = {{Track::kProfit, &GameCityData::currentProfitLevel}, {Track::kSpeed, &GameCityData::currentSpeedLevel}};
    Start();
    PlaneController* city = WorldFixture::City(Current().currentCity);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        const int before = Current().*c.level;
        // A copy, not a reference: `Price` shows the next level's price once the purchase is done,
        // and the check that it rose needs the old one.
        const BigInteger price = Price(c.track);
        Money() = price - BigInteger(1);
        // Forced on so that the click reaches the handler with too little money. The refusal then
        // has to come from the handler's own check of the price, not from the disabled button.
        ButtonOf(c.track)->interactable = true;  // as the screen leaves it between two loop passes
        ButtonOf(c.track)->Click();
        EXPECT_EQ(Current().*c.level, before) << "one short buys nothing";
        EXPECT_EQ(Money(), price - BigInteger(1));
        // Five more than the price: a remainder of exactly 5 shows that the price was taken once
        // and in full.
        Money() = price + BigInteger(5);
        ButtonOf(c.track)->Click();
        EXPECT_EQ(Current().*c.level, before + 1);
        EXPECT_EQ(Money(), BigInteger(5));
        EXPECT_EQ(city->mineGameCityData.*c.level, before + 1) << "the city controller gets the new record";
        EXPECT_GT(Price(c.track), price) << "the next price is shown";
        EXPECT_EQ(CostOf(c.track)->text, GameDataUtils::getUnitOnePointString(Price(c.track), 0));
    }
}

TEST_F(MainScreenTest, TwoTapsOnProfitFedBeforeOneFrameBuyTwoLevels) {
    // A busy machine can take both taps of a player's quick double tap before its next frame.
    Start();
    Money() = BigInteger::Pow10(30);
    Refresh();
    ASSERT_TRUE(screen->profitButton->interactable);
    int clicks = 0;
    // Counts clicks apart from purchases, so a failure tells whether a tap was lost on the way to
    // the button or the purchase itself was refused.
    screen->profitButton->onClick.AddListener([&clicks] { ++clicks; });
    engine::Vector2 at;
    ASSERT_TRUE(testsupport::ScreenPointOf(*screen->profitButton->gameObject(), at));
    const int before = Current().currentProfitLevel;
    // Both press and release pairs are fed at the button's screen point with no frame between
    // them, so they go through the real input path, unlike a call to Click. Merging them into one
    // press would give one click and one level.
    for (int tap = 0; tap < 2; ++tap) {
        engine::Input::FeedPointerDown(at);
        engine::Input::FeedPointerUp(at);
    }
    Frames(6);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Current().currentProfitLevel, before + 2);
    EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "the pointer is up after the second release";
}

TEST_F(MainScreenTest, AMaxedTrackIsNeverBoughtEvenWhenItsHandlerIsReached) {
    Start();
    Current().currentProfitLevel = 20;
    screen->UpdateBottomInfo();
    // 100 is more than -1, so a handler that only compared money with the price would go ahead,
    // and taking -1 away would leave 101 and a level of 21.
    Money() = BigInteger(100);
    screen->OnProfitButtonClick();
    EXPECT_EQ(Current().currentProfitLevel, 20);
    EXPECT_EQ(Money(), BigInteger(100)) << "the -1 of a maxed track is no price";
}

TEST_F(MainScreenTest, TheAirlineStepBuildsAStationAndIsRefusedWhileItsTowerIsLocked) {
    Start();
    PlaneController* city = WorldFixture::City(Current().currentCity);
    const int stations = static_cast<int>(city->currentStationInWorld.size());
    const int level = Current().currentStationLevel;
    // Exactly the price, so the balance after the step must be 0.
    Money() = Price(Track::kAirline);
    Refresh();
    ASSERT_TRUE(screen->stationButton->interactable);
    screen->stationButton->Click();
    EXPECT_EQ(Current().currentStationLevel, level + 1);
    EXPECT_EQ(Money(), BigInteger(0));
    EXPECT_EQ(static_cast<int>(city->currentStationInWorld.size()), stations + 1) << "a station is added on the map";
    EXPECT_EQ(screen->stationButtonAwardText->text, std::to_string(level + 1) + "/21");

    // Step 7 belongs to the second tower.
    Current().currentStationLevel = 7;
    (*Current().StationInfoList)[1].isUnLock = false;
    screen->UpdateBottomInfo();
    // Money is plentiful and the handler is called directly, which leaves the locked second tower
    // as the only reason to refuse: 7 / 7 is index 1.
    Money() = BigInteger::Pow10(30);
    screen->OnStationButtonClick();
    EXPECT_EQ(Current().currentStationLevel, 7);
    EXPECT_EQ(Money(), BigInteger::Pow10(30));
}

TEST_F(MainScreenTest, TheTowerUnlockEventRunsOneAirlineStepAndTheThirdTowerBringsTheInvestButton) {
    Start();
    ASSERT_FALSE(Shown(screen->investButton));
    // Cleared first, so that finding it true at the end shows the event set it.
    GameDataUtils::_userData.isAlreadShowInvest = false;
    Current().currentStationLevel = 14;
    (*Current().StationInfoList)[1].isUnLock = true;
    (*Current().StationInfoList)[2].isUnLock = true;
    // The checks follow without a frame, so the step from 14 to 15 and the invest button both have
    // to be done inside the dispatch.
    CEventMonitor<CEventObj>::DisPatchEvent("DeblockStationToAddStation", nullptr);
    EXPECT_EQ(Current().currentStationLevel, 15);
    EXPECT_TRUE(Shown(screen->investButton));
    EXPECT_TRUE(GameDataUtils::_userData.isAlreadShowInvest);
}

// ---- Top bar and level-up ----

TEST_F(MainScreenTest, TheTopBarShowsMoneyLevelAndExperienceWithinAFifthOfASecond) {
    // The grouped form drops whole groups of three digits and cuts the rest: 999 becomes 0K and
    // 1234567 becomes 1,234K. The short form cuts as well instead of rounding: 98765432100 is
    // 98.765 billion and reads 98.7B, not 98.8B. Zero is the one value here whose short form has
    // no unit.
    struct Case {
        const char* money;
        const char* grouped;
        const char* shortForm;
    } cases[] = {
        {"0", "0K", "0"},
        {"999", "0K", "0K"},
        {"1234567", "1,234K", "1.2M"},
        {"98765432100", "98,765,432K", "98.7B"},
        {"1234567890123456789", "1,234,567,890,123M", "1.2ab"},  // a suffixed figure keeps its own unit
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        Money() = BigInteger::Parse(c.money);
        Refresh();
        EXPECT_EQ(screen->moneyText0->text, c.grouped);
        EXPECT_EQ(screen->moneyText1->text, c.shortForm);
    }
    GameDataUtils::_userData.currentUserLevel = 7;
    root->UpdateTopPanelInfo_UIMain();
    // A quarter of the current row's experience must put both the slider and the screen's own
    // `sliderValue` at 0.25.
    GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp / BigInteger(4);
    Refresh();
    EXPECT_EQ(screen->levelText->text, "LEVEL 7");
    EXPECT_NEAR(screen->expSlider->value(), 0.25f, 0.01f);
    EXPECT_NEAR(screen->sliderValue, 0.25f, 0.01f);
}

TEST_F(MainScreenTest, TheLevelUpButtonShowsOnAFullBarAndTheStepPaysSavesAndEmptiesIt) {
    // The bar counts as full from exactly the row's Exp: one less still shows the slider, while
    // the exact amount or any of the surplus tested shows the button in its place.
    struct Case {
        int expVsRow;  ///< experience = the row's Exp + this
        bool button;
    } cases[] = {{-1, false}, {0, true}, {50, true}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expVsRow);
        GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp + BigInteger(c.expVsRow);
        Refresh();
        EXPECT_EQ(Shown(screen->levelUpButton), c.button);
        EXPECT_EQ(Shown(screen->expSlider), !c.button);
    }
    const int level = GameDataUtils::_userData.currentUserLevel;
    // The last table row left the experience 50 above what the level needs. The expected 0
    // afterwards means the surplus is dropped, not carried into the next level.
    screen->levelUpButton->Click();
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, level + 1);
    EXPECT_EQ(GameDataUtils::_userData.currentExp, BigInteger(0));
    EXPECT_EQ(GameDataUtils::_currentLevelUpData.Lv, level + 2) << "the next row is the one after the new level";
    // Reads the stored text straight after the click, so the new level must be saved as part of
    // the step, without waiting for an autosave.
    EXPECT_NE(engine::PlayerPrefs::GetString("UserData").find("\"currentUserLevel\":" + std::to_string(level + 1)), std::string::npos)
        << engine::PlayerPrefs::GetString("UserData");
    EXPECT_FALSE(Shown(screen->levelUpButton)) << "the button goes at once";
    screen->OnLevelUpButtonClick();  // a second click before any refresh
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, level + 1) << "an empty bar gives no level";
}

TEST_F(MainScreenTest, LevelTwentyWithTheSecondCityLockedShowsTheHintTowardsIt) {
    Start();
    // One below the level that matters, so that the step itself brings the player to 20. Nothing
    // in this test opens the second city.
    GameDataUtils::_userData.currentUserLevel = 19;
    root->UpdateTopPanelInfo_UIMain();
    GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp;
    ASSERT_NE(root->fingerTipToNextMapAnimation, nullptr);
    // Hidden beforehand, so that finding it active afterwards can only be the work of the
    // level-up.
    root->fingerTipToNextMapAnimation->gameObject()->SetActive(false);
    screen->OnLevelUpButtonClick();
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 20);
    EXPECT_TRUE(root->fingerTipToNextMapAnimation->gameObject()->activeSelf());
    EXPECT_TRUE(root->fingerTipToNextMapAnimation->isPlaying());
}

TEST_F(MainScreenTest, AtTheTopLevelTheButtonReadsMaxAndIsDisabled) {
    Start();
    // The number of rows in the level table is taken as the top level. The last row is then set by
    // hand and its bar filled, so the button appears but may not give another level.
    const int rows = static_cast<int>(GameDataUtils::_userLevelUpOriginData->size());
    GameDataUtils::_userData.currentUserLevel = rows;
    GameDataUtils::_currentLevelUpData = GameDataUtils::_userLevelUpOriginData->back();
    GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp;
    Refresh();
    EXPECT_TRUE(Shown(screen->levelUpButton));
    EXPECT_EQ(screen->levelUpButtonText->text, "Max");
    EXPECT_FALSE(screen->levelUpButton->interactable);
    screen->OnLevelUpButtonClick();
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, rows);
}

TEST_F(MainScreenTest, BothLoopsRunUnderTheirKeysForTheWholeGame) {
    Start();
    // Exactly one pending entry per key is expected at each look: none would mean the loop had
    // stopped, two that it had been started twice.
    auto keyed = [&](const std::string& key) { return gc->mLogicScheduler.Pending(key); };
    for (int second = 0; second < 3; ++second) {
        Run(1.0f);
        EXPECT_EQ(keyed("UpdateTopInfo"), 1);
        EXPECT_EQ(keyed("LoopBottomButtonState"), 1);
    }
}

// ---- Centre: offers, rows, effects ----

TEST_F(MainScreenTest, ARunningBoostShowsOneRowWithItsTimeUntilItEnds) {
    Start();
    root->AddBuff("Double");
    Frames(1);
    ASSERT_EQ(screen->buffItemInUse.size(), 1u);
    // Kept as a pointer so that the later checks follow this same row after it has left the list
    // in use.
    BuffItem* row = screen->buffItemInUse.front();
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->descriptText->text, "Profit \u00D72");
    EXPECT_EQ(row->iconImage->sprite, gc->moneySprite);
    EXPECT_EQ(row->timeText->text, "0:4:59");
    Run(2.0f);  // "ShowBuff" comes every second: still one row, its time read again every second
    EXPECT_EQ(screen->buffItemInUse.size(), 1u);
    EXPECT_TRUE(row->timeText->text == "0:4:58" || row->timeText->text == "0:4:57") << row->timeText->text << ", a second behind at most";
    root->AddBuff("Speed");
    Frames(1);
    ASSERT_EQ(screen->buffItemInUse.size(), 2u);
    EXPECT_EQ(screen->buffItemInUse[1]->descriptText->text, "Speed Up");
    EXPECT_FLOAT_EQ(screen->buffItemInUse[1]->iconImage->transform()->localScale().x, 0.25f);

    CEventObj end;
    end.buffType = "Double";
    CEventMonitor<CEventObj>::DisPatchEvent("CloseBuff", &end);
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_EQ(screen->buffItemInUse.size(), 1u);
    EXPECT_EQ(screen->buffItemArray.back(), row) << "the freed row goes to the end of the free list";
    // The time loop's key ends in the boost's name, so each boost has its own. It must be gone
    // with the row; left running, it would go on writing times into a row that is back on the free
    // list.
    EXPECT_EQ(gc->mLogicScheduler.Pending("LoopUpdateTimeTextDouble"), 0);
    end.buffType = "Double";
    // If ending the boost left it recorded as shown, this event would add no row and the count
    // would stay at 1.
    CEventMonitor<CEventObj>::DisPatchEvent("ShowBuff", &end);
    EXPECT_EQ(screen->buffItemInUse.size(), 2u) << "after its end the boost shows again";
}

TEST_F(MainScreenTest, TheOfferButtonsFollowTheirEventsAndTheRingFillsWhileTheOfferRuns) {
    Start();
    CEventObj offer;
    offer.isShowSpeedBuff = true;
    CEventMonitor<CEventObj>::DisPatchEvent("AppearSpeedUpBuff", &offer);
    EXPECT_TRUE(Shown(screen->speedUpBuffButton));
    offer.isShowSpecialBuff = true;
    CEventMonitor<CEventObj>::DisPatchEvent("AppearSpecialUpBuff", &offer);
    EXPECT_TRUE(Shown(screen->specialBuffButton));
    offer.isShowSpecialBuff = false;
    CEventMonitor<CEventObj>::DisPatchEvent("AppearSpecialUpBuff", &offer);
    EXPECT_FALSE(Shown(screen->specialBuffButton));

    // The map root's ten-second offer countdown: the ring rises from 0.04 towards 1.
    root->buffType = "Speed";
    // A value below the total means the offer's countdown is running; equal to the total means
    // there is none, which is how the ring is reset further down.
    root->speedBuffExitTime = root->speedBuffExitTotalTime - 1;
    Frames(1);
    // The fill is 1 minus the remaining time over ten seconds. From 9.6 s, one frame of 1/60 s
    // leaves about 9.583, which gives 0.042. After another 4.8 s about 4.783 is left, which gives
    // the 0.52 expected below.
    EXPECT_NEAR(screen->speedUpFillAmountImage->fillAmount, 1.0f - (9.6f - 1.0f / 60.0f) / 10.0f, 1e-4f);
    Run(4.8f);
    EXPECT_NEAR(screen->speedUpFillAmountImage->fillAmount, 0.52f, 0.01f);
    root->speedBuffExitTime = root->speedBuffExitTotalTime;
    Frames(1);
    EXPECT_FLOAT_EQ(screen->speedFillTime, 9.6f) << "the ring starts again with the next offer";

    // A tap opens the offer's panel and ends the offer's countdown.
    root->speedBuffExitTime = 5;
    screen->speedUpBuffButton->Click();
    EXPECT_FALSE(Shown(screen->speedUpBuffButton));
    // The countdown was put at 5 just before the click, so the total here shows that the tap reset
    // it.
    EXPECT_EQ(root->speedBuffExitTime, root->speedBuffExitTotalTime);
    auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
    ASSERT_TRUE(ws && ws->CurPanel());
    EXPECT_EQ(ws->CurPanel()->name, "UISpeedUpBuffPanel");
}

TEST_F(MainScreenTest, BarAlphaAndTheGuideFingerFollowTheirEvents) {
    Start();
    CEventObj e;
    e.jumpCityAlpha = 0.3f;
    CEventMonitor<CEventObj>::DisPatchEvent("JumpCityBottomAlpha", &e);
    // The event carries how far the bar has faded, and the group gets the complement: 1 - 0.3 =
    // 0.7.
    EXPECT_FLOAT_EQ(screen->contentCanvasGroup->alpha, 0.7f);
    // Any object will do as the finger: the event brings the transform, and the screen moves it to
    // the station award text.
    engine::GameObject* finger = engine::GameObject::Create("Finger", nullptr, true);
    e.fingerTransform = finger->transform();
    CEventMonitor<CEventObj>::DisPatchEvent("GuideFingerPosition", &e);
    const engine::Vector3 want = screen->stationButtonAwardText->transform()->position();
    EXPECT_NEAR(finger->transform()->position().x, want.x, 1e-3f);
    EXPECT_NEAR(finger->transform()->position().y, want.y, 1e-3f);
}

TEST_F(MainScreenTest, TheMoneyGainTrailFliesToTheMoneyIconAndTheInvestTransitionEndsWithItsClip) {
    Start();
    gc->AddMoney(BigInteger(10));  // raises "PlayGainMoneyEffect"
    EXPECT_TRUE(screen->moneyGainEffct->isPlaying());
    EXPECT_TRUE(screen->moneyGainTrail->isPlaying());
    Run(0.9f);
    EXPECT_FALSE(screen->moneyGainTrail->isPlaying());
    const engine::Vector3 icon = screen->moenyGainAnimation->transform()->position();
    EXPECT_NEAR(screen->moneyGainTrail->transform()->position().x, icon.x, 0.5f);
    EXPECT_NEAR(screen->moneyGainTrail->transform()->position().y, icon.y, 0.5f);

    CEventMonitor<CEventObj>::DisPatchEvent("PlayInvestAniamtion", nullptr);
    engine::GameObject* transition = screen->investTransitionObj->gameObject();
    EXPECT_TRUE(transition->activeSelf());
    // Read from the clip, so the test holds if the animation changes length. The object must still
    // be active 0.1 s before the end and hidden 0.1 s after it.
    const float length = screen->investTransitionObj->GetClip("touzhishengji")->length;
    Run(length - 0.1f);
    EXPECT_TRUE(transition->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(transition->activeSelf());
}

TEST_F(MainScreenTest, TheInvestButtonIsThereFromTheStartAfterAResetOrWithTheFirstCitysThirdTower) {
    struct Case {
        int resetTimes;
        bool thirdTower;
        bool shown;
    } cases[] = {{0, false, false}, {1, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resetTimes * 10 + c.thirdTower);
        // The first row uses the world that gtest's own SetUp made; later rows need a fresh one,
        // as a started game cannot take the starting conditions below.
        if (&c != cases) Again();
        // Both conditions are written before Start, because the screen decides on the invest
        // button when it starts.
        GameDataUtils::_userData.resetTimes = c.resetTimes;
        if (c.thirdTower) (*Record(0).StationInfoList)[2].isUnLock = true;
        Start();
        EXPECT_EQ(Shown(screen->investButton), c.shown);
        EXPECT_EQ(GameDataUtils::_userData.isAlreadShowInvest, c.shown);
    }
}

// ---- Screen adaptation ----

TEST_F(MainScreenTest, TheTopBarAndCentreAreaAdaptToTheScreenSize) {
    struct Case {
        int w, h;
        float topY;      ///< the top bar's anchored y
        float centerUp;  ///< change of the centre area's upper-right y from the template
        bool centerSet;  ///< the centre area's upper edge is the top bar's lower edge
    } cases[] = {
        {1080, 2160, -156, 0, false}, {1080, 2248, -156, 0, false}, {1080, 2316, -156, 0, false}, {540, 960, -156, 0, false},
        {720, 1520, -256, 0, true},   {1080, 2280, -256, -100, false}, {1125, 2436, -256, -100, false},
        {1440, 2880, -256, -100, false}, {828, 1792, -256, -100, false},
    };
    // The screen size is static and outlasts a fresh game, so the original is kept here and put
    // back after the last row.
    const int w0 = engine::Screen::width(), h0 = engine::Screen::height();
    float templateCenterTop = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        if (&c != cases) Again();
        engine::Screen::SetSize(c.w, c.h);
        Start();
        auto* top = screen->transform()->Find("TopPanelInfo")->gameObject()->rectTransform();
        auto* center = screen->transform()->Find("CenterInfo")->gameObject()->rectTransform();
        EXPECT_FLOAT_EQ(top->anchoredPosition.x, 0.0f);
        EXPECT_FLOAT_EQ(top->anchoredPosition.y, c.topY);
        // The first row expects no change to the centre area, so its upper edge serves as the
        // template for the other rows and that row has to stay first.
        if (&c == cases) templateCenterTop = center->offsetMax().y;
        // There are two ways to make room for a top bar moved from -156 to -256. At 720x1520 the
        // centre area starts at the bar's lower edge, -256 minus the bar's height; on the sizes
        // with -100 it is lowered by the same 100 as the bar.
        EXPECT_FLOAT_EQ(center->offsetMax().y, c.centerSet ? c.topY - top->sizeDelta.y : templateCenterTop + c.centerUp);
    }
    engine::Screen::SetSize(w0, h0);
}

// The canvas rectangle an element covers, as x0, y0, x1, y1 (y up).
engine::Rect CanvasBox(engine::GameObject* obj) {
    engine::Canvas* canvas = nullptr;
    engine::Affine2D m;
    // A null object or one without a canvas gives an empty rectangle, which the caller catches by
    // asserting that the height is above zero.
    if (!obj || !engine::CanvasFromLocal(*obj, canvas, m)) return {};
    const engine::Rect r = obj->rectTransform()->rect();
    // Two opposite corners are enough for an element that is not rotated. Taking the minimum and
    // the absolute difference keeps the rectangle valid if a negative scale swaps them.
    const engine::Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST_F(MainScreenTest, TheDoubleOfferLabelEndsAboveTheFirstBoostRow) {
    // Its second line ("+5min") used to run into the row of a running boost.
    for (const auto& size : {std::pair{540, 960}, std::pair{1080, 2280}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        if (size.first != 540) Again();
        const int w0 = engine::Screen::width(), h0 = engine::Screen::height();
        // Set before Start, since the layout is fitted to the screen size when the screen starts.
        // The size is restored at the end of each pass, so the second pass saves the original
        // value again.
        engine::Screen::SetSize(size.first, size.second);
        Start();
        root->AddBuff("Double");
        Frames(1);
        ASSERT_EQ(screen->buffItemInUse.size(), 1u);
        const engine::Rect label = CanvasBox(screen->transform()->Find("CenterInfo/DoubleProfitBuff/Text")->gameObject());
        const engine::Rect row = CanvasBox(screen->buffItemInUse.front()->gameObject());
        ASSERT_GT(label.height, 0.0f);
        ASSERT_GT(row.height, 0.0f);
        // With y pointing up, a rectangle's y is its bottom and y plus height its top. A row at
        // 100 with height 40 needs the label to start at 140 or higher; touching edges are
        // allowed.
        EXPECT_GE(label.y, row.y + row.height) << "the label's bottom against the row's top";
        engine::Screen::SetSize(w0, h0);
    }
}

}  // namespace
