// Every panel template the game ships, opened in the running game the way the game opens it, in all
// nine languages: no text runs out of its rectangle or shows boxes. Pictures land in
// <build dir>/pictures. A new panel template needs a row in Panels() saying how the game opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "support/PanelPictures.h"
#include "ui/panels/EUAgreement.h"
#include "ui/panels/UICrossExtensionPanel.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UISettingPanel.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowSwitch.h"
#include "world/WorldFixture.h"

namespace {

using CommonWorkFlow::UIBase::PanelManager;
using CommonWorkFlow::UIBase::WindowSwitch;

struct PanelOpen {
    const char* panel;
    const char* variant;                             ///< picture name suffix where one panel has several faces
    std::function<void(GameController*)> open;       ///< none: up from the start
    std::function<void(GameController*)> stop;       ///< what the panel's own close would end besides
};

// Awards of many digits: the longest amounts the panels show.
const BigInteger kLargeAward = BigInteger::Parse("987654321987654321");

template <class T>
T* Shown(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/" + name);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// The rating panel opens at most four times and never twice at once: each shot starts afresh.
UIEvaluatePanel* OpenRating(GameController* g) {
    GameDataUtils::evaluatePlaneShowCount = 0;
    GameDataUtils::isInUIEvaluatePanel = false;
    g->OpenUIEvaluatePanel();
    return Shown<UIEvaluatePanel>("UIEvaluatePanel");
}
void StopRating(GameController*) { GameDataUtils::isInUIEvaluatePanel = false; }

const std::vector<PanelOpen>& Panels() {
    static const std::vector<PanelOpen> rows{
        {"UIMain_Airport", "", nullptr},
        {"UINewPlayerGuidePanel", "", nullptr},  // the game places it over the main screen at the start
        {"UIOffLinePanel", "", [](GameController* g) { g->OpenUIOffLinePanel(kLargeAward); }},
        {"UILevelUpAwardPanel", "", [](GameController* g) { g->OpenUILevelUpAwardPanel(kLargeAward); }},
        {"UIDoubleBuffPanel", "", [](GameController* g) { g->OpenUIDoubleBuffPanel(); }},
        // After a Double run its video button counts the pause down.
        {"UIDoubleBuffPanel", "Paused", [](GameController* g) {
             GameDataUtils::doubleVideoPause = GameDataUtils::kDoubleVideoPause;
             g->OpenUIDoubleBuffPanel();
         }, [](GameController*) { GameDataUtils::doubleVideoPause = 0; }},
        {"UISpeedUpBuffPanel", "Speed", [](GameController* g) { g->OpenUISpeedUpBuffPanel("Speed"); }},
        {"UISpeedUpBuffPanel", "Special", [](GameController* g) { g->OpenUISpeedUpBuffPanel("Special"); }},
        {"UISuperPanelPanel", "", [](GameController* g) { g->OpenUISuperPanelPanel("SuperPlane"); }},
        {"UIMonsterBonusPanel", "", [](GameController* g) { g->OpenUIMonsterBonusPanel(); }},
        // Its countdown closes the panel on top when it runs out, so it goes with the panel.
        {"UILoadingAdsPanel", "", [](GameController* g) { g->OpenUILoadingAdsPanel([] {}); },
         [](GameController* g) { g->mLogicScheduler.UnSchedule("LoopTimeText"); }},
        {"UIIncreasePlane_Platform", "", [](GameController* g) { g->OpenUIIncreasePlane_Platform(0); }},
        {"UIStationDeblockPanel", "", [](GameController* g) { g->OpenUIStationDeblockPanel(1); }},
        {"UITurnOnCityPanel", "", [](GameController* g) { g->OpenUITurnOnCityPanel(); }},
        {"UIInvestmentPanel", "", [](GameController* g) { g->OpenUIInvestmentPanel(); }},
        // Settings, rating, consent, cross-promotion and mask panels, each face the player meets.
        {"UISettingPanel", "", [](GameController* g) { g->OpenUISettingPanel(); }},
        {"UISettingPanel", "Languages", [](GameController* g) {
             g->OpenUISettingPanel();
             Shown<UISettingPanel>("UISettingPanel")->OnLanguageButtonClick();
         }},
        // The longest figures a player may reach.
        {"UIStatisticsPanel", "", [](GameController* g) {
             PlayerStatistics& s = GameDataUtils::_playerStats;
             s.timePlayed = 99 * 86400 + 23 * 3600;
             s.lifetimeEarnings = kLargeAward * kLargeAward;
             s.bestIncome = kLargeAward;
             s.planesBought = s.levelsReached = s.investmentsMade = s.videosWatched = 99999;
             s.monstersShotDown = s.superPlanesCaught = 99999;
             s.startDate = "2026-12-31";
             g->OpenUIStatisticsPanel();
         }},
        {"UIEvaluatePanel", "", [](GameController* g) { OpenRating(g); }, StopRating},
        {"UIEvaluatePanel", "ThreeStars", [](GameController* g) { OpenRating(g)->OnStarReleased(2); }, StopRating},
        {"UIEvaluatePanel", "FiveStars", [](GameController* g) { OpenRating(g)->OnStarReleased(4); }, StopRating},
        {"UIEvaluatePanel", "Suggestion", [](GameController* g) {
             UIEvaluatePanel* p = OpenRating(g);
             p->OnStarReleased(1);
             p->OnEvaluateButtonClick();
         }, StopRating},
        {"EUAgreement", "", [](GameController* g) { g->OpenEUAgreePanel(); }},
        {"EUAgreement", "Declined", [](GameController* g) {
             g->OpenEUAgreePanel();
             Shown<EUAgreement>("EUAgreement")->OnCloseClick();
         }},
        // The record is the native layer's, in its own words; the button's label is the game's.
        {"UICrossExtensionPanel", "", [](GameController* g) {
             g->m_Pm->OpenPanel<UICrossExtensionPanel>("UICrossExtensionPanel", "Prefabs/UI/UICrossExtensionPanel/UICrossExtensionPanel",
                                                       CommonWorkFlow::UIBase::OpenPanelType::Open_NotDisable)
                 ->ShowRecord(R"({"Title":"More Games","GameName":"Harbour Tycoon","Descript":"Build a harbour, load the ships and grow a port city.","ButtonAction":"https://example.com/harbour"})");
         }},
        {"UIMaskPanel", "", [](GameController* g) { g->OpenUIMaskPanel(); }},
    };
    return rows;
}

int TextsInTemplate(const nlohmann::json& node) {
    int n = 0;
    if (node.contains("components"))
        for (const auto& c : node["components"]) n += c.value("type", "") == "Text" ? 1 : 0;
    if (node.contains("children"))
        for (const auto& child : node["children"]) n += TextsInTemplate(child);
    return n;
}

class ShippedPanelTextsTest : public worldtest::WorldFixture {
protected:
    /// Names of the panel templates, "Prefabs/UI/<name>/<name>"; the canvas's folder is not a panel.
    static std::vector<std::string> TemplateNames() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Prefabs" / "UI")) {
            const std::string name = entry.path().filename().string();
            if (name != "Common" && entry.is_directory() && std::filesystem::exists(entry.path() / (name + ".json")))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::filesystem::path TemplateFile(const std::string& name) {
        return std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Prefabs" / "UI" / name / (name + ".json");
    }
    /// Takes a panel down the way its own close does, so the game lets the next one open.
    void Close(const PanelOpen& row) {
        const std::string name = row.panel;
        if (row.stop) row.stop(gc);
        WindowSwitch* ws = WindowSwitch::instance;
        if (ws && ws->CurPanel() && ws->CurPanel()->name == name) PanelManager::instance()->CloseCurrentPanel();
        gc->isOpenPhysicPanel = false;
        gc->isOpenLoadingAdsPanel = false;
    }
    static engine::GameObject* Shown(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/" + name);
        return obj && obj->activeInHierarchy() ? obj : nullptr;
    }
};

TEST_F(ShippedPanelTextsTest, EveryPanelsTextsFitInEveryLanguage) {
    testsupport::PanelPictures pictures;
    StartGame();
    Run(1.0f);
    for (const std::string& name : TemplateNames()) {
        SCOPED_TRACE(name);
        std::ifstream in(TemplateFile(name));
        const int texts = TextsInTemplate(nlohmann::json::parse(in));
        int rows = 0;
        for (const PanelOpen& row : Panels()) {
            if (name != row.panel) continue;
            ++rows;
            const std::string picture = std::string(row.panel) + (*row.variant ? std::string("-") + row.variant : "");
            std::vector<testsupport::PanelPictureReport> reports = pictures.ShootAll(picture, [&]() -> engine::GameObject* {
                if (row.open) {
                    Close(row);
                    row.open(gc);
                }
                return Shown(name);
            }, 10);
            EXPECT_TEXTS_FIT(reports);
            // Its texts were there to check: a panel whose texts stayed empty would pass unseen.
            for (const auto& r : reports)
                if (texts > 0) EXPECT_GT(r.textsChecked, 0) << picture << " [" << r.language << "]";
            if (row.open) Close(row);
            Frames(2);
        }
        EXPECT_GT(rows, 0) << "no row in Panels() says how the game opens " << name;
    }
}

}  // namespace
