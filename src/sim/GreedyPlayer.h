// The greedy player: levels up when the button shows, follows the new-player guide's finger, opens
// every tower and city as soon as its level allows, and otherwise buys the cheapest upgrade or plane
// it can afford in the city on screen. Reward panels are closed with their plain button.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <initializer_list>
#include <string>

#include "engine/Math.h"
#include "sim/ScriptedPlayer.h"
#include "state/BigInteger.h"

namespace engine {
class Transform;
}
class PlaneController;
class UIIncreasePlane_Platform;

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
    /// In a locked city whose level is reached: taps its lock. Drags up to the next city once its
    /// level is reached; with the city on screen complete, goes to the nearest open city that is not,
    /// and with every city complete back to the newest.
    bool ChangeCity(UIMain_Airport& screen);
    /// The cheapest affordable purchase on the main screen or at a tower.
    bool BuyCheapest(UIMain_Airport& screen);
    /// Taps a locked tower whose badge shows its level is reached.
    bool UnlockTower();
    /// On a tower's plane panel: buys the cheapest open plane type while it is no dearer than the
    /// cheapest affordable upgrade of the bottom bar, else closes the panel.
    bool BuyPlane(UIIncreasePlane_Platform& panel);

    /// Taps a map object: a point near its middle where the pick finds a collider whose name holds
    /// one of `picked`; whether such a tap was started.
    bool TapOn(const engine::Transform* target, std::initializer_list<std::string> picked);
    /// As TapOn, whether or not the map takes taps now.
    bool TapOnAnyway(const engine::Transform* target, std::initializer_list<std::string> picked);
    /// The city controller of the city on screen.
    static PlaneController* CityOnScreen();
    /// The map takes taps: the main screen has been on top for a moment and the camera rests.
    static bool MapTakesTaps();
    /// Drags the camera within the city until `target` shows between the bars; whether it started.
    bool Reveal(const engine::Transform* target);
    /// A drag over the open part of the map from one bar to the other (the finger down for
    /// `direction` -1, up for 1) until `done` holds; whether it started.
    bool DragAcross(float direction, std::function<bool()> done);
    /// Taps tower `tower` of the city on screen (showing it first when it is out of sight).
    bool TapTower(PlaneController& city, int tower);

private:
    /// The cheapest affordable bottom-bar step and its price; none when nothing is affordable.
    static std::pair<engine::Button*, BigInteger> CheapestTrack(UIMain_Airport& screen);

    /// Every track at its maximum and every plane bought in the city on screen, as far as seen.
    bool Complete(UIMain_Airport& screen) const;
    /// What the player remembers of the cities is void after an investment reset.
    void ForgetOnReset();

    /// The next plane price last read on each tower's panel, by city and tower; -1 once bought out.
    std::map<std::pair<std::string, int>, BigInteger> planePrices_;
    std::set<std::string> completed_;  ///< cities seen complete
    int resetsSeen_ = 0;
};
