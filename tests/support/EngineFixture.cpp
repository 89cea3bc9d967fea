// Test fixture of the host layer.
#include "support/EngineFixture.h"

#include <memory>
#include <random>

#include "core/GameComponents.h"
#include "core/PPTextureManage.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UrlOpener.h"
#include "engine/World.h"
#include "platform/AnalyticsClientA.h"
#include "platform/AnalyticsClientB.h"
#include "platform/NativeBridge.h"
#include "platform/SDKSupervisor.h"
#include "platform/native/DesktopNativeLayer.h"
#include "state/GameDataUtils.h"

namespace testsupport {

// Brings process-wide state back to a known start, since statics outlive a single test. SetUp
// first renews the loop, clock, random seed, store and resource root, then registers the
// components and resets the game state on top of them. TearDown drops the loop state and store
// again, and the temporary folder if one was made.
void ResetGameState() {
    GameDataUtils::ResetToInitialValues();
    PPTextureManage::Instance().Clear();
    // The native bridge and the analytics clients hold process state of their own.
    CommonWorkFlow::SDKManager::SDKSupervisor::ResetStatics();
    AnalyticsClientA::Reset();
    AnalyticsClientB::Reset();
    NativeBridge::Install(nullptr);
    DesktopNativeLayer::SetParamsFile("");
    DesktopNativeLayer::SetRewardedSeconds(-1.0f);
    engine::UrlOpener::Install(std::make_unique<engine::LoggingUrlOpener>());
}

void EngineFixture::SetUp() {
    engine::Application::Reset();
    engine::Clock::Install(std::make_unique<engine::VirtualClock>());
    engine::Random::InitState(12345);
    engine::PlayerPrefs::Close();  // back to a fresh in-memory store
    engine::Resources::SetRoot(AIRPORT_SOURCE_DATA_DIR);
    RegisterGameComponents();
    ResetGameState();
}

void EngineFixture::TearDown() {
    engine::Application::Reset();
    // Closed before the folder is removed, so a store opened inside it is no longer in use.
    engine::PlayerPrefs::Close();
    if (!temp_.empty()) {
        // With an error code remove_all reports failure without throwing; a folder that cannot be
        // deleted stays behind and the test still passes.
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
}

void EngineFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) engine::Application::RunFrame(1.0f / 60.0f);
}

std::filesystem::path EngineFixture::TempDir() {
    // Created on the first call and returned again by later ones. The random number keeps test
    // processes running side by side apart.
    if (temp_.empty()) {
        std::random_device rd;
        temp_ = std::filesystem::temp_directory_path() / ("airport-test-" + std::to_string(rd()));
        std::filesystem::create_directories(temp_);
    }
    return temp_;
}

}  // namespace testsupport
