// A scripted player: looks at the screen every few frames, like a person with a reaction time, and
// acts only through what a player can reach (the panels' buttons, taps and drags on the map). It
// never writes the game state. The kinds differ in what they do on the main screen and with each
// panel; the base closes every panel with its plain button and levels up when the button shows.
#pragma once

#include <map>
#include <string>

#include "sim/PlayerHands.h"

namespace CommonWorkFlow::UIBase {
class BaseView;
}
namespace engine {
class Button;
}
class GameController;
class UIMain_Airport;

class ScriptedPlayer {
public:
    /// Frames between two looks: a player's reaction time (0.1 s).
    static constexpr int kLookFrames = 6;
    /// Seconds a panel may stay on top with nothing to press before the player says so in the log.
    static constexpr int kStuckSeconds = 120;

    explicit ScriptedPlayer(std::string name);
    virtual ~ScriptedPlayer() = default;

    const std::string& name() const { return name_; }
    /// Once before every frame: the gesture in progress goes on, or the player looks and acts.
    void BeforeFrame();

    long presses() const { return presses_; }
    long taps() const { return hands_.gestures(); }
    long videos() const { return videos_; }  ///< rewarded videos asked for
    /// How often the panel of that name came on top while the player looked.
    int Shown(const std::string& panel) const;

protected:
    /// Every look, before anything else; true when the player did what it wanted at this look (the
    /// base does nothing).
    virtual bool OnLook() { return false; }
    /// The main screen is on top: what the player does there. The base levels up.
    virtual void OnMainScreen(UIMain_Airport& screen);
    /// A panel other than the main screen is on top; false when the player did nothing with it.
    /// The base presses the panel's plain button (close, collect) and waits out a loading panel.
    virtual bool OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view);

    /// Presses a button when it can be reached; whether it was pressed.
    virtual bool Press(engine::Button* button);
    /// Presses a video button; counts the video when it was pressed.
    bool PressVideo(engine::Button* button);
    /// Presses the first reachable button of the panel whose object name holds "Close".
    bool PressAnyClose(CommonWorkFlow::UIBase::BaseView& view);

    static GameController* Game();
    /// The main screen, once the game shows it.
    static UIMain_Airport* MainScreen();
    /// A video plays over everything.
    static bool VideoOnScreen();
    /// Seconds of play since the game scene started (the game's own play clock).
    static int PlaySeconds();

    PlayerHands hands_;

private:
    void Look();

    std::string name_;
    long frames_ = 0;
    long presses_ = 0;
    long videos_ = 0;
    std::string lastTop_;                ///< the panel on top at the last look
    std::map<std::string, int> shown_;   ///< panel name to the times it came on top
    std::string stuckPanel_;  ///< the panel on top since `stuckSince_` with nothing done
    int stuckSince_ = 0;
    bool stuckLogged_ = false;
};
