// Draw time of one frame on the offscreen software renderer at 540 x 960.
//
//   bench_RenderFrameBench                      synthetic scene: sprites (upright or turned),
//                                               20 trails and route lines, 30 world texts (fixed or
//                                               new every frame) and a main-screen canvas
//   bench_RenderFrameBench --benchmark_filter=Game
//                                               the shipped game after its loading scene; the data
//                                               folder is AIRPORT_BENCH_DATA or the source tree's,
//                                               and AIRPORT_BENCH_FRAMES frames (default 300) run first
//   AIRPORT_BENCH_ITERATIONS=120 valgrind --tool=callgrind --toggle-collect='*MeasuredDraw*' \
//     bench_RenderFrameBench --benchmark_filter=GameScene
//                                               instructions of 120 drawn game frames only
//   AIRPORT_BENCH_PANEL=1 bench_RenderFrameBench --benchmark_filter=GameScene
//                                               the same with the first tower's plane panel up
//                                               (AIRPORT_BENCH_SCREENSHOT=FILE keeps the last frame drawn)
//   bench_RenderFrameBench --benchmark_filter=FullLoad
//                                               the game at full load: three built cities, nine
//                                               planes on every tower, trails
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/OffscreenDisplay.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureCache.h"
#include "support/FullWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

void FreshWorld() {
    engine::Application::Reset();
    engine::Clock::Install(std::make_unique<engine::VirtualClock>());
    engine::Random::InitState(7);
    engine::PlayerPrefs::Close();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
}

/// Pictures for the synthetic scene, written once per run.
struct Art {
    fs::path dir;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;

    Art() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("airport-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        const char* fills[] = {"#E94F37", "#F6F7EB", "#3F88C5", "#44BBA4", "#FFBA08", "#7D5BA6"};
        for (int i = 0; i < 6; ++i) {
            fs::path f = dir / ("plane" + std::to_string(i) + ".svg");
            std::ofstream(f) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"120\" viewBox=\"0 0 120 120\">"
                                "<path d=\"M60 5 L72 50 L115 70 L115 80 L70 72 L66 100 L80 112 L80 116 L60 110 L40 116 L40 112 "
                                "L54 100 L50 72 L5 80 L5 70 L48 50 Z\" fill=\""
                             << fills[i] << "\" stroke=\"#222\" stroke-width=\"3\"/></svg>";
            auto s = std::make_unique<engine::Sprite>();
            s->name = f.stem().string();
            s->file = f.string();
            s->pixelSize = {120, 120};
            sprites.push_back(std::move(s));
        }
    }
    ~Art() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Art& SharedArt() {
    static Art art;
    return art;
}

// A city's worth of things on screen: planes with trails, towers, route lines, money texts, a main
// screen canvas.
void BuildSyntheticScene(int spriteCount, bool turned, int trailCount, int textCount, std::vector<engine::TextMesh*>& texts) {
    Art& art = SharedArt();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    for (int i = 0; i < spriteCount; ++i) {
        engine::GameObject* o = engine::GameObject::Create("sprite");
        o->transform()->SetPosition({engine::Random::Range(-2.7f, 2.7f), engine::Random::Range(-4.8f, 4.8f), 0});
        float angle = engine::Random::Range(0.0f, 360.0f);
        if (turned) o->transform()->SetLocalEulerZ(angle);
        float s = engine::Random::Range(0.4f, 1.0f);
        o->transform()->SetLocalScale({s, s, 1});
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->sprite = art.sprites[static_cast<std::size_t>(i) % art.sprites.size()].get();
        sr->sortingLayer = i % 3 == 0 ? engine::SortingLayer::Platform : engine::SortingLayer::Plane;
        sr->sortingOrder = i % 7;
    }
    for (int i = 0; i < trailCount; ++i) {
        engine::GameObject* o = engine::GameObject::Create("plane");
        auto* tr = o->AddComponent<engine::TrailRenderer>();
        tr->time = 2.0f;
        tr->startWidth = 0.12f;
        tr->endWidth = 0.0f;
        tr->endColor = {1, 1, 1, 0};
        // Fly a curve for a while so the trail has its points.
        float phase = engine::Random::Range(0.0f, 6.28f);
        for (int f = 0; f < 90; ++f) {
            float t = phase + f * 0.03f;
            o->transform()->SetPosition({2.2f * std::cos(t), 4.0f * std::sin(t * 0.7f), 0});
            engine::Application::RunFrame(1.0f / 60.0f);
        }
        engine::GameObject* route = engine::GameObject::Create("route");
        auto* lr = route->AddComponent<engine::LineRenderer>();
        std::vector<engine::Vector3> pts;
        for (int k = 0; k < 40; ++k) pts.push_back({-2.5f + k * 0.125f, std::sin(k * 0.3f + i) * 2.0f, 0});
        lr->SetPositions(pts);
        lr->dashed = true;
        lr->startWidth = lr->endWidth = 0.04f;
        lr->startColor = lr->endColor = {1, 1, 1, 0.4f};
    }
    for (int i = 0; i < textCount; ++i) {
        engine::GameObject* o = engine::GameObject::Create("money");
        o->transform()->SetPosition({engine::Random::Range(-2.0f, 2.0f), engine::Random::Range(-4.0f, 4.0f), 0});
        auto* tm = o->AddComponent<engine::TextMesh>();
        tm->text = "+" + std::to_string(100 + i) + "K";
        tm->fontSize = 40;
        tm->bold = true;
        tm->sortingLayer = engine::SortingLayer::UI;
        texts.push_back(tm);
    }
    // The main screen: a top bar, bottom buttons with labels.
    engine::GameObject* canvasObj = engine::GameObject::Create("UI_Canvas", nullptr, true);
    canvasObj->AddComponent<engine::Canvas>();
    auto element = [&](float x, float y, float w, float h) {
        engine::GameObject* e = engine::GameObject::Create("e", canvasObj->transform(), true);
        e->rectTransform()->anchoredPosition = {x, y};
        e->rectTransform()->sizeDelta = {w, h};
        return e;
    };
    element(0, 880, 1080, 160)->AddComponent<engine::Image>()->color = {0.1f, 0.2f, 0.4f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* b = element(-360 + i * 360, -860, 320, 160);
        b->AddComponent<engine::Image>()->sprite = art.sprites[static_cast<std::size_t>(i)].get();
        engine::GameObject* label = engine::GameObject::Create("label", b->transform(), true);
        label->rectTransform()->sizeDelta = {300, 80};
        auto* t = label->AddComponent<engine::Text>();
        t->text = i == 0 ? "Profit" : i == 1 ? "Speed" : "Stations";
        t->fontSize = 44;
        t->outline = true;
    }
    auto* money = element(0, 880, 600, 100)->AddComponent<engine::Text>();
    money->text = "1.25aa";
    money->fontSize = 72;
}

// What the last frame drew, as the benchmark's counters.
void CountLastFrame(benchmark::State& state, engine::OffscreenDisplay& display) {
    const auto& stats = display.frameRenderer().lastStats();
    state.counters["sprites"] = stats.sprites;
    state.counters["strips"] = stats.strips;
    state.counters["texts"] = stats.texts;
    state.counters["canvas"] = stats.canvasElements;
}

void BM_RenderSyntheticFrame(benchmark::State& state) {
    FreshWorld();
    const int sprites = static_cast<int>(state.range(0));
    const bool turned = state.range(1) != 0;
    const bool changingTexts = state.range(2) != 0;
    std::vector<engine::TextMesh*> texts;
    BuildSyntheticScene(sprites, turned, 20, 30, texts);
    engine::OffscreenDisplay display(kWidth, kHeight);
    for (int i = 0; i < 3; ++i) display.DrawNow();  // pictures rasterised and fonts opened, as in a running game
    int frame = 0;
    for (auto _ : state) {
        if (changingTexts)
            for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->text = "+" + std::to_string(frame * 31 + static_cast<int>(i)) + "K";
        display.DrawNow();
        ++frame;
    }
    CountLastFrame(state, display);
    engine::Application::Reset();
}
BENCHMARK(BM_RenderSyntheticFrame)
    ->ArgNames({"sprites", "turned", "newTexts"})
    ->Args({0, 0, 0})
    ->Args({100, 1, 0})
    ->Args({300, 0, 0})
    ->Args({300, 1, 0})
    ->Args({300, 1, 1})
    ->Args({600, 1, 0})
    ->Unit(benchmark::kMillisecond);

// One timed draw of the game scene: valgrind's --toggle-collect='*MeasuredDraw*' counts only these.
[[gnu::noinline]] void MeasuredDraw(engine::OffscreenDisplay& display) { display.DrawNow(); }

// The real game: the loading scene runs into the game scene, then frames are timed as drawn.
void BM_RenderGameScene(benchmark::State& state) {
    FreshWorld();
    fs::path data = std::getenv("AIRPORT_BENCH_DATA") ? fs::path(std::getenv("AIRPORT_BENCH_DATA")) : fs::path(AIRPORT_SOURCE_DATA_DIR);
    int warmup = std::getenv("AIRPORT_BENCH_FRAMES") ? std::atoi(std::getenv("AIRPORT_BENCH_FRAMES")) : 300;
    // Setting the root drops the cached sprites, which the game's atlas cache keeps for the process.
    if (engine::Resources::Root() != data) engine::Resources::SetRoot(data);
    GameDataUtils::ResetToInitialValues();  // the benchmark may run this more than once
    engine::Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
    RegisterGameComponents();
    engine::OffscreenDisplay display(kWidth, kHeight);
    if (!engine::SceneManager::LoadScene(0)) {
        state.SkipWithError("the loading scene did not load");
        return;
    }
    for (int i = 0; i < warmup && !engine::Application::quitRequested(); ++i) engine::Application::RunFrame(1.0f / 60.0f);
    if (std::getenv("AIRPORT_BENCH_PANEL") && GameController::_instance) {
        GameController::_instance->OpenUIIncreasePlane_Platform(0);
        for (int i = 0; i < 120; ++i) engine::Application::RunFrame(1.0f / 60.0f);  // its opening animation
    }
    // Pictures are rasterised over the first frames drawn (exact-size copies on the second).
    for (int i = 0; i < 3; ++i) display.DrawNow();
    const std::size_t texturesBefore = display.frameRenderer().textures().size();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::RunFrame(1.0f / 60.0f);  // the game moves on between frames, untimed
        state.ResumeTiming();
        MeasuredDraw(display);
    }
    if (const char* shot = std::getenv("AIRPORT_BENCH_SCREENSHOT")) display.SaveScreenshot(shot);  // what was measured
    CountLastFrame(state, display);
    state.counters["newTextures"] = static_cast<double>(display.frameRenderer().textures().size() - texturesBefore);
    engine::Application::Reset();
    engine::Audio::Shutdown();
}
// AIRPORT_BENCH_ITERATIONS=N draws exactly N frames, so that counted instructions compare.
const benchmark::internal::Benchmark* const kGameScene = [] {
    auto* b = benchmark::RegisterBenchmark("BM_RenderGameScene", BM_RenderGameScene)->Unit(benchmark::kMillisecond);
    if (const char* n = std::getenv("AIRPORT_BENCH_ITERATIONS")) b->Iterations(std::max(1LL, std::atoll(n)));
    return b;
}();

// The game at full load: three built cities with nine planes on every tower and their trails, the
// first city on screen (the others fly invisibly) and the main screen over it, drawn offscreen at
// 540 x 960.
void BM_RenderFullLoad(benchmark::State& state) {
    std::string error;
    if (!benchsupport::BuildWorld(0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::OffscreenDisplay display(kWidth, kHeight);
    for (int i = 0; i < 3; ++i) display.DrawNow();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::RunFrame(1.0f / 60.0f);
        state.ResumeTiming();
        display.DrawNow();
    }
    CountLastFrame(state, display);
    engine::Application::Reset();
    engine::Audio::Shutdown();
    GameDataUtils::ResetToInitialValues();
}
BENCHMARK(BM_RenderFullLoad)->Unit(benchmark::kMillisecond);

}  // namespace
