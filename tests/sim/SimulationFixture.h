// A new game of the shipped data played by a scripted player on the virtual clock, as the balance
// simulator plays it. Header only: every compiled file of a test folder is a test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Input.h"
#include "platform/native/DesktopNativeLayer.h"
#include "sim/BalanceSimulator.h"
#include "sim/ScriptedPlayer.h"
#include "sim/ScriptedPlayers.h"
#include "sim/SimulatedGame.h"
#include "support/EngineFixture.h"

namespace simtest {

class SimulationFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        // Videos as long as the simulator makes them.
        DesktopNativeLayer::SetRewardedSeconds(static_cast<float>(kRealisticVideoSeconds));
    }

    /// Starts a new game with the player of that name.
    void Begin(const std::string& name) {
        player = MakeScriptedPlayer(name);
        ASSERT_NE(player, nullptr) << name;
        game = std::make_unique<SimulatedGame>(*player);
        ASSERT_TRUE(game->Start());
    }

    /// The time of a milestone, failing the test when it did not come.
    double When(const std::string& what) const {
        const double t = game->milestones().TimeOf(what);
        EXPECT_GE(t, 0.0) << what << " never came:\n" << game->milestones().Table();
        return t;
    }

    engine::LogCapture log;
    std::unique_ptr<ScriptedPlayer> player;
    std::unique_ptr<SimulatedGame> game;
};

}  // namespace simtest
