// Loading routine and its percentage steps.
#include "core/LoadingScene.h"

#include "core/GameDataCheck.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/AnalyticsClientB.h"
#include "platform/PoolManager.h"
#include "platform/SDKSupervisorDemo.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

using CommonWorkFlow::PoolManager;

// Fills the object pools, brings up the bridge and loads the game data while a coroutine moves the
// bar. Awake resolves the configured paths, then Start launches the routine, which passes each
// percentage through SetLoadingPercentage to RunStep. A failing step calls Fail, and the routine
// learns of it only through failed_, which it tests after every percentage.
void LoadingScene::Configure(const engine::Settings& s) {
    sliderPath_ = engine::ReadString(s, "slider", sliderPath_);
    sdkPath_ = engine::ReadString(s, "sdk", sdkPath_);
    if (auto it = s.find("templates"); it != s.end() && it->is_object()) templatePaths_ = *it;
}

// Lookups that find nothing leave their pointer null: the bar and label are then skipped, while a
// missing bridge object stops the loading at 50.
void LoadingScene::Awake() {
    if (engine::GameObject* bar = engine::GameObject::Find(sliderPath_)) {
        mySlider = bar->GetComponent<engine::Slider>();
        if (engine::Transform* t = bar->transform()->Find("Persent")) sliderTex = t->gameObject()->GetComponent<engine::Text>();
    }
    if (engine::GameObject* sdk = engine::GameObject::Find(sdkPath_)) _SDk = sdk->GetComponent<SDKSupervisorDemo>();
    auto load = [&](const char* key) -> const engine::Prefab* {
        std::string path = templatePaths_.is_object() ? engine::ReadString(templatePaths_, key) : "";
        return path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    };
    planeItem = load("planeItem");
    station = load("station");
    planeTrail = load("planeTrail");
    stationMoneyText = load("stationMoneyText");
    superPlaneItem = load("superPlaneItem");
    moneyEffect = load("moneyEffect");
    moneySpecialEffect = load("moneySpecialEffect");
    monsterItem = load("monsterItem");
    MissileItem = load("MissileItem");
}

void LoadingScene::Start() { LoadButton(); }

// The flag is cleared before the routine starts, because a leftover true would end it right after
// the first percentage.
void LoadingScene::LoadButton() {
    failed_ = false;
    StartCoroutine(LoadingRoutine());
}

engine::Routine LoadingScene::LoadingRoutine() {
    int displayProgress = 0;
    int toProgress = 0;
    auto op = engine::SceneManager::LoadSceneAsync(1);
    if (op->failed) {
        Fail("the game scene cannot be loaded");
        co_return;
    }
    // Activation is held back so that the game scene cannot take over before the steps at 50, 60
    // and 70 have prepared its data.
    op->allowSceneActivation = false;
    while (op->progress < 0.9f) {
        // Progress 0.5 gives a target of 50, and the inner loop walks up to it one by one, since a
        // skipped number would skip its step.
        toProgress = static_cast<int>(op->progress * 100.0f);
        while (displayProgress < toProgress) {
            ++displayProgress;
            SetLoadingPercentage(displayProgress);
            // Returning here leaves allowSceneActivation false, so the game scene is not activated
            // on broken data.
            if (failed_) co_return;
            co_await engine::EndOfFrame{};
        }
        // Progress is read again because it may have moved during the inner waits; without this
        // wait, a bar that has caught up would spin without yielding a frame.
        if (op->progress < 0.9f) co_await engine::NextFrame{};
    }
    toProgress = 100;
    while (displayProgress < toProgress) {
        ++displayProgress;
        SetLoadingPercentage(displayProgress);
        if (failed_) co_return;
        co_await engine::EndOfFrame{};
    }
    op->allowSceneActivation = true;
}

void LoadingScene::SetLoadingPercentage(int p) {
    if (mySlider) mySlider->SetValue(static_cast<float>(p) * 0.01f);
    if (sliderTex) sliderTex->text = std::to_string(p) + "%";
    RunStep(p);
}

// Steps match exact percentages, and later ones build on earlier ones: the bridge at 50 comes
// before both table loads.
void LoadingScene::RunStep(int p) {
    PoolManager* pool = PoolManager::_ins;
    const engine::Vector3 parking{5000.0f, 5000.0f, 0.0f};
    const auto& keys = GameDataUtils::poolManagerType;
    auto create = [&](int typeIndex, const engine::Prefab* prefab, int count) {
        if (pool) pool->CreateNewTypePool(keys[static_cast<std::size_t>(typeIndex)], prefab, count, parking);
    };
    auto db = [&]() -> DBManager* { return _SDk ? _SDk->GetComponent<DBManager>() : nullptr; };
    switch (p) {
        case 10:
            if (!pool) engine::Log::Error("no object pool in the loading scene");
            create(4, superPlaneItem, 2);
            create(7, monsterItem, 2);
            create(3, stationMoneyText, 30);
            create(2, planeTrail, 100);
            break;
        case 20:
            AnalyticsClientB::Start();
            create(1, station, 100);
            create(0, planeItem, 100);
            break;
        case 40:
            create(5, moneyEffect, 30);
            create(6, moneySpecialEffect, 30);
            break;
        case 50:
            create(8, MissileItem, 27);
            if (!_SDk) { Fail("the loading scene has no native-bridge object"); break; }
            if (!_SDk->InitSDKDemoInLoadingScreen()) Fail(DBManager::LastLoadError());
            break;
        case 60:
            if (DBManager* d = db(); !d || !d->StartLoading_Cut1()) Fail(DBManager::LastLoadError());
            break;
        case 70:
            // The data check runs only once the second load has succeeded.
            if (DBManager* d = db(); !d || !d->StartLoading_Cut2()) Fail(DBManager::LastLoadError());
            else if (auto missing = GameDataCheck::FirstProblem()) {
                // Unloaded again, so that the quit after the stop does not write this state back.
                GameDataUtils::_gameCityDataList = nullptr;
                Fail(*missing);
            }
            break;
        default:
            break;
    }
}

// Does not unwind the caller. The error replaces the percentage just written to the label, and an
// empty reason becomes "broken game data".
void LoadingScene::Fail(const std::string& why) {
    failed_ = true;
    std::string text = "Loading stopped: " + (why.empty() ? std::string("broken game data") : why);
    engine::Log::Error(text);
    if (sliderTex) sliderTex->text = text;
    engine::Application::SetExitCode(2);
    if (quitOnFailure) engine::Application::Quit();
}
