// The rating panel: five stars; five lead to the store's review page, fewer to the suggestion form.
#pragma once

#include <array>

#include "ui/framework/BaseView.h"

namespace engine {
class Animation;
class Button;
class EventTrigger;
class GameObject;
class Text;
}  // namespace engine

class UIEvaluatePanel : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIEvaluatePanel")
public:
    /// Showings after which the panel is no longer offered (counts 0 to 3 pass).
    static constexpr int kMaxShowCount = 3;

    engine::GameObject* finger = nullptr;              ///< "Content/FingerCtrl", parked off screen
    engine::GameObject* evaluateInfoObj = nullptr;     ///< "Content/EvaluateInfo"
    engine::GameObject* sendSuggestInfoObj = nullptr;  ///< "Content/SendSuggestInfo"
    engine::GameObject* buttonParentObj = nullptr;     ///< "ButtonPanel" below the evaluate info
    std::array<engine::EventTrigger*, 5> _trigglersStarList{};  ///< the stars' touch areas
    std::array<engine::GameObject*, 5> starsImages{};           ///< the filled stars
    engine::Button* CloseButton = nullptr;
    engine::Button* nextTimeButton = nullptr;
    engine::Button* evaluateButton = nullptr;
    engine::Button* sendSuggestButton = nullptr;
    engine::Animation* nextTimeButtonAnimation = nullptr;
    engine::Animation* evaluateButtonAnimation = nullptr;
    engine::Animation* sendSuggestButtonAnimation = nullptr;
    engine::Text* nextTimeButtonText = nullptr;
    engine::Text* evaluateButtonText = nullptr;
    engine::Text* sendSuggestButtonText = nullptr;
    engine::Text* sendSuggestText = nullptr;  ///< the form's request, "SendSuggestInfo/Text"
    engine::Text* descriptText = nullptr;
    engine::Text* titleText = nullptr;
    int starLightingCount = 0;  ///< index of the highest lit star

    /// The show rules: not rated, not open, shown at most kMaxShowCount + 1 times, reviews allowed.
    static bool MayShow();

    void OnShow();
    void Awake() override;

    /// Star `i` (0-4) released.
    void OnStarReleased(int i);
    /// The five-star button's text key: the store's name on a phone, a plain "rate this game" on the desktop.
    static const char* FiveStarsButtonKey();
    void OnEvaluateButtonClick();
    void OnSendSuggestButtonClick();
    /// The close button and the next-time button.
    void OnCloseButtonClick();
    void OnNextTimeButtonClick();

private:
    /// Every way out: the panel closes and is no longer open; the counts are saved at once.
    void Close();
    void SetStarsTouchable(bool touchable);
    /// The question and the stars stand in the middle of the panel until a star is chosen, then go
    /// up to make room for the buttons below them.
    void PlaceEvaluateInfo(bool withButtons);
    static constexpr float kWaitingDrop = 160.0f;  ///< how much lower they stand while no star is chosen
    engine::Vector2 evaluateInfoTop_{};             ///< the template's place, with the buttons showing
};
