// The look of a scripted player: what is on top, and the plain answers to it.
#include "sim/ScriptedPlayer.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/framework/BaseView.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/EUAgreement.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/panels/UIMonsterBonusPanel.h"

using CommonWorkFlow::UIBase::BaseView;
using CommonWorkFlow::UIBase::WindowSwitch;

namespace {

constexpr const char* kMainScreen = "UIMain_Airport";

// The match is a case-sensitive substring test, so "Close" also finds "CloseButton". The button
// must not be null.
bool NameHas(const engine::Button* b, const char* part) { return b->gameObject()->name.find(part) != std::string::npos; }

}  // namespace

ScriptedPlayer::ScriptedPlayer(std::string name) : name_(std::move(name)) {}

GameController* ScriptedPlayer::Game() { return GameController::_instance; }

// Gives nullptr while there is no window switch, while the panel is not registered or has no view
// yet, and when the view is of another type.
UIMain_Airport* ScriptedPlayer::MainScreen() {
    WindowSwitch* ws = WindowSwitch::instance;
    if (!ws) return nullptr;
    auto it = ws->PanelDic().find(kMainScreen);
    return it == ws->PanelDic().end() || !it->second ? nullptr : dynamic_cast<UIMain_Airport*>(it->second->t);
}

bool ScriptedPlayer::VideoOnScreen() { return engine::GameObject::FindRoot("AdOverlay") != nullptr; }

int ScriptedPlayer::PlaySeconds() { return Game() ? Game()->CurrentTime() : 0; }

// Looks fall on every sixth frame and are skipped while a gesture runs, so a tap or drag is not
// cut short by a new decision. The look comes before the hands' step, so a gesture begun in it
// gets its first step in the same frame.
void ScriptedPlayer::BeforeFrame() {
    ++frames_;
    if (!hands_.Busy() && frames_ % kLookFrames == 0) Look();
    hands_.BeforeFrame();
}

void ScriptedPlayer::Look() {
    // OnLook runs before the checks below, so an override may be called with no game, with no
    // panel or under a video.
    if (OnLook()) return;
    WindowSwitch* ws = WindowSwitch::instance;
    if (!Game() || !ws || !ws->CurPanel() || VideoOnScreen()) return;
    const WindowSwitch::PanelInfoPtr top = ws->CurPanel();
    // Only a change of the top panel between two looks is counted: A, A, B, A gives A two and B
    // one. A panel that opens and closes between looks is missed.
    if (top->name != lastTop_) {
        lastTop_ = top->name;
        ++shown_[top->name];
    }
    if (top->name == kMainScreen) {
        stuckPanel_.clear();
        if (auto* screen = dynamic_cast<UIMain_Airport*>(top->t)) OnMainScreen(*screen);
        return;
    }
    // A panel without a view yet is left for a later look, and the stuck record stays as it was.
    if (!top->t) return;
    if (OnPanel(top->name, *top->t)) {
        stuckPanel_.clear();
        return;
    }
    // A panel that offers nothing to press for long means the player cannot go on.
    if (stuckPanel_ != top->name) {
        // The first look that does nothing starts the clock for this panel. With a start at second
        // 300, the error is logged at the first such look from second 420 on, and stuckLogged_
        // keeps it to one message until the record is started again.
        stuckPanel_ = top->name;
        stuckSince_ = PlaySeconds();
        stuckLogged_ = false;
    } else if (!stuckLogged_ && PlaySeconds() - stuckSince_ >= kStuckSeconds) {
        stuckLogged_ = true;
        engine::Log::Error("the " + name_ + " player finds nothing to press on the panel " + top->name);
    }
}

int ScriptedPlayer::Shown(const std::string& panel) const {
    auto it = shown_.find(panel);
    return it == shown_.end() ? 0 : it->second;
}

void ScriptedPlayer::OnMainScreen(UIMain_Airport& screen) { Press(screen.levelUpButton); }

// True also means "nothing to do but wait": the loading panel returns it so that Look does not
// start the stuck clock. In the pairs below, the second button is tried only when the first could
// not be pressed.
bool ScriptedPlayer::OnPanel(const std::string& name, BaseView& view) {
    if (name == "UILoadingAdsPanel") return true;  // it goes by itself
    if (auto* monster = dynamic_cast<UIMonsterBonusPanel*>(&view)) return Press(monster->sureButton);
    // The consent is given (its close button only turns to the page that leaves the game).
    if (auto* consent = dynamic_cast<EUAgreement*>(&view)) return Press(consent->m_AgreeBut) || Press(consent->m_ContinueBut);
    if (auto* rating = dynamic_cast<UIEvaluatePanel*>(&view)) return Press(rating->nextTimeButton) || Press(rating->CloseButton);
    return PressAnyClose(view);
}

bool ScriptedPlayer::Press(engine::Button* button) {
    if (!PlayerHands::Press(button)) return false;
    ++presses_;
    return true;
}

// Goes through the virtual Press, so an override there applies to videos too. A video that was
// asked for counts in both presses_ and videos_.
bool ScriptedPlayer::PressVideo(engine::Button* button) {
    if (!Press(button)) return false;
    ++videos_;
    return true;
}

bool ScriptedPlayer::PressAnyClose(BaseView& view) {
    // All "Close" buttons are tried before the first "NoButton", and the search ends at the first
    // press that succeeds, so one call presses at most one button.
    const auto buttons = view.gameObject()->GetComponentsInChildren<engine::Button>(false);
    // A warning over the panel answers with its "no" button, the panel with its close button.
    for (const char* part : {"Close", "NoButton"})
        for (engine::Button* b : buttons)
            if (NameHas(b, part) && Press(b)) return true;
    return false;
}
