// The first fifteen minutes of a new game played by the greedy player through the panels' buttons,
// the map taps and the city drag.
#include <gtest/gtest.h>

#include <iostream>

#include "sim/GreedyPlayer.h"
#include "sim/SimulatedGame.h"
#include "support/EngineFixture.h"

namespace {

class FirstMinutesTest : public testsupport::EngineFixture {};

TEST_F(FirstMinutesTest, GreedyPlayer) {
    GreedyPlayer player;
    SimulatedGame game(player);
    ASSERT_TRUE(game.Start());
    game.Play(15 * 60);
    std::cout << game.milestones().Table();
    const GameSnapshot s = GameSnapshot::Take();
    std::cout << "level " << s.level << " airline " << s.AirlineSteps() << " towers " << s.Towers() << " presses " << player.presses()
              << " taps " << player.taps() << "\n";
}

}  // namespace
