// Each scripted player's defining behaviour in a game hour or so of a new game: the idle player
// only levels up and closes panels, the greedy player buys and opens towers, the ads player watches
// videos and runs boosts, the prestige player resets once the offer is worth it.
#include <algorithm>
#include <iostream>

#include "sim/PrestigePlayer.h"
#include "sim/SimulationFixture.h"
#include "state/GameDataUtils.h"

namespace {

using simtest::SimulationFixture;

class PlayersTest : public SimulationFixture {
protected:
    int MinutesWithBoosts() const {
        return static_cast<int>(std::count_if(game->rows().begin(), game->rows().end(), [](const MinuteRow& r) { return r.game.boosts > 0; }));
    }
    void ExpectNeverStuck() const { EXPECT_FALSE(log.Contains("finds nothing to press")) << "a panel left the player stuck"; }
};

TEST_F(PlayersTest, TheIdlePlayerLevelsUpAndBuysNothing) {
    Begin("idle");
    game->Play(60 * 60);
    const GameSnapshot end = GameSnapshot::Take();
    EXPECT_GE(end.level, 2) << "its level rises from the planes' earnings alone";
    When("level 2");
    EXPECT_EQ(end.Purchases(), 0);
    EXPECT_EQ(end.Planes(), 1);
    EXPECT_EQ(player->taps(), 0) << "it never touches the map";
    EXPECT_EQ(player->videos(), 0);
    EXPECT_GT(player->presses(), 0) << "level-up buttons and award panels";
    EXPECT_EQ(game->rows().size(), 60u);
    ExpectNeverStuck();
}

TEST_F(PlayersTest, TheGreedyPlayerOpensTheFirstCitysTowersWithinTheHourWithoutVideos) {
    Begin("greedy");
    game->Play(60 * 60);
    const GameSnapshot end = GameSnapshot::Take();
    EXPECT_LT(When("Map0 tower 2"), When("Map0 tower 3"));
    EXPECT_GE(end.level, 14);
    EXPECT_GE(end.Planes(), 20);
    EXPECT_EQ(player->videos(), 0);
    EXPECT_EQ(MinutesWithBoosts(), 0) << "boosts need videos";
    EXPECT_EQ(end.resets, 0);
    ExpectNeverStuck();
}

TEST_F(PlayersTest, TheAdsPlayerWatchesVideosRunsBoostsAndGetsFurther) {
    Begin("ads");
    game->Play(60 * 60);
    const GameSnapshot end = GameSnapshot::Take();
    EXPECT_GT(player->videos(), 20);
    // The Double taken again as soon as its video comes back (three runs of five minutes in the
    // hour), but the pauses after each run keep the boosts from running all the time.
    EXPECT_GE(MinutesWithBoosts(), 15) << "the Double boost taken again once its pause is over";
    EXPECT_LT(MinutesWithBoosts(), 30) << "a boost's video waits out the pause after its run";
    EXPECT_LT(When("Map0 tower 2"), 10 * 60.0);
    When("Map1 unlocked");
    EXPECT_GE(end.Cities(), 2);
    EXPECT_GT(player->Shown("UISuperPanelPanel"), 0) << "super planes tapped";
    EXPECT_GT(player->Shown("UIMonsterBonusPanel"), 0) << "monsters shot down";
    EXPECT_GT(player->Shown("UISpeedUpBuffPanel"), 0) << "speed and carnival offers taken";
    EXPECT_EQ(end.resets, 0) << "it is not the prestige player";
    std::cout << "ads player's hour: " << player->videos() << " videos, " << player->Shown("UISuperPanelPanel") << " super planes, "
              << player->Shown("UIMonsterBonusPanel") << " monsters, " << player->Shown("UISpeedUpBuffPanel") << " offers\n";
    ExpectNeverStuck();
}

TEST_F(PlayersTest, ThePrestigePlayerResetsOnceTheOfferIsWorthIt) {
    Begin("prestige");
    game->Play(100 * 60);
    const double thirdTower = When("Map0 tower 3"), reset = When("reset 1");
    // The invest button shows from the third tower on; the smaller offers before were turned down.
    EXPECT_GT(reset, thirdTower + 10 * 60);
    EXPECT_GE(GameDataUtils::_userData.resetProfitMutil, PrestigePlayer::kWorthRatio * 100.0f);
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 1);
    EXPECT_EQ(player->videos(), 1) << "the reset's own video and no other";
    EXPECT_GE(GameSnapshot::Take().level, 5) << "the game went on after the reset";
    // The lifetime earnings survive the reset: the minutes' earnings add up to them, the reset's minute included.
    BigInteger sum = 0;
    for (const MinuteRow& r : game->rows()) sum += r.earned;
    EXPECT_EQ(sum.ToString(), GameDataUtils::_userData.timeLifeEarnMoney.ToString());
    ExpectNeverStuck();
}

}  // namespace
