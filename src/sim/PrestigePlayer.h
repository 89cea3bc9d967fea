// The "prestige" player: greedy, and it looks at the investment offer once a minute while the invest
// button shows, taking the reset (after its video) when the offered multiplier is at least
// `kWorthRatio` times the one it has.
#pragma once

#include "sim/GreedyPlayer.h"

class PrestigePlayer : public GreedyPlayer {
public:
    /// The offered multiplier over the current one from which a reset is taken.
    static constexpr float kWorthRatio = 2.0f;
    /// Seconds between two looks at the offer.
    static constexpr int kLookEvery = 60;

    PrestigePlayer() : GreedyPlayer("prestige") {}

protected:
    void OnMainScreen(UIMain_Airport& screen) override;
    bool OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) override;

private:
    int lastLook_ = -kLookEvery;
};
