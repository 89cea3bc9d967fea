// Showing and hiding a panel, and the end of its closing animation.
#include "ui/framework/BaseView.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/render/Animation.h"

namespace CommonWorkFlow::UIBase {

// Shows and hides a panel in one of two ways, chosen by rectTransformType: its object is switched
// on and off, or its rectangle is moved between the origin and a parking place. The end of a
// closing animation arrives by name in OnAnimationEvent and leads to OnAnimationEnd, which hides
// the panel through the virtual OnExit.
engine::RectTransform* BaseView::Rect() {
    if (!rect) rect = rectTransform();
    return rect;
}

void BaseView::Configure(const engine::Settings& s) { ConfigureView(s); }

void BaseView::ConfigureView(const engine::Settings& s) {
    const std::string type = engine::ReadString(s, "rectTransformType", "ACTIVE");
    // The comparison is exact: a missing setting or a value other than "MOVING" gives ACTIVE.
    rectTransformType = type == "MOVING" ? RectTransformType::MOVING : RectTransformType::ACTIVE;
}

void BaseView::OnEnter() {
    if (rectTransformType == RectTransformType::ACTIVE) {
        gameObject()->SetActive(true);
    } else if (auto* r = Rect()) {
        r->anchoredPosition = {0.0f, 0.0f};
    }
}

void BaseView::OnExit() {
    // The name test below matches a part of the name, so "UIMainPanel" stays active too. It covers
    // ACTIVE panels alone; a MOVING one is parked whatever its name.
    if (rectTransformType == RectTransformType::ACTIVE) {
        // The main screen is never switched off this way.
        if (gameObject()->name.find("UIMain") == std::string::npos) gameObject()->SetActive(false);
    } else if (auto* r = Rect()) {
        r->anchoredPosition = {kOffScreen, kOffScreen};
    }
}

void BaseView::OnAnimationEnd() {
    // The callback runs before OnExit, so it still finds the panel as the animation left it.
    if (_onAnimEnd) _onAnimEnd();
    OnExit();
    const auto found = gameObject()->GetComponentsInChildren<engine::Animation>(true);
    if (m_AllAnim.empty() || m_AllAnim.size() != found.size()) m_AllAnim = found;
    if (m_AllAnim.empty()) return;
    // Starts at 1 to leave the panel's own animation alone and stop those of its children.
    for (std::size_t i = 1; i < m_AllAnim.size(); ++i) m_AllAnim[i]->Stop();
}

void BaseView::OnAnimationEvent(const std::string& function) {
    if (function == "OnAnimationEnd") OnAnimationEnd();
}

void BaseView::DestroySelf() { engine::GameObject::Destroy(gameObject()); }

}  // namespace CommonWorkFlow::UIBase
