// The random player: a careless player in a hostile world. At random it presses any button it can
// reach, taps and drags anywhere on the map, closes videos early or waits them out, loses and regains
// the focus, and asks for the game to be quit or killed and started again. Now and then, and after
// every start, it proves the game can still be played: pressing the top panel's close button again
// and again leads back to the main screen within 30 game seconds, where a tap on an open tower opens
// its plane panel and a drag moves the camera; and a drag over a panel leaves the map where it was.
// All its choices come from the game's random source.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "sim/AdsPlayer.h"

class ChaosWatch;

class ChaosPlayer : public AdsPlayer {
public:
    /// How the player leaves the game when it wants to.
    enum class Leave { None, Quit, Kill };

    /// Game seconds the top panel's close button is given to lead back to the main screen.
    static constexpr double kBackToMainSeconds = 30.0;
    /// Actions remembered for the report.
    static constexpr std::size_t kRemembered = 20;

    ChaosPlayer();

    /// The checks every action is followed by, and the game clock the log is stamped with.
    void Watch(ChaosWatch* watch, std::function<double()> clock);
    /// The player wants the game closed this way, and started again after `away()` seconds.
    Leave leaving() const { return leave_; }
    double away() const { return away_; }
    /// The game is starting (again): gestures and plans made on the last one are dropped.
    void Started();

    /// The next look begins a proof that the game can still be played.
    void ProveNow() { nextProof_ = 0.0; }
    /// A proof is under way.
    bool proving() const { return step_ != Step::Off; }

    /// A drag across the screen while the panel `name` is on top, when the camera is at rest (the
    /// map under a panel must not move).
    void DragOverPanel(const std::string& name);

    /// The last actions, oldest first, each with its game time.
    const std::deque<std::string>& lastActions() const { return actions_; }
    /// Writes an action into the log (actions of the world outside, a restart, are logged too).
    void Record(const std::string& what);

    long focusLosses() const { return focusLosses_; }
    long videosSeen() const { return videosSeen_; }  ///< videos on screen, rewarded and full-screen
    long videosClosed() const { return videosClosed_; }
    long probes() const { return probes_; }

protected:
    bool OnLook() override;
    void OnMainScreen(UIMain_Airport& screen) override;
    bool OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) override;
    bool Press(engine::Button* button) override;

private:
    /// The steps of a proof that the game can still be played.
    enum class Step { Off, BackToMain, TowerTap, TowerPanel, CameraDrag };

    double Now() const;
    static bool Chance(float p);
    /// A video plays: closed at the moment chosen when it began, or waited out.
    void OnVideo();
    /// The buttons it can reach on any canvas (those whose name holds `named`, when given).
    static std::vector<engine::Button*> Reachable(const char* named);
    /// Presses one of the buttons it can reach on any canvas, at random; whether one was pressed.
    bool PressAnything();
    /// Presses one of the video buttons it can reach, at random; whether one was pressed.
    bool PressVideoButton();
    /// Taps a random point of the screen, or of the open map.
    void TapAnywhere();
    /// A short drag up or down the open map, at random.
    bool DragAnywhere();
    /// Follows the camera; after a drag over a panel, a camera that moved while that panel stayed
    /// on top is a failure.
    void WatchCamera(double now);
    /// Taps one of the city's towers, the super plane or the monster.
    bool TapSomething();

    void StartProof();
    /// One look of the proof; it ends with a failure told to the watch, or with the next proof set.
    void Prove();
    void ProveBackToMain();
    void ProveTowerTap();
    void ProveCameraDrag();
    void ProofFails(const std::string& what);
    void ProofDone();
    /// Drags the tower back between the left and right of the screen when it is out of that
    /// column; whether a drag started.
    bool BringIntoColumn(PlaneController* city, int tower);
    /// Where the tower shows and what a tap there meets, in words.
    static std::string TowerSight(PlaneController* city, int tower);
    /// The game's flags that decide whether the map answers, in words.
    static std::string MapFlags();

    ChaosWatch* watch_ = nullptr;
    std::function<double()> clock_;
    std::deque<std::string> actions_;
    Leave leave_ = Leave::None;
    double away_ = 0.0;
    bool focused_ = true;
    double focusBack_ = 0.0;       ///< when the focus comes back
    double videoCloseAt_ = -1.0;   ///< when the video on screen is closed; < 0: waited out
    bool videoSeen_ = false;       ///< a video was on screen at the last look
    double impatientUntil_ = 0.0;  ///< until then a video button is pressed as soon as one shows
    double nextProof_ = 0.0;
    Step step_ = Step::Off;
    double stepSince_ = 0.0;       ///< when the proof's current step began
    int tries_ = 0;                ///< attempts within the current step
    int tower_ = -1;               ///< the tower the proof taps
    double tappedAt_ = 0.0;        ///< when the proof last tapped the tower
    engine::Vector3 cameraAt_{};   ///< the camera before the proof's drag
    float dragDirection_ = 1.0f;   ///< the proof's first drag: 1 up, -1 down
    engine::Vector3 lastCamera_{};   ///< the camera at the last look
    double cameraStillSince_ = 0.0;  ///< since when the camera has not moved
    std::string dragPanel_;          ///< the panel on top when the drag in progress began
    engine::Vector3 dragCameraAt_{}; ///< the camera then
    long focusLosses_ = 0;
    long videosSeen_ = 0;
    long videosClosed_ = 0;
    long probes_ = 0;
};
