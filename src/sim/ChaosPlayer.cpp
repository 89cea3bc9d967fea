// The random player's choices, its log, and its proof that the game can still be played.
#include "sim/ChaosPlayer.h"

#include <algorithm>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInput.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/panels/CenterInfo_Airport.h"
#include "platform/native/AdOverlay.h"
#include "sim/ChaosWatch.h"
#include "sim/MilestoneTracker.h"
#include "state/GameDataUtils.h"
#include "ui/framework/BaseView.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/CameraController.h"
#include "world/PlaneController.h"

using CommonWorkFlow::UIBase::BaseView;
using CommonWorkFlow::UIBase::WindowSwitch;

namespace {

// Plays the game with random presses, taps, drags, focus losses and exits, and at intervals proves
// that it still answers. OnLook decides first on each look; when it returns false, the look is
// left to OnMainScreen or OnPanel for a random action. A proof is a state machine in step_, moved
// on by Prove over many looks: back to the main screen, a tower tap that must open the plane
// panel, then a drag that must move the camera. Faults go to watch_, which may be null, and the
// deadlines are measured with Now().
constexpr const char* kMainScreen = "UIMain_Airport";
constexpr const char* kPlanePanel = "UIIncreasePlane_Platform";

/// Chances per look (a look every 0.1 s): an action, a focus loss (about every five minutes), the
/// game closed (about every ten).
constexpr float kAct = 0.3f, kFocusLoss = 1.0f / 3000.0f, kLeave = 1.0f / 6000.0f;
/// The chance that a video's end is followed at once by a press of a video button.
constexpr float kImpatient = 0.4f;
/// Game seconds between two proofs.
constexpr float kProofGapMin = 60.0f, kProofGapMax = 240.0f;
/// Game seconds a tower tap and a drag are given to answer.
constexpr double kMapAnswerSeconds = 10.0;

/// The button's place in words: its panel (or canvas) and the path below it.
std::string Describe(const engine::Button& button) {
    // Names are put in front while climbing, and the object with the BaseView is still included
    // before the loop stops: a button "Close" in "Box" under panel "P" gives "P/Box/Close".
    std::string path;
    for (const engine::Transform* t = button.transform(); t; t = t->parent()) {
        const engine::GameObject* o = t->gameObject();
        path = path.empty() ? o->name : o->name + "/" + path;
        if (o->GetComponent<BaseView>() || !t->parent()) break;
    }
    return path;
}

// Looked up by name on each call and not kept, since the overlay object may come and go; callers
// must expect null.
AdOverlay* Overlay() {
    engine::GameObject* o = engine::GameObject::FindRoot("AdOverlay");
    return o ? o->GetComponent<AdOverlay>() : nullptr;
}

/// The open towers of the city on screen.
std::vector<int> OpenTowers() {
    std::vector<int> open;
    const GameCityData& here = GameDataUtils::_currentGameCityData;
    if (!here.UnLock || !here.StationInfoList) return open;
    // The indices are zero-based and stop at 2, the same range TapSomething draws from;
    // BringIntoColumn and TowerSight use them to index the icon sprites.
    for (std::size_t k = 0; k < here.StationInfoList->size() && k < 3; ++k)
        if ((*here.StationInfoList)[k].isUnLock) open.push_back(static_cast<int>(k));
    return open;
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// Without a main camera this gives a default vector, so two such readings compare as equal and
// count as no movement.
engine::Vector3 CameraPosition() {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->transform()->position() : engine::Vector3{};
}

}  // namespace

// The recorder captures this, so the object must stay where it was built for as long as hands_ may
// report gestures.
ChaosPlayer::ChaosPlayer() : AdsPlayer("chaos") {
    hands_.SetRecorder([this](const std::string& what) { Record(what); });
}

void ChaosPlayer::Watch(ChaosWatch* watch, std::function<double()> clock) {
    watch_ = watch;
    clock_ = std::move(clock);
}

// Falls back to PlaySeconds when Watch supplied no clock. Stored times are compared with later
// readings, so the clock must not jump back between them.
double ChaosPlayer::Now() const { return clock_ ? clock_() : PlaySeconds(); }

// Draws from the engine's shared random generator: adding, removing or reordering a draw changes
// everything that follows for a given seed.
bool ChaosPlayer::Chance(float p) { return engine::Random::value() < p; }

// Keeps only the newest kRemembered actions; the oldest drop off the front.
void ChaosPlayer::Record(const std::string& what) {
    actions_.push_back(MilestoneTracker::Clock(Now()) + "  " + what);
    while (actions_.size() > kRemembered) actions_.pop_front();
}

// Clears what belonged to the previous start: a gesture under way, a drag awaiting its check, the
// chosen exit, the lost focus and a half-done proof. The counters and the action log stay, so they
// span restarts.
void ChaosPlayer::Started() {
    hands_.Cancel();
    dragPanel_.clear();
    leave_ = Leave::None;
    focused_ = true;
    step_ = Step::Off;
    videoSeen_ = false;
    // Half the starts are proven at once: a fault may come with the start itself.
    nextProof_ = Now() + (Chance(0.5f) ? 5.0 : engine::Random::Range(kProofGapMin, kProofGapMax));
}

// The order of the checks is a priority. Returning true uses up the look, while false lets the
// screen or panel handler act.
bool ChaosPlayer::OnLook() {
    // Once a fault is found or an exit is chosen, nothing more is done or recorded, so the log
    // ends with the actions that led there.
    if ((watch_ && watch_->failure()) || leave_ != Leave::None) return true;
    const double now = Now();
    // Runs before the branches below, so the camera's rest time stays current while the window is
    // unfocused or a proof is under way.
    WatchCamera(now);
    if (!focused_) {
        // Away from the window the player does nothing; the game goes on.
        if (now < focusBack_) return true;
        focused_ = true;
        Record("the window gets the focus back");
        engine::Application::SetFocused(true);
        return true;
    }
    // A running proof shuts out focus losses, exits and random play, so its outcome does not hang
    // on a chance action in between.
    if (step_ != Step::Off) {
        Prove();
        return true;
    }
    if (now >= nextProof_) {
        StartProof();
        return true;
    }
    if (Chance(kFocusLoss)) {
        focused_ = false;
        ++focusLosses_;
        // Half the absences last up to 30 s and half up to five minutes, so both a brief switch
        // and a long pause occur.
        focusBack_ = now + (Chance(0.5f) ? engine::Random::Range(1.0f, 30.0f) : engine::Random::Range(30.0f, 300.0f));
        Record("the window loses the focus for " + std::to_string(static_cast<int>(focusBack_ - now)) + " s");
        engine::Application::SetFocused(false);
        return true;
    }
    if (Chance(kLeave)) {
        // This only announces the exit. Later looks stop at the first check until Started clears
        // leave_.
        leave_ = Chance(0.5f) ? Leave::Kill : Leave::Quit;
        const float r = engine::Random::value();
        // The time away has three bands: 30% up to 10 s, 30% up to two minutes and the rest up to
        // twenty. With r = 0.45 it falls in the second.
        away_ = r < 0.3f ? engine::Random::Range(0.0f, 10.0f) : r < 0.6f ? engine::Random::Range(10.0f, 120.0f) : engine::Random::Range(120.0f, 1200.0f);
        Record(std::string(leave_ == Leave::Kill ? "the game is killed" : "the player quits the game") + ", to start again " +
               std::to_string(static_cast<int>(away_)) + " s later");
        return true;
    }
    if (VideoOnScreen()) {
        OnVideo();
        return true;
    }
    // The first look without a video after one was seen. Clearing the flag makes the impatience
    // draw happen once per video.
    if (videoSeen_) {
        videoSeen_ = false;
        // An impatient player asks for the next video at once, before the next one is loaded.
        if (Chance(kImpatient)) impatientUntil_ = now + 1.0;
    }
    // Tried again on each look within the one-second window until a press succeeds, then the
    // window is closed.
    if (now < impatientUntil_ && PressVideoButton()) {
        impatientUntil_ = 0.0;
        return true;
    }
    // With kAct at 0.3, about seven of ten looks that get this far pass without an action.
    return !Chance(kAct);
}

void ChaosPlayer::OnVideo() {
    const double now = Now();
    if (!videoSeen_) {
        videoSeen_ = true;
        ++videosSeen_;
        // Decided once per video: half are to be closed within six seconds, and -1 means the video
        // is watched to its end.
        videoCloseAt_ = Chance(0.5f) ? now + engine::Random::Range(0.0f, 6.0f) : -1.0;
    }
    AdOverlay* overlay = Overlay();
    if (videoCloseAt_ < 0.0 || now < videoCloseAt_ || !overlay) return;
    // If the close button cannot be pressed yet, videoCloseAt_ stays in the past and the next look
    // tries again. After a press it becomes -1, so a video still on screen is not counted as
    // closed twice.
    if (Press(overlay->closeButton())) {
        ++videosClosed_;
        videoCloseAt_ = -1.0;
    }
}

void ChaosPlayer::OnMainScreen(UIMain_Airport& screen) {
    // One draw is split by cumulative bounds: r = 0.5 lies between 0.4 and 0.65 and presses any
    // button. Changing one share means moving the bounds after it.
    const float r = engine::Random::value();
    if (r < 0.2f) AdsPlayer::OnMainScreen(screen);
    else if (r < 0.4f) GreedyPlayer::OnMainScreen(screen);
    else if (r < 0.65f) PressAnything();
    else if (r < 0.8f) TapAnywhere();
    else if (r < 0.9f) TapSomething();
    else DragAnywhere();
}

// Reports the panel as handled whatever came of the action, so a press that found no button simply
// waits for another look.
bool ChaosPlayer::OnPanel(const std::string& name, BaseView& view) {
    const float r = engine::Random::value();
    if (r < 0.5f) PressAnything();
    else if (r < 0.8f) AdsPlayer::OnPanel(name, view);
    else if (r < 0.9f) TapAnywhere();
    else DragOverPanel(name);
    return true;
}

void ChaosPlayer::WatchCamera(double now) {
    const engine::Vector3 at = CameraPosition();
    // Only x and y count. Any change since the last look restarts the rest time that DragOverPanel
    // asks for.
    if (at.x != lastCamera_.x || at.y != lastCamera_.y) cameraStillSince_ = now;
    lastCamera_ = at;
    if (dragPanel_.empty()) return;
    // The drag is over (a look comes only between gestures): the map under a panel stays put.
    WindowSwitch* ws = WindowSwitch::instance;
    // If another panel is on top by now, the drag's effect can no longer be judged, so no fault is
    // raised.
    const bool stillOnTop = ws && ws->CurPanel() && ws->CurPanel()->name == dragPanel_;
    if (stillOnTop && (at.x != dragCameraAt_.x || at.y != dragCameraAt_.y) && watch_)
        watch_->Fail("a drag over the " + dragPanel_ + " moved the map under it (" + MapFlags() + ")");
    // Cleared whether or not the check could be made, so each drag is judged once.
    dragPanel_.clear();
}

void ChaosPlayer::DragOverPanel(const std::string& name) {
    GameController* gc = Game();
    const CameraController* cam = gc ? gc->_cameraController : nullptr;
    // Only a camera at rest for a second tells a drag's move from one going on by itself.
    if (!cam || cam->isMoveing || Now() - cameraStillSince_ < 1.0) return;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 from{engine::Random::Range(0.0f, w - 1.0f), engine::Random::Range(0.0f, h - 1.0f)};
    const float dx = engine::Random::Range(-0.01f, 0.01f) * w, dy = engine::Random::Range(-0.02f, 0.02f) * h;
    // The panel and the camera position are noted before the gesture starts; WatchCamera compares
    // against them on the next look.
    dragPanel_ = name;
    dragCameraAt_ = CameraPosition();
    hands_.Drag(from, {dx, dy}, engine::Random::Range(5, 40), nullptr);
}

bool ChaosPlayer::Press(engine::Button* button) {
    // Tested first, so a button that cannot be pressed leaves no entry in the log and no call to
    // the watch.
    if (!PlayerHands::CanPress(button)) return false;
    // Described before the press, because the press may close the panel and destroy the button.
    const std::string what = Describe(*button);
    Record("press " + what);
    if (watch_) watch_->BeforePress();
    const bool pressed = AdsPlayer::Press(button);
    // Called even when the press returns false, so each BeforePress has its AfterPress.
    if (watch_) watch_->AfterPress(what);
    return pressed;
}

// Collects the pressable buttons under all root canvases. A name filter matches any part of the
// object's name, case-sensitively, and null takes them all. The pointers are for use at once,
// since a press may destroy the objects behind them.
std::vector<engine::Button*> ChaosPlayer::Reachable(const char* named) {
    std::vector<engine::Button*> reachable;
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases())
        for (engine::Button* b : canvas->gameObject()->GetComponentsInChildren<engine::Button>(false))
            if ((!named || b->gameObject()->name.find(named) != std::string::npos) && PlayerHands::CanPress(b)) reachable.push_back(b);
    return reachable;
}

bool ChaosPlayer::PressVideoButton() {
    const std::vector<engine::Button*> reachable = Reachable("ADS");
    if (reachable.empty()) return false;
    // The integer Range leaves out its upper bound: three buttons give index 0, 1 or 2. The empty
    // check above rules out a draw from nothing.
    return PressVideo(reachable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(reachable.size())))]);
}

bool ChaosPlayer::PressAnything() {
    const std::vector<engine::Button*> reachable = Reachable(nullptr);
    if (reachable.empty()) return false;
    return Press(reachable[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(reachable.size())))]);
}

void ChaosPlayer::TapAnywhere() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float x = engine::Random::Range(0.0f, w - 1.0f);
    const auto band = PlayerHands::MapBand(w * 0.5f);
    // When the map band exists, half the taps fall inside it; the others, and all taps without a
    // band, use the full screen height.
    const float y = band && Chance(0.5f) ? engine::Random::Range(band->first, band->second) : engine::Random::Range(0.0f, h - 1.0f);
    hands_.Tap({x, y});
}

// Starts within the map band, at any x, and returns false without a gesture when there is no band.
bool ChaosPlayer::DragAnywhere() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const auto band = PlayerHands::MapBand(w * 0.5f);
    if (!band) return false;
    const engine::Vector2 from{engine::Random::Range(0.0f, w - 1.0f), engine::Random::Range(band->first, band->second)};
    const float dx = engine::Random::Range(-0.01f, 0.01f) * w, dy = engine::Random::Range(-0.02f, 0.02f) * h;
    hands_.Drag(from, {dx, dy}, engine::Random::Range(5, 40), nullptr);
    return true;
}

bool ChaosPlayer::TapSomething() {
    PlaneController* city = CityOnScreen();
    if (Chance(0.3f) || !city) return TapBonus();
    // The tower is drawn without asking whether it is open, unlike in the proof, so locked towers
    // get taps too.
    return TapTower(*city, engine::Random::Range(0, 3));
}

// Returns true only when a drag was started, which uses up the caller's look. False means the
// tower is already within reach or cannot be moved, and the caller goes on to its tap.
bool ChaosPlayer::BringIntoColumn(PlaneController* city, int tower) {
    CenterInfo_Airport* view = city ? city->GetComponent<CenterInfo_Airport>() : nullptr;
    engine::SpriteRenderer* icon = view ? view->iconSprite[static_cast<std::size_t>(tower)] : nullptr;
    const engine::Camera* cam = engine::Camera::main();
    if (!icon || !cam) return false;
    const float w = static_cast<float>(engine::Screen::width());
    const engine::Vector3 middle = icon->transform()->position();
    const float x = cam->WorldToScreenPoint(middle).x;
    // The drag starts only outside 20% to 80% of the width but runs until the tower is within 30%
    // to 70%, so a tower brought back does not sit right at the limit. On a 540-pixel screen, x =
    // 50 is below 108 and is dragged right until x lies between 162 and 378.
    if (x > w * 0.2f && x < w * 0.8f) return false;
    const auto band = PlayerHands::MapBand(w * 0.5f);
    if (!band) return false;
    // The finger moves the way the tower should go.
    const float direction = x < w * 0.5f ? 1.0f : -1.0f;
    const float y = (band->first + band->second) * 0.5f;
    // The finger starts near the edge it moves away from: 85 steps of 1% from 5% of the width end
    // at 90%, still on the screen. The lambda holds the tower's world position by value and asks
    // the current camera, so it does not depend on the sprite living on.
    hands_.Drag({direction > 0.0f ? w * 0.05f : w * 0.95f, y}, {direction * w * 0.01f, 0.0f}, 85, [middle, w] {
        const engine::Camera* c = engine::Camera::main();
        const float at = c ? c->WorldToScreenPoint(middle).x : 0.0f;
        return at > w * 0.3f && at < w * 0.7f;
    });
    return true;
}

// Words for a failure message: whether the tower is on the screen, whether a canvas element covers
// it and what a tap there would pick. A missing city reads as a missing sprite.
std::string ChaosPlayer::TowerSight(PlaneController* city, int tower) {
    CenterInfo_Airport* view = city ? city->GetComponent<CenterInfo_Airport>() : nullptr;
    engine::SpriteRenderer* icon = view ? view->iconSprite[static_cast<std::size_t>(tower)] : nullptr;
    if (!icon) return "the tower has no sprite";
    const auto at = PlayerHands::ScreenOf(icon->transform()->position());
    if (!at) return "the tower is off the screen";
    const engine::GameObject* over = engine::CanvasInput::RaycastTop(*at);
    const engine::GameObject* picked = PlayerHands::PickedAt(*at);
    return "the tower shows at " + std::to_string(static_cast<int>(at->x)) + "," + std::to_string(static_cast<int>(at->y)) +
           (over ? ", under the canvas element " + over->name : ", open to the finger") + (picked ? ", where a tap picks " + picked->name : ", where a tap picks nothing");
}

// Each object is checked for null, so a fault can be described even when parts of the scene are
// gone; a flag whose owner is missing reads "no".
std::string ChaosPlayer::MapFlags() {
    GameController* gc = Game();
    const CameraController* cam = gc ? gc->_cameraController : nullptr;
    WindowSwitch* ws = WindowSwitch::instance;
    std::string stack;
    if (ws) {
        for (const std::string& n : ws->Stack()) stack += n + " > ";
        stack += ws->CurPanel() ? ws->CurPanel()->name : "nothing";
    }
    return "stack " + stack + "; isInUIMain " + YesNo(GameDataUtils::isInUIMain) + ", isOpenPhysicPanel " +
           YesNo(gc && gc->isOpenPhysicPanel) + ", isOpenLoadingAdsPanel " + YesNo(gc && gc->isOpenLoadingAdsPanel) +
           ", camera gliding " + YesNo(cam && cam->isMoveing);
}

void ChaosPlayer::StartProof() {
    ++probes_;
    Record("proof: back to the main screen, a tower's plane panel, a drag");
    step_ = Step::BackToMain;
    stepSince_ = Now();
    tries_ = 0;
}

// nextProof_ is left in the past, so with no watch to stop play the next look starts a new proof.
void ChaosPlayer::ProofFails(const std::string& what) {
    if (watch_) watch_->Fail(what);
    step_ = Step::Off;
}

void ChaosPlayer::ProofDone() {
    step_ = Step::Off;
    // Counted from the end of the proof, so a slow one does not bring the next one closer.
    nextProof_ = Now() + engine::Random::Range(kProofGapMin, kProofGapMax);
}

// Does at most one step per look. TowerTap and TowerPanel share a handler because both wait for
// the same panel; they differ in whether a tap has been made.
void ChaosPlayer::Prove() {
    switch (step_) {
    case Step::BackToMain: ProveBackToMain(); break;
    case Step::TowerTap:
    case Step::TowerPanel: ProveTowerTap(); break;
    case Step::CameraDrag: ProveCameraDrag(); break;
    case Step::Off: break;
    }
}

void ChaosPlayer::ProveBackToMain() {
    const double now = Now();
    // The limit covers the whole way back, not each panel, and is tested before the video branch,
    // so a video that never closes fails the proof too.
    if (now - stepSince_ > kBackToMainSeconds) {
        ProofFails("for 30 game seconds the close button of the top panel, pressed again and again, did not lead back to the main screen (" +
                   MapFlags() + ")");
        return;
    }
    if (VideoOnScreen()) {
        if (AdOverlay* overlay = Overlay()) Press(overlay->closeButton());
        return;
    }
    WindowSwitch* ws = WindowSwitch::instance;
    const WindowSwitch::PanelInfoPtr top = ws ? ws->CurPanel() : nullptr;
    if (!top || !top->t) return;
    // The base version is called by its class name to get past this class's OnPanel, whose random
    // action might lead further away from the main screen.
    if (top->name != kMainScreen) {
        ScriptedPlayer::OnPanel(top->name, *top->t);  // the panel's plain button
        return;
    }
    // A tower to tap needs an open city on screen.
    const std::vector<int> open = OpenTowers();
    // With no open tower there is nothing to tap, so the proof ends here as done, without the drag
    // step.
    if (open.empty()) {
        ProofDone();
        return;
    }
    tower_ = open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
    step_ = Step::TowerTap;
    stepSince_ = now;
    tries_ = 0;
}

void ChaosPlayer::ProveTowerTap() {
    const double now = Now();
    WindowSwitch* ws = WindowSwitch::instance;
    const WindowSwitch::PanelInfoPtr top = ws ? ws->CurPanel() : nullptr;
    if (!top || !top->t) return;
    // Looked for before the time limit, so a panel that opens late still counts. If its close
    // button cannot be pressed yet, the step stays and the next look tries again.
    if (top->name == kPlanePanel) {
        auto* panel = dynamic_cast<UIIncreasePlane_Platform*>(top->t);
        if (panel && Press(panel->closeButton)) {
            step_ = Step::CameraDrag;
            stepSince_ = now;
            tries_ = 0;
        }
        return;
    }
    if (top->name != kMainScreen) {
        // Something came up meanwhile (an offer, a bonus): back to the main screen first.
        step_ = Step::BackToMain;
        stepSince_ = now;
        return;
    }
    PlaneController* city = CityOnScreen();
    // The ten seconds run from the start of the step and are not renewed by further taps or by a
    // drag that brings the tower into reach.
    if (now - stepSince_ > kMapAnswerSeconds) {
        ProofFails("a tap on the open tower " + std::to_string(tower_ + 1) + " of " + GameDataUtils::_currentGameCityData.currentCity +
                   " on the main screen opens no plane panel (" + TowerSight(city, tower_) + "; " + MapFlags() + ")");
        return;
    }
    // A tap is given a moment to open the panel before the next.
    if (!city || !MapTakesTaps() || (step_ == Step::TowerPanel && now - tappedAt_ < 1.0)) return;
    // A drag sideways may have taken the tower out of sight to the left or right: brought back first.
    if (BringIntoColumn(city, tower_)) return;
    // The step changes only if the tap was really made; otherwise the next look tries again
    // without the one-second wait.
    if (TapTower(*city, tower_)) {
        step_ = Step::TowerPanel;
        tappedAt_ = now;
    }
}

void ChaosPlayer::ProveCameraDrag() {
    const double now = Now();
    WindowSwitch* ws = WindowSwitch::instance;
    const WindowSwitch::PanelInfoPtr top = ws ? ws->CurPanel() : nullptr;
    if (!top || !top->t) return;
    // An interruption sends the proof back to its first step, so the tower tap is proven again
    // before the next drag.
    if (top->name != kMainScreen) {
        step_ = Step::BackToMain;
        stepSince_ = now;
        return;
    }
    // tries_ counts the drags begun. A look comes only after the gesture has ended, so the camera
    // can now be compared with the position noted before it.
    if (tries_ > 0) {
        const engine::Vector3 at = CameraPosition();
        if (at.x != cameraAt_.x || at.y != cameraAt_.y) {
            ProofDone();
            return;
        }
        if (tries_ >= 2) {
            ProofFails("a drag over the map on the main screen moves the camera neither up nor down (" + MapFlags() + ")");
            return;
        }
    }
    // Reached while no drag has been accepted, or after a first one that moved nothing; it keeps
    // the step from waiting forever.
    if (now - stepSince_ > kMapAnswerSeconds) {
        ProofFails("the map on the main screen takes no drag for " + std::to_string(static_cast<int>(kMapAnswerSeconds)) + " s (" + MapFlags() + ")");
        return;
    }
    // Taken anew before each drag, so the second is measured from where the first left the camera.
    cameraAt_ = CameraPosition();
    // The second drag goes the other way: the camera may stand at one edge of the city.
    if (tries_ == 0) dragDirection_ = Chance(0.5f) ? 1.0f : -1.0f;
    // The stop test is constantly false, so the drag runs its full length. tries_ grows only when
    // a drag began, so a refused one is tried again in the same direction or a newly drawn one.
    if (DragAcross(tries_ == 0 ? dragDirection_ : -dragDirection_, [] { return false; })) ++tries_;
}
