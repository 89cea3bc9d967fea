// The greedy player: levels up when the button shows, follows the new-player guide's finger, opens
// every tower and city as soon as its level allows, and otherwise buys the cheapest upgrade or plane
// it can afford in the city on screen. Reward panels are closed with their plain button.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "sim/ScriptedPlayer.h"
#include "state/BigInteger.h"

namespace engine {
class Transform;
}
class PlaneController;

class GreedyPlayer : public ScriptedPlayer {
public:
    GreedyPlayer() : GreedyPlayer("greedy") {}

protected:
    explicit GreedyPlayer(std::string name) : ScriptedPlayer(std::move(name)) {}

    void OnMainScreen(UIMain_Airport& screen) override;
    bool OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) override;

    /// What the player does for more income once the level-up is done; whether it did something.
    bool Progress(UIMain_Airport& screen);
    /// Taps or presses what the guide's finger points at, while the guide shows it.
    bool FollowGuide();
    /// In a locked city whose lock is lit: taps the lock. With an open city and the next one's level
    /// reached: drags up to the next city.
    bool OpenNextCity();
    /// The cheapest affordable purchase on the main screen or at a tower.
    bool BuyCheapest(UIMain_Airport& screen);

    /// Taps a map object: a point near its middle where the pick finds a collider named with
    /// `picked`; whether such a tap was started.
    bool TapOn(const engine::Transform* target, std::string_view picked);
    /// The city controller of the city on screen.
    static PlaneController* CityOnScreen();
    /// The map takes taps: the main screen has been on top for a moment and the camera rests.
    static bool MapTakesTaps();
};
