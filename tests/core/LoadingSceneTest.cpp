// The loading scene: every percentage once, one per frame, each step once and in order, then the
// game scene; a broken table stops the loading on the error.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/LoadingScene.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/PoolManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using CommonWorkFlow::PoolManager;

class LoadingSceneTest : public testsupport::EngineFixture {
protected:
    LoadingScene* Loading() {
        engine::GameObject* obj = engine::GameObject::Find("LoadingScene");
        return obj ? obj->GetComponent<LoadingScene>() : nullptr;
    }
    /// What the loading has done so far, read after a frame.
    std::string Progress() {
        std::string s = "pools=" + std::to_string(PoolManager::_ins ? PoolManager::_ins->PoolObjKeyName.size() : 0);
        s += " lang=" + std::to_string(GameDataUtils::_languageInfor.UnitStr ? 1 : 0);
        s += " cities=" + std::to_string(GameDataUtils::_cityNameDataList ? GameDataUtils::_cityNameDataList->size() : 0);
        s += " player=" + std::to_string(GameDataUtils::_gameCityDataList ? GameDataUtils::_gameCityDataList->size() : 0);
        return s;
    }
};

// Records, once per frame just before drawing, the percentage the bar shows and what is loaded.
class ShownProbe : public engine::Component {
    ENGINE_COMPONENT("ShownProbe")
public:
    LoadingScene* loading = nullptr;
    std::function<std::string()> progress;
    std::vector<int> shown;
    std::map<int, std::string> stateAt;
    std::vector<std::string> problems;
    void LateUpdate() override {
        if (engine::SceneManager::activeSceneIndex() != 0) return;  // the loading scene is gone
        std::string t = loading->sliderTex->text;
        if (loading->failed() || t.empty() || t.back() != '%') {
            problems.push_back(t);
            return;
        }
        int p = std::stoi(t);
        if (p == 0) return;  // the bar's text before the routine shows anything
        if (!shown.empty() && shown.back() == p) {
            // Only the full bar may stay up, until the scene switch.
            if (p != 100) problems.push_back("shown twice: " + t);
            return;
        }
        shown.push_back(p);
        stateAt[p] = progress();
        if (loading->mySlider->value() != static_cast<float>(p) * 0.01f) problems.push_back("bar off at " + t);
    }
};

TEST_F(LoadingSceneTest, EveryPercentageOncePerFrameAndEachStepOnItsOwnFrame) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    LoadingScene* loading = Loading();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->sliderTex, nullptr);
    ASSERT_NE(loading->mySlider, nullptr);
    engine::GameObject* probeObject = engine::GameObject::Create("Probe");
    probeObject->DontDestroyOnLoad();
    auto* probe = probeObject->AddComponent<ShownProbe>();
    probe->loading = loading;
    probe->progress = [this] { return Progress(); };
    for (int frame = 0; frame < 200 && engine::SceneManager::activeSceneIndex() == 0; ++frame) Frames(1);
    const std::vector<int>& shown = probe->shown;
    auto& stateAt = probe->stateAt;
    EXPECT_TRUE(probe->problems.empty()) << probe->problems.front();

    std::vector<int> expected;
    for (int p = 1; p <= 100; ++p) expected.push_back(p);
    EXPECT_EQ(shown, expected);

    // Pools at 10, 20, 40, 50; the bridge's languages at 50, tables at 60, the player at 70.
    EXPECT_EQ(stateAt[9], "pools=0 lang=0 cities=0 player=0");
    EXPECT_EQ(stateAt[10], "pools=4 lang=0 cities=0 player=0");
    EXPECT_EQ(stateAt[19], stateAt[10]);
    EXPECT_EQ(stateAt[20], "pools=6 lang=0 cities=0 player=0");
    EXPECT_EQ(stateAt[30], stateAt[20]);
    EXPECT_EQ(stateAt[40], "pools=8 lang=0 cities=0 player=0");
    EXPECT_EQ(stateAt[50], "pools=9 lang=1 cities=0 player=0");
    EXPECT_EQ(stateAt[60], "pools=9 lang=1 cities=7 player=0");
    EXPECT_EQ(stateAt[70], "pools=9 lang=1 cities=7 player=7");
    EXPECT_EQ(stateAt[100], stateAt[70]);
    ASSERT_NE(PoolManager::_ins, nullptr);
    EXPECT_EQ(PoolManager::_ins->PoolObjKeyName,
              (std::vector<std::string>{"SuperPlane", "MonsterItem", "StationMoneyText", "PlaneTrail", "StationItem", "PlaneItem",
                                        "MoneyEffect", "MoneySpecialEffect", "MissileItem"}));

    // The game scene starts; the bridge object and the pools survive the switch.
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(engine::GameObject::Find("LoadingScene"), nullptr);
    ASSERT_NE(GameController::_instance, nullptr);
    EXPECT_NE(SDKSupervisorDemo::_ins, nullptr);
    // 421 objects were made during the loading; the map root has taken the first city's from them.
    std::size_t idle = 0;
    for (const auto& [key, queue] : PoolManager::_ins->MDipachDir()) idle += queue._tempOverallEntitys->size();
    EXPECT_GT(idle, 400u);
    EXPECT_LE(idle, 421u);
    int tick = GameController::_instance->logicLoopIndex();
    Frames(10);
    EXPECT_EQ(GameController::_instance->logicLoopIndex(), tick + 10);
}

TEST_F(LoadingSceneTest, ABrokenTableStopsTheLoadingOnTheErrorAndNothingStarts) {
    fs::path data = TempDir() / "data";
    fs::copy(AIRPORT_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    // A level-up row whose experience is not a number.
    std::string broken = R"([{"Lv":"1","Exp":"0","Bonus":"0"},{"Lv":"2","Exp":"lots","Bonus":"10"}])";
    {
        std::ofstream(data / "Configs/UserLevelUpJson.json") << broken;
    }
    engine::Resources::SetRoot(data);
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    LoadingScene* loading = Loading();
    ASSERT_NE(loading, nullptr);
    Frames(150);
    EXPECT_TRUE(loading->failed());
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 0) << "the game scene never starts";
    EXPECT_NE(engine::Application::exitCode(), 0);
    EXPECT_NE(loading->sliderTex->text.find("UserLevelUpJson"), std::string::npos) << loading->sliderTex->text;
    EXPECT_TRUE(log.Contains("Loading stopped:"));
    EXPECT_TRUE(log.Contains("Exp"));
    EXPECT_EQ(GameController::_instance, nullptr);
}

}  // namespace
