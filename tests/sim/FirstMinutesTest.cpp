// The first fifteen minutes of a new game played by the greedy player through what a player
// reaches: the bottom bar's buttons, the level-up button, the reward panels' plain buttons, the
// guide's taps on the first tower, the tower taps and the plane panel, the tower-unlock panel.
#include <iostream>

#include "sim/MilestoneTracker.h"
#include "sim/SimulationFixture.h"
#include "state/GameDataUtils.h"

namespace {

using simtest::SimulationFixture;

class FirstMinutesTest : public SimulationFixture {};

TEST_F(FirstMinutesTest, TheGreedyPlayerLevelsUpBuysAirlineStepsAndOpensTheSecondTower) {
    Begin("greedy");
    game->Play(15 * 60);
    const GameSnapshot end = GameSnapshot::Take();
    const double upgrade = When("first upgrade"), fiveK = When("money 5K"), halfMillion = When("money 500K");
    const double secondTower = When("Map0 tower 2");
    std::cout << "first upgrade " << MilestoneTracker::Clock(upgrade) << ", money 5K " << MilestoneTracker::Clock(fiveK)
              << ", money 500K " << MilestoneTracker::Clock(halfMillion) << ", second tower " << MilestoneTracker::Clock(secondTower)
              << "; at 15:00 level " << end.level << ", Airline " << end.cities.front().airline << ", " << end.Planes() << " planes\n";

    EXPECT_LE(upgrade, 20.0) << "a new player's first upgrade within 20 s";
    EXPECT_LE(fiveK, 60.0);
    EXPECT_LE(halfMillion, 60.0) << "the guide's 500K within a minute of the taps it asks for";
    EXPECT_GE(secondTower, 7 * 60.0) << "the second tower near ten minutes in";
    EXPECT_LE(secondTower, 13 * 60.0) << "the second tower near ten minutes in";
    EXPECT_GE(end.level, 5);
    EXPECT_GE(end.cities.front().airline, 4) << "Airline steps bought, the guide's first among them";
    EXPECT_TRUE(end.cities.front().towers[1]);
    EXPECT_GT(end.cities.front().PlaneCount(), 3) << "planes bought at the towers";
    EXPECT_GE(GameDataUtils::_userData.guideIndex, 2) << "the guide's tower and Airline steps were done";
    EXPECT_GT(player->taps(), 0);
    EXPECT_FALSE(log.Contains("finds nothing to press")) << "no panel left the player stuck";
}

}  // namespace
