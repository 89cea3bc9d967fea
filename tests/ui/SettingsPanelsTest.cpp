// The settings, rating, consent, cross-promotion and mask panels on the running game, behind a
// scripted native layer: the rating panel's show rules and its stars, the language list and the
// sound switch, the consent panel's way out, and the cross-promotion record and icon.
#include <gtest/gtest.h>

#include "engine/RectTransform.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/CEventMonitor.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/BridgeFixture.h"
#include "platform/DesktopShortcuts.h"
#include "platform/MSoundManager.h"
#include "support/CanvasClicks.h"
#include "support/RecordingUrlOpener.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/EUAgreement.h"
#include "ui/panels/PanelPart.h"
#include "ui/panels/UICrossExtensionPanel.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UISettingPanel.h"
#include "ui/panels/UIStatisticsPanel.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"
#include "world/WorldFixture.h"

namespace {

using CommonWorkFlow::SDKManager::SDKSupervisor;
using CommonWorkFlow::SoundManager::MSoundManager;
using CommonWorkFlow::UIBase::WindowSwitch;

// Opens the panels in a started game and checks what a player's clicks leave behind in the flags
// of GameDataUtils, the stored preferences, the calls to the native layer and the addresses
// opened. SetUp installs a scripted native layer and a URL opener that writes into opened before a
// test calls Start. Much of the code circles around one decision, whether the rating panel may
// open, which the play clock, the unlocks and the other panels all meet. The state in
// GameDataUtils is static and carries over between the cases of a table, so the loops set what
// they depend on.
constexpr const char* kReviewUrl = "https://example.com/review";
// The configuration the scripted native layer hands out. Its reviewUrl has to stay equal to
// kReviewUrl, against which the opened addresses are compared.
constexpr const char* kParams =
    R"({"isShowReview":1,"reviewUrl":"https://example.com/review","privacyUrl":"https://example.com/privacy",)"
    R"("termsUrl":"https://example.com/terms"})";

// SetUp does not reset opened and languageRaised, so a test that reads them over several cases
// clears the one and compares differences of the other.
class SettingsPanelsTest : public worldtest::WorldFixture {
protected:
    // The order matters: the base fixture comes first, since the SDKSupervisor object is looked up
    // in its world, and native gets its params before it is installed and init runs. The URL
    // opener keeps a pointer to opened, which lives as long as the fixture.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Application::SetPersistentDataPath(TempDir().string());
        native = std::make_shared<bridgetest::ScriptedNative>();
        native->params = kParams;
        NativeBridge::Install(native);
        bridge = engine::GameObject::Find("SDKSupervisor")->AddComponent<SDKSupervisorDemo>();
        bridge->init();
        engine::UrlOpener::Install(std::make_unique<testsupport::RecordingUrlOpener>(&opened));
        CEventMonitor<CEventObj>::AddEventListener(
            "ChangeLanguage_UIMain", ListenerDel<CEventObj>::Make(this, 0, [this](const std::string&, CEventObj*) { ++languageRaised; }));
    }
    // The listener is named by its owner and number, so an empty callback will do here. It goes
    // before the base tears the world down, because its lambda captures this fixture.
    void TearDown() override {
        CEventMonitor<CEventObj>::RemoveEventListener("ChangeLanguage_UIMain", ListenerDel<CEventObj>::Make(this, 0, nullptr));
        WorldFixture::TearDown();
    }
    // Whatever shapes the start, such as UnlockCities, has to be called before this.
    void Start() {
        StartGame();
        Frames(2);
    }
    /// Replaces the configuration the native layer gave.
    static void Params(const std::string& text) { SDKSupervisor::configParams = nlohmann::json::parse(text); }
    static std::string Current() {
        WindowSwitch* ws = WindowSwitch::instance;
        return ws && ws->CurPanel() ? ws->CurPanel()->name : "<none>";
    }
    // Differs from Current: a panel that lies under another one is shown without being the current
    // one. A panel that does not exist counts as not shown.
    static bool Shown(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/" + name);
        return obj && obj->activeInHierarchy();
    }
    /// A player's click in the middle of a part of a panel.
    static void Click(engine::Component* part) {
        // A failed ASSERT leaves just this function, so the test itself goes on with its next
        // line.
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(testsupport::ClickOn(*part->gameObject()));
    }
    /// The saved player record.
    static nlohmann::json SavedUser() { return nlohmann::json::parse(engine::PlayerPrefs::GetString("UserData", "{}")); }
    // Looks the key up in the language in use at the moment of the call, so after a change of
    // language the same key gives the new text.
    static std::string Text(const std::string& key) { return GameDataUtils::GetUnitLanguageStr(key); }

    // Gives null when the rules keep the panel shut, so one helper serves both outcomes. A
    // successful call has a side effect: it uses up one of the four showings.
    UIEvaluatePanel* OpenRating() {
        gc->OpenUIEvaluatePanel();
        Frames(1);
        return Current() == "UIEvaluatePanel" ? Panel<UIEvaluatePanel>("UIEvaluatePanel") : nullptr;
    }
    UISettingPanel* OpenSettings() {
        gc->OpenUISettingPanel();
        Frames(1);
        return Panel<UISettingPanel>("UISettingPanel");
    }

    std::shared_ptr<bridgetest::ScriptedNative> native;
    SDKSupervisorDemo* bridge = nullptr;
    std::vector<std::string> opened;
    int languageRaised = 0;
};

// Four conditions must hold together: reviews not switched off, not rated yet, not already open,
// and fewer than four showings. A count of 3 still opens the panel and becomes 4; a count of 4
// keeps it shut. For isShowReview, 0 switches reviews off, while 2 and a missing member count as
// on.
TEST_F(SettingsPanelsTest, TheRatingPanelOpensOnlyWhileItsRulesAllow) {
    struct Case {
        const char* name;
        const char* params;
        bool rated, open;
        int count;
        bool opens;
    } cases[] = {
        {"a new player", kParams, false, false, 0, true},
        {"shown three times", kParams, false, false, 3, true},
        {"shown four times", kParams, false, false, 4, false},
        {"already rated", kParams, true, false, 0, false},
        {"already open", kParams, false, true, 0, false},
        {"reviews off", R"({"isShowReview":0,"reviewUrl":"https://example.com/review"})", false, false, 0, false},
        {"any other value is on", R"({"isShowReview":2,"reviewUrl":"https://example.com/review"})", false, false, 0, true},
        {"no such parameter", R"({"reviewUrl":"https://example.com/review"})", false, false, 0, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Current() == "UIEvaluatePanel") gc->CloseCurrentPanelWithAnimation();
        Frames(1);
        Params(c.params);
        GameDataUtils::isEvaluate = c.rated;
        GameDataUtils::isInUIEvaluatePanel = c.open;
        GameDataUtils::evaluatePlaneShowCount = c.count;
        // Shows whether the opening took over the configured address: this one must change to
        // kReviewUrl when the panel opens and stay when it is refused.
        GameDataUtils::_EvaluateUrl = "https://example.com/built-in";
        UIEvaluatePanel* panel = OpenRating();
        EXPECT_EQ(panel != nullptr, c.opens);
        EXPECT_EQ(GameDataUtils::evaluatePlaneShowCount, c.count + (c.opens ? 1 : 0));
        EXPECT_EQ(GameDataUtils::_EvaluateUrl, c.opens ? kReviewUrl : "https://example.com/built-in");
        if (!panel) continue;
        EXPECT_TRUE(GameDataUtils::isInUIEvaluatePanel);
        EXPECT_EQ(panel->titleText->text, Text("Evaluate"));
        EXPECT_EQ(panel->descriptText->text, Text("What do you think of our game?"));
        EXPECT_FALSE(panel->buttonParentObj->activeSelf()) << "no buttons before a star";
        EXPECT_FALSE(panel->sendSuggestInfoObj->activeSelf());
        for (engine::GameObject* star : panel->starsImages) EXPECT_FALSE(star->activeSelf());
        GameDataUtils::isInUIEvaluatePanel = false;
    }
}

TEST_F(SettingsPanelsTest, ThePlayClockOffersTheRatingOnceAtFifteenMinutes) {
    Start();
    // The clock counts whole seconds: 1.5 s take it from 898 to 899, and 2.5 s to 900, where the
    // offer falls due. The 5 s after the close carry it well past 900, so a condition of "900 or
    // more" without a memory would offer the panel again and fail here.
    gc->currentTime = 898;
    Run(1.5f);
    EXPECT_EQ(gc->currentTime, 899);
    EXPECT_NE(Current(), "UIEvaluatePanel");
    Run(1.0f);
    EXPECT_EQ(Current(), "UIEvaluatePanel") << "at 900 s of play";
    EXPECT_EQ(GameDataUtils::evaluatePlaneShowCount, 1);
    Panel<UIEvaluatePanel>("UIEvaluatePanel")->OnCloseButtonClick();
    Run(5.0f);
    EXPECT_NE(Current(), "UIEvaluatePanel") << "the clock offers it once";
    EXPECT_EQ(GameDataUtils::evaluatePlaneShowCount, 1);
}

// The unlock goes through the panels' own pay handlers, so the offer is tested where it arises.
// tower is an index, 1 being the second tower. An offer shows in two places, as the current panel
// and as a showing count of 1; without one the count stays 0.
TEST_F(SettingsPanelsTest, TheRatingIsOfferedAfterTheFirstCitysLaterTowersAndEveryCityUnlock) {
    struct Case {
        const char* name;
        int cities;  ///< unlocked before the start
        const char* city;
        int tower;   ///< -1: the city itself is unlocked
        bool offered;
    } cases[] = {
        {"tower 2 of the first city", 1, "Map0", 1, true},
        {"tower 3 of the first city", 1, "Map0", 2, true},
        {"tower 2 of the second city", 2, "Map1", 1, false},
        {"the second city", 1, "Map1", -1, true},
        {"the third city", 2, "Map2", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, since UnlockCities has to fall between SetUp and Start.
        // The calls stay paired: the first TearDown ends the SetUp that gtest made, and gtest's
        // own TearDown ends the last SetUp made here.
        TearDown();
        SetUp();
        UnlockCities(c.cities);
        Start();
        GameDataUtils::_userData.currentUserLevel = 200;
        if (std::string(c.city) != "Map0") root->OpenCityStation(c.city);
        Frames(2);
        // The station list is that of the current city, so it is changed after the move to c.city.
        // Marking the tower locked makes sure there is something to unlock, whatever the start
        // left there.
        if (c.tower >= 0) {
            (*GameDataUtils::_currentGameCityData.StationInfoList)[static_cast<std::size_t>(c.tower)].isUnLock = false;
            gc->OpenUIStationDeblockPanel(c.tower);
            auto* panel = Panel<UIStationDeblockPanel>("UIStationDeblockPanel");
            ASSERT_NE(panel, nullptr);
            panel->OnMoneyButtonClick();
        } else {
            gc->OpenUITurnOnCityPanel();
            auto* panel = Panel<UITurnOnCityPanel>("UITurnOnCityPanel");
            ASSERT_NE(panel, nullptr);
            panel->OnCostButtonClick();
        }
        Frames(2);
        EXPECT_EQ(Current() == "UIEvaluatePanel", c.offered);
        EXPECT_EQ(GameDataUtils::evaluatePlaneShowCount, c.offered ? 1 : 0);
    }
}

// Below five stars neither the star nor the Suggest button counts as a rating; isEvaluate turns
// true with Send. From then on it shuts both ways in, OpenRating and the play clock, although just
// one of the four showings has been used.
TEST_F(SettingsPanelsTest, FewerThanFiveStarsLeadToTheFormAndSendingRatesForGood) {
    Start();
    UIEvaluatePanel* panel = OpenRating();
    ASSERT_NE(panel, nullptr);
    // The player's finger on the third star, through the canvas.
    engine::EventTrigger* third = panel->_trigglersStarList[2];
    Click(third);
    // starLightingCount holds the index of the last lit star, so three lit stars read as 2.
    EXPECT_EQ(panel->starLightingCount, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->starsImages[static_cast<std::size_t>(i)]->activeSelf(), i <= 2) << i;
    EXPECT_EQ(panel->descriptText->text, Text("Thank you for your support !"));
    EXPECT_TRUE(panel->buttonParentObj->activeSelf());
    EXPECT_EQ(panel->evaluateButtonText->text, Text("Suggest"));
    Click(panel->_trigglersStarList[1]);
    EXPECT_EQ(panel->starLightingCount, 1) << "below five the stars can still change";

    Click(panel->evaluateButton);
    EXPECT_TRUE(opened.empty()) << "no review page below five stars";
    EXPECT_FALSE(panel->evaluateInfoObj->activeSelf());
    EXPECT_TRUE(panel->sendSuggestInfoObj->activeSelf()) << "the suggestion form";
    EXPECT_EQ(panel->sendSuggestButtonText->text, Text("Send"));
    EXPECT_FALSE(GameDataUtils::isEvaluate);

    Click(panel->sendSuggestButton);
    Frames(10);
    EXPECT_NE(Current(), "UIEvaluatePanel");
    EXPECT_TRUE(GameDataUtils::isEvaluate);
    EXPECT_FALSE(GameDataUtils::isInUIEvaluatePanel);
    // Read from the preferences and not from GameDataUtils, because the rating has to survive a
    // game that ends right here.
    EXPECT_TRUE(SavedUser().value("isEvaluate", false)) << "saved at once: " << SavedUser().dump();
    EXPECT_EQ(SavedUser().value("evaluatePlaneShowCount", 0), 1);
    EXPECT_EQ(OpenRating(), nullptr) << "never again";
    gc->currentTime = 899;
    Run(1.5f);
    EXPECT_NE(Current(), "UIEvaluatePanel") << "not even by the play clock";
}

TEST_F(SettingsPanelsTest, OnTheDesktopFiveStarsAskToRateThisGame) {
    Start();
    UIEvaluatePanel* panel = OpenRating();
    ASSERT_NE(panel, nullptr);
    // Swapped after the panel opened and before the star is clicked, so the button's text has to
    // be chosen at the moment of the click.
    NativeBridge::Install(nullptr);  // back to the desktop layer
    const engine::Vector2 waiting = panel->evaluateInfoObj->rectTransform()->anchoredPosition;
    Click(panel->_trigglersStarList[4]);
    EXPECT_EQ(panel->evaluateButtonText->text, Text("RateGame"));
    EXPECT_FLOAT_EQ(panel->evaluateInfoObj->rectTransform()->anchoredPosition.y, waiting.y + 160.0f)
        << "the question and the stars stand in the middle until a star is chosen, then make room for the buttons";
    // Two equal translations would let the check of the button's text pass with the wrong label.
    EXPECT_NE(Text("RateGame"), Text("Google"));
}

// The fifth star, index 4, is final: the stars stop taking input, so a later click on the first
// leaves the count at 4. Here the rating is done once the review address is opened, without the
// suggestion form.
TEST_F(SettingsPanelsTest, FiveStarsLockTheStarsAndOpenTheReviewAddress) {
    Start();
    UIEvaluatePanel* panel = OpenRating();
    ASSERT_NE(panel, nullptr);
    Click(panel->_trigglersStarList[4]);
    EXPECT_EQ(panel->starLightingCount, 4);
    EXPECT_EQ(panel->evaluateButtonText->text, Text("Google")) << "a phone's layer: the review goes to the store";
    for (engine::EventTrigger* star : panel->_trigglersStarList) EXPECT_FALSE(star->interactable);
    Click(panel->_trigglersStarList[0]);
    EXPECT_EQ(panel->starLightingCount, 4) << "the stars are locked";
    EXPECT_TRUE(panel->starsImages[4]->activeSelf());

    Click(panel->evaluateButton);
    Frames(10);
    EXPECT_EQ(opened, std::vector<std::string>{kReviewUrl});
    EXPECT_TRUE(GameDataUtils::isEvaluate);
    EXPECT_FALSE(GameDataUtils::isInUIEvaluatePanel);
    EXPECT_NE(Current(), "UIEvaluatePanel");

    // A new showing (were it allowed) starts with every star free again.
    GameDataUtils::isEvaluate = false;
    // With isEvaluate cleared nothing else stands in the way: one showing of four is used, and the
    // open flag fell with the close. The lock and the lit stars have to be undone when the panel
    // shows again.
    panel = OpenRating();
    ASSERT_NE(panel, nullptr);
    for (engine::EventTrigger* star : panel->_trigglersStarList) EXPECT_TRUE(star->interactable);
    EXPECT_FALSE(panel->starsImages[0]->activeSelf());
}

// Neither way out may set isEvaluate, so the showing count alone ends the offers: four calls open
// the panel, the fifth gives null. The count is set back between the two buttons, not between the
// showings.
TEST_F(SettingsPanelsTest, ClosingWithoutRatingLetsThePanelComeBackUpToFourShowings) {
    struct Case {
        const char* name;
        std::function<engine::Component*(UIEvaluatePanel*)> button;
    } cases[] = {
        {"close", [](UIEvaluatePanel* p) -> engine::Component* { return p->CloseButton; }},
        {"next time", [](UIEvaluatePanel* p) -> engine::Component* {
             // The buttons stay hidden until a star is chosen, so the first star is set directly
             // before this one can be clicked.
             p->OnStarReleased(0);
             return p->nextTimeButton;
         }},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataUtils::evaluatePlaneShowCount = 0;
        for (int showing = 1; showing <= 4; ++showing) {
            UIEvaluatePanel* panel = OpenRating();
            ASSERT_NE(panel, nullptr) << "showing " << showing;
            Click(c.button(panel));
            Frames(10);
            EXPECT_NE(Current(), "UIEvaluatePanel");
            EXPECT_FALSE(GameDataUtils::isInUIEvaluatePanel);
            EXPECT_FALSE(GameDataUtils::isEvaluate);
        }
        EXPECT_EQ(OpenRating(), nullptr) << "a fifth showing";
        EXPECT_EQ(SavedUser().value("evaluatePlaneShowCount", 0), 4);
    }
}

TEST_F(SettingsPanelsTest, TheLikeButtonOpensTheReviewAddressOnlyWhileReviewsAreOn) {
    struct Case {
        const char* params;
        std::vector<std::string> opened;
    } cases[] = {
        {kParams, {kReviewUrl}},
        {R"({"isShowReview":0,"reviewUrl":"https://example.com/review"})", {}},
    };
    Start();
    UISettingPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        Params(c.params);
        opened.clear();
        // Shows the open panel anew under the changed configuration. The first case leaves the
        // address on the panel, and the second expects it hidden.
        panel->OnShow();
        Click(panel->likeButton);
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(panel->likeButtonAnimation->isPlaying()) << "it animates either way";
        ASSERT_NE(panel->addressText, nullptr);
        // Whether or not a browser comes up, the address stays on the panel to be copied.
        EXPECT_EQ(panel->addressText->gameObject()->activeSelf(), !c.opened.empty());
        if (!c.opened.empty()) EXPECT_EQ(panel->addressText->text, c.opened.front());
        Frames(20);
    }
    // Rests on the order of the cases: the last one left isShowReview at 0.
    EXPECT_EQ(OpenRating(), nullptr) << "and with reviews off the rating panel stays shut";
}

TEST_F(SettingsPanelsTest, TheSettingsPanelShowsItsTextsAndAsksForThePrivacyPage) {
    Start();
    UISettingPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Current(), "UISettingPanel");
    EXPECT_EQ(panel->titleText->text, Text("Setting"));
    EXPECT_EQ(panel->closeButtonText->text, Text("Close"));
    EXPECT_EQ(panel->languageButtonText->text, Text("Language"));
    EXPECT_EQ(panel->likeButtonText->text, Text("Like"));
    EXPECT_EQ(panel->privacyButtonText->text, Text("Privacy"));
    // Drops the calls made during the start, so that the comparison sees the click's call alone: a
    // single one, without arguments.
    native->calls.clear();
    Click(panel->privacyButton);
    EXPECT_EQ(native->calls, (std::vector<bridgetest::NativeCall>{{"sc", {}}}));
    Click(panel->closeButton);
    Frames(10);
    EXPECT_NE(Current(), "UISettingPanel");
    EXPECT_FALSE(Shown("UISettingPanel"));
    EXPECT_TRUE(GameDataUtils::isInUIMain) << "the map takes touches again";
}

// From the second pass on, a pass begins in the language chosen before it, so the names in the
// list are checked in the old language and the panel's texts, after the click, in the new one. The
// order of codes has to match that of the toggles.
TEST_F(SettingsPanelsTest, EachLanguageOfTheListIsLoadedKeptAndAnnounced) {
    // Russian is the ninth: every language of the table can be chosen in the game.
    const char* codes[9] = {"EN", "CN", "FR", "JP", "DE", "KR", "NED", "AR", "RU"};
    Start();
    UISettingPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->languageToggleArray.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(codes[i]);
        Click(panel->languageButton);
        // The list is shown at x 0 and put away at x 5000, so its position is what tells whether
        // it is up.
        EXPECT_EQ(panel->languagePanel->transform()->localPosition().x, 0.0f) << "the list is shown";
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_EQ(panel->languageTextArray[k]->text, Text(UISettingPanel::kLanguageNameKeys[k]));
        const int raised = languageRaised;
        Click(panel->languageToggleArray[static_cast<std::size_t>(i)]);
        EXPECT_EQ(GameDataUtils::CurrentLanguage, codes[i]);
        EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), codes[i]) << "kept for the next start";
        EXPECT_EQ(languageRaised, raised + 1) << "the main screen is told";
        EXPECT_TRUE(panel->languageToggleAnimations[static_cast<std::size_t>(i)]->isPlaying());
        // The texts are the new language's, on this panel too.
        EXPECT_EQ(panel->titleText->text, Text("Setting"));
        EXPECT_EQ(panel->languageTitleText->text, Text("Language"));
        for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(panel->languageToggleArray[k]->isOn(), static_cast<int>(k) == i);
        // The toggle already on: nothing is loaded again.
        Click(panel->languageToggleArray[static_cast<std::size_t>(i)]);
        EXPECT_EQ(languageRaised, raised + 1);
        Click(panel->languagePanelCloseButton);
        EXPECT_EQ(panel->languagePanel->transform()->localPosition().x, 5000.0f) << "the list is put away";
    }
    // A new start reads the choice back.
    GameDataUtils::CurrentLanguage = "EN";
    // CurrentLanguage has just been set to EN, while RU was the last choice stored under
    // mLanguage, so RU can come back from the preferences alone.
    DBManager fresh;
    fresh.ChooseLanguageFirst();
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "RU");
}

// CurrentLanguage is written directly, without a load, and opening the list has to mark the match
// without treating that as a choice: languageRaised stays 0. The code XX is not in the table and
// leaves all nine toggles off. Valid indices run from 0 to 8, so 9 and -1 are refused and XX stays
// in use.
TEST_F(SettingsPanelsTest, TheListMarksTheLanguageInUseAndAFailedLoadKeepsIt) {
    struct Case {
        const char* current;
        int marked;  ///< -1: none
    } cases[] = {{"CN", 1}, {"KR", 5}, {"RU", 8}, {"XX", -1}};
    Start();
    UISettingPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        GameDataUtils::CurrentLanguage = c.current;
        panel->OnLanguageButtonClick();
        for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(panel->languageToggleArray[k]->isOn(), static_cast<int>(k) == c.marked);
    }
    EXPECT_FALSE(panel->ChooseLanguage(9));
    EXPECT_FALSE(panel->ChooseLanguage(-1));
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "XX");
    EXPECT_EQ(languageRaised, 0);
}

// The steps build on one another: each flips what the one before left, beginning with silence. A
// button or key that kept a state of its own would get out of step once the two are mixed, for
// instance when the key has to turn on what the button turned off.
TEST_F(SettingsPanelsTest, TheMusicButtonAndTheMKeySwitchTheSameSound) {
    Start();
    engine::GameObject::Create("Keys")->AddComponent<DesktopShortcuts>();
    ASSERT_FALSE(MSoundManager::isAllVolumeOn()) << "a fresh installation starts silent";
    UISettingPanel* panel = OpenSettings();
    ASSERT_NE(panel, nullptr);
    // Joins both marks, so two active ones read as OnOff and none as an empty text; either would
    // fail the comparison.
    auto marks = [&] { return std::string(panel->musicOn->activeSelf() ? "On" : "") + (panel->musicOff->activeSelf() ? "Off" : ""); };
    // Puts the three stored values in a row, 111 with everything on and 000 with everything off. A
    // switch that left out the last of them would show as 110.
    auto volumes = [] {
        return engine::PlayerPrefs::GetString(MSoundManager::kGlobalVolumeKey) + engine::PlayerPrefs::GetString(MSoundManager::kGlobalMusicKey) +
               engine::PlayerPrefs::GetString(MSoundManager::kGlobalSoundKey);
    };
    EXPECT_EQ(marks(), "Off") << "the marks show the sound as it is";
    struct Step {
        const char* how;
        bool key;
        const char* marks;
        const char* volumes;
    } steps[] = {
        {"music button", false, "On", "111"},
        {"music button", false, "Off", "000"},
        {"M key", true, "On", "111"},
        {"music button", false, "Off", "000"},
        {"M key", true, "On", "111"},
        {"M key", true, "Off", "000"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.how);
        if (s.key) {
            engine::Input::FeedKeyDown('m');
            // The key is picked up while frames run, whereas a click takes effect within the call
            // to Click.
            Frames(2);
        } else {
            Click(panel->musicButton);
        }
        EXPECT_EQ(marks(), s.marks);
        EXPECT_EQ(volumes(), s.volumes);
    }
}

// The panel has two screens. Continue closes it from the first; the close button leads to the
// second, where Agree closes it. The links open an address and leave the screen as it is. None of
// these ways may ask the application to quit, which is left to the exit button.
TEST_F(SettingsPanelsTest, TheConsentPanelsScreensAndLinks) {
    struct Case {
        const char* name;
        std::function<void(EUAgreement*)> act;
        bool closed;
        bool second;  ///< the second screen shows
        std::vector<std::string> opened;
    } cases[] = {
        {"continue", [](EUAgreement* p) { Click(p->m_ContinueBut); }, true, false, {}},
        {"close goes to the second screen", [](EUAgreement* p) { Click(p->m_CloseBut); }, false, true, {}},
        {"agree", [](EUAgreement* p) { Click(p->m_CloseBut); Click(p->m_AgreeBut); }, true, false, {}},
        {"privacy link", [](EUAgreement* p) { Click(p->privacyTextButton); }, false, false, {"https://example.com/privacy"}},
        {"terms link", [](EUAgreement* p) { Click(p->ServiceTextButton); }, false, false, {"https://example.com/terms"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        gc->OpenEUAgreePanel();
        Frames(1);
        EUAgreement* panel = Panel<EUAgreement>("EUAgreement");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->m_MainPanel->activeSelf()) << "it always opens on the first screen";
        EXPECT_EQ(PanelPart<engine::Text>(*panel, "Background_0/ContinueButton/Text")->text, Text("Continue"));
        c.act(panel);
        Frames(10);
        EXPECT_EQ(!Shown("EUAgreement"), c.closed);
        if (!c.closed) {
            EXPECT_EQ(panel->m_ContinuePanel->activeSelf(), c.second);
            EXPECT_EQ(panel->m_MainPanel->activeSelf(), !c.second);
            // A case that left the panel up closes it here, so the next one opens it anew and can
            // expect the first screen.
            gc->CloseCurrentPanelWithAnimation();
            Frames(10);
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_FALSE(engine::Application::quitRequested());
    }
    // Without the address in the configuration the link opens nothing and says so.
    Params(R"({"privacyUrl":"https://example.com/privacy"})");
    gc->OpenEUAgreePanel();
    Frames(1);
    // Begins after the panel is up, so the mention of termsUrl has to come from the click.
    engine::LogCapture log;
    opened.clear();
    Click(Panel<EUAgreement>("EUAgreement")->ServiceTextButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("termsUrl"));
}

// A button that closed whichever panel is current would take the rating offer away here. The panel
// has to close itself by name and leave the one above it standing, with its open flag still set.
TEST_F(SettingsPanelsTest, TheConsentAndStatisticsPanelsCloseThemselvesAndNotThePanelThatCameOverThem) {
    struct Case {
        const char* name;
        const char* panel;
        std::function<void(GameController*)> open;
        std::function<void()> act;
    } cases[] = {
        {"consent, continue", "EUAgreement", [](GameController* g) { g->OpenEUAgreePanel(); },
         [] { Panel<EUAgreement>("EUAgreement")->m_ContinueBut->Click(); }},
        {"consent, agree", "EUAgreement", [](GameController* g) { g->OpenEUAgreePanel(); },
         [] {
             Panel<EUAgreement>("EUAgreement")->m_CloseBut->Click();
             Panel<EUAgreement>("EUAgreement")->m_AgreeBut->Click();
         }},
        {"statistics, close", "UIStatisticsPanel", [](GameController* g) { g->OpenUIStatisticsPanel(); },
         [] { Panel<UIStatisticsPanel>("UIStatisticsPanel")->closeButton->Click(); }},
    };
    Start();
    std::vector<std::string> closed;
    // The game's handler is copied into the lambda before the assignment replaces it, and is
    // called once the name is noted, so the game still does its own work on a close.
    WindowSwitch::instance->onPanelClosed = [&closed, game = WindowSwitch::instance->onPanelClosed](const std::string& name) {
        closed.push_back(name);
        game(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closed.clear();
        c.open(gc);
        Frames(1);
        ASSERT_EQ(Current(), c.panel);
        // The game plays on: the rating offer comes up over the panel before its button is pressed.
        ASSERT_NE(OpenRating(), nullptr);
        // The buttons are pressed through their own Click, as a pointer would land on the rating
        // panel lying over them.
        c.act();
        Frames(10);
        EXPECT_FALSE(Shown(c.panel)) << "the panel went";
        EXPECT_FALSE(WindowSwitch::instance->IsOpen(c.panel));
        EXPECT_EQ(Current(), "UIEvaluatePanel") << "the rating offer over it stays up";
        EXPECT_TRUE(GameDataUtils::isInUIEvaluatePanel);
        // One close under the panel's own name: a second entry would mean that the offer went too
        // or that the panel closed twice.
        EXPECT_EQ(closed, std::vector<std::string>{c.panel});
        Click(Panel<UIEvaluatePanel>("UIEvaluatePanel")->CloseButton);
        Frames(10);
        ASSERT_EQ(Current(), "UIMain_Airport");
        GameDataUtils::evaluatePlaneShowCount = 0;
    }
}

TEST_F(SettingsPanelsTest, ExitOnTheSecondScreenSavesAndQuits) {
    Start();
    // A distinctive amount shows that the record was written on the way out and is not one left
    // from the start. Money is saved as a text of digits, hence the comparison with a string.
    GameDataUtils::_userData.currentMoney = BigInteger(987654321);
    gc->OpenEUAgreePanel();
    Frames(1);
    EUAgreement* panel = Panel<EUAgreement>("EUAgreement");
    ASSERT_NE(panel, nullptr);
    Click(panel->m_CloseBut);
    ASSERT_FALSE(engine::Application::quitRequested());
    Click(panel->m_ExitBut);
    EXPECT_TRUE(engine::Application::quitRequested()) << "the application ends";
    EXPECT_EQ(SavedUser().value("currentMoney", std::string()), "987654321") << "saved before it goes";
    EXPECT_FALSE(engine::PlayerPrefs::GetString("GatherImdex").empty()) << "and the leave time with it";
}

// A record is accepted when it parses as a JSON object; members that are missing or of another
// type, like GameName 7, read as empty. An empty record, broken JSON and an array keep the panel
// shut and leave a message in the log. With a file address the panel shows, but its button opens
// nothing.
TEST_F(SettingsPanelsTest, TheCrossPromotionPanelShowsAGoodRecordAndNothingElse) {
    struct Case {
        const char* name;
        std::string record;
        bool shows;
        const char* logged;
        const char* opens;  ///< what its button opens ("" nothing)
    } cases[] = {
        {"a record", R"({"Title":"More","GameName":"Harbour","Descript":"Ships","ButtonAction":"https://example.com/harbour"})", true,
         "", "https://example.com/harbour"},
        {"missing members read empty", R"({"Title":"More","GameName":7})", true, "", ""},
        {"an address of another kind", R"({"Title":"More","ButtonAction":"file:///etc/passwd"})", true, "", ""},
        {"no record", "", false, "no cross-promotion record", ""},
        {"not JSON", "{Title: More", false, "no JSON object", ""},
        {"not an object", R"(["More","Harbour"])", false, "no JSON object", ""},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native->crossPromotion = c.record;
        opened.clear();
        engine::LogCapture log;
        gc->OpenUICrossExtensionPanel();
        Frames(10);
        EXPECT_EQ(Shown("UICrossExtensionPanel"), c.shows);
        if (*c.logged) EXPECT_TRUE(log.Contains(c.logged));
        if (!c.shows) continue;
        // Parsed after the refused cases are skipped, since they include text on which parse would
        // throw.
        auto record = nlohmann::json::parse(c.record);
        auto member = [&](const char* k) { return record.contains(k) && record[k].is_string() ? record[k].get<std::string>() : ""; };
        UICrossExtensionPanel* panel = Panel<UICrossExtensionPanel>("UICrossExtensionPanel");
        EXPECT_EQ(panel->titleText->text, member("Title"));
        EXPECT_EQ(panel->gameNameText->text, member("GameName"));
        EXPECT_EQ(panel->descriptText->text, member("Descript"));
        EXPECT_EQ(panel->buttonText->text, Text("CrossPlay"));
        Click(panel->button);
        EXPECT_EQ(opened, *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        Click(panel->closeButton);
        Frames(10);
        EXPECT_FALSE(Shown("UICrossExtensionPanel"));
    }
}

// The record names a file in the data folder. The panel opens with the icon it already has, and a
// picture that loads takes its place within three frames; in the other cases the very same sprite
// has to stay.
TEST_F(SettingsPanelsTest, TheIconComesFromAPictureFileOfTheDataFolder) {
    const std::string picture =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#2F95F0"/></svg>)";
    struct Case {
        const char* name;
        const char* file;    ///< written into the data folder ("" none)
        std::string bytes;
        const char* asked;   ///< the name the record gives
        bool loads;
    } cases[] = {
        {"a picture", "harbour.svg", picture, "harbour.svg", true},
        {"no such file", "", "", "missing.png", false},
        {"not a picture", "broken.png", "PNG? no", "broken.png", false},
        {"a name that leaves the folder", "", "", "../harbour.svg", false},
        {"a folder below", "", "", "icons/harbour.svg", false},
    };
    // The data folder one below the test's folder, where the same picture lies for a name with "..".
    std::filesystem::create_directories(TempDir() / "data");
    engine::Application::SetPersistentDataPath((TempDir() / "data").string());
    // Puts a good picture where ../harbour.svg leads, so that case has to be refused for its name
    // and not for want of a file. The temporary stream closes at the end of the statement, so the
    // file is complete before the game starts.
    std::ofstream(TempDir() / "harbour.svg") << picture;
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.file) std::ofstream(engine::Application::persistentDataPath() + "/" + c.file, std::ios::binary) << c.bytes;
        // The record is pieced together as text, which works as long as the names in the table
        // hold no quote or backslash.
        native->crossPromotion = std::string(R"({"Title":"T","GameName":"G","Descript":"D","ButtonAction":"https://example.com","Icon":")") +
                                 c.asked + "\"}";
        engine::LogCapture log;
        gc->OpenUICrossExtensionPanel();
        UICrossExtensionPanel* panel = Panel<UICrossExtensionPanel>("UICrossExtensionPanel");
        ASSERT_NE(panel, nullptr);
        const engine::Sprite* before = panel->iconImage->texture;
        ASSERT_NE(before, nullptr) << "the stand-in icon";
        Frames(3);
        // The log is expected to name the joined path for refused names too, with the name as it
        // was given, such as data/../harbour.svg.
        const std::string path = engine::Application::persistentDataPath() + "/" + c.asked;
        EXPECT_TRUE(log.Contains(std::string("路径: ") + c.asked));
        EXPECT_TRUE(log.Contains("路径: " + path));
        if (c.loads) {
            ASSERT_NE(panel->iconImage->texture, before);
            EXPECT_EQ(panel->iconImage->texture->file, path);
            // The drawing gives its size as 64 x 64, yet the sprite is expected at 512 x 512: its
            // size does not follow the drawing's.
            EXPECT_EQ(panel->iconImage->texture->pixelSize.x, 512.0f);
            EXPECT_EQ(panel->iconImage->texture->pixelSize.y, 512.0f);
            EXPECT_TRUE(log.Contains("路径正确: " + path));
        } else {
            EXPECT_EQ(panel->iconImage->texture, before) << "the icon stays as it was";
            EXPECT_TRUE(log.Contains("路径错误: " + path));
        }
        gc->CloseCurrentPanelWithAnimation();
        Frames(5);
    }
}

TEST_F(SettingsPanelsTest, TheMaskPanelTakesEveryTouchUntilItCloses) {
    Start();
    gc->OpenUIMaskPanel();
    Frames(1);
    ASSERT_EQ(Current(), "UIMaskPanel");
    EXPECT_FALSE(GameDataUtils::isInUIMain) << "the map takes no touches";
    const engine::Vector2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    // The topmost object under the middle of the screen has to be a direct child of the mask
    // panel, or a touch there would reach something else.
    engine::GameObject* hit = engine::CanvasInput::RaycastTop(middle);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->transform()->parent()->gameObject()->name, "UIMaskPanel");
    gc->CloseCurrentPanelWithAnimation();
    Frames(10);
    EXPECT_TRUE(GameDataUtils::isInUIMain);
    EXPECT_FALSE(Shown("UIMaskPanel"));
}

}  // namespace
