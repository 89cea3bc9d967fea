// Base of every panel: decides how the panel is shown and hidden, and the hook its closing animation
// calls when it ends.
#pragma once

#include <vector>

#include "common/Callback.h"
#include "engine/Component.h"
#include "ui/framework/RectTransformType.h"

namespace engine {
class Animation;
}

namespace CommonWorkFlow::UIBase {

class BaseView : public engine::Component {
    ENGINE_COMPONENT("BaseView")
public:
    /// Runs once when the closing animation ends (set by an animated close).
    CommonWorkFlow::Callback<>& OnAnimEnd() { return _onAnimEnd; }
    void SetOnAnimEnd(CommonWorkFlow::Callback<> cb) { _onAnimEnd = std::move(cb); }
    engine::RectTransform* Rect();
    /// Switched on/off (ACTIVE) or moved on/off screen (MOVING); a template setting.
    RectTransformType rectTransformType = RectTransformType::ACTIVE;

    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnAnimationEnd();
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnReInit() {}
    void DestroySelf();

    void Configure(const engine::Settings& s) override;
    void OnAnimationEvent(const std::string& function) override;

    /// Where a MOVING panel is parked while hidden.
    static constexpr float kOffScreen = 5000.0f;

protected:
    /// Reads the base settings; panels that override Configure call it first.
    void ConfigureView(const engine::Settings& s);

private:
    CommonWorkFlow::Callback<> _onAnimEnd;
    engine::RectTransform* rect = nullptr;
    std::vector<engine::Animation*> m_AllAnim;  ///< animations of the panel, its own first
};

}  // namespace CommonWorkFlow::UIBase
