// The "ads" player: greedy, and it watches every video the game offers (boosts, the level-up and
// offline rewards, the super plane), takes every boost, taps every super plane and every monster
// until it falls. The videos play through the desktop native layer on the game's clock.
#pragma once

#include "sim/GreedyPlayer.h"

class AdsPlayer : public GreedyPlayer {
public:
    /// Seconds a reward panel is given for its video to become ready before its plain button is used.
    static constexpr int kVideoPatience = 10;

    AdsPlayer() : GreedyPlayer("ads") {}

protected:
    explicit AdsPlayer(std::string name) : GreedyPlayer(std::move(name)) {}

    void OnMainScreen(UIMain_Airport& screen) override;
    bool OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) override;

    /// The boost offers of the main screen; whether one was taken.
    bool TakeBoost(UIMain_Airport& screen);
    /// Taps the super plane or the monster when the city on screen shows one.
    bool TapBonus();
    /// The new-player guide still asks for its first taps and purchase: played as the greedy player.
    static bool Guided();

private:
    std::string waitingPanel_;  ///< the reward panel whose video is awaited since `waitingSince_`
    int waitingSince_ = 0;
};
