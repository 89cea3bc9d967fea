// The notice: a dark strip with one wrapped line of text, switched off after a few seconds.
#include "ui/widgets/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/framework/PanelManager.h"

// Builds the notice strip under the panel manager's object and lets the component added to it time
// its own end. A raised flag, set earlier, is used up by the first call that finds a manager.
engine::GameObject* SaveNotice::ShowRaised() {
    if (!raised_) return nullptr;
    auto* pm = CommonWorkFlow::UIBase::PanelManager::instance();
    if (!pm) return nullptr;
    // Cleared after the manager check, so a call made too early leaves the notice pending for a
    // later one.
    raised_ = false;
    engine::GameObject* strip = engine::GameObject::Create("SaveNotice", pm->gameObject()->transform(), true);
    engine::RectTransform* rt = strip->rectTransform();
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->anchoredPosition = {0.0f, -110.0f};  // its top 20 below the screen's
    // With side anchors at 0 and 1 the width is the parent's minus 40: 1080 gives 1040. The label
    // inside it is again 40 narrower and 20 lower, so 1000 by 160.
    rt->sizeDelta = {-40.0f, 180.0f};
    auto* back = strip->AddComponent<engine::Image>();
    back->color = {0.1f, 0.1f, 0.12f, 0.85f};
    back->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Text", strip->transform(), true);
    engine::RectTransform* lt = label->rectTransform();
    lt->anchorMin = {0.0f, 0.0f};
    lt->anchorMax = {1.0f, 1.0f};
    lt->sizeDelta = {-40.0f, -20.0f};
    auto* text = label->AddComponent<engine::Text>();
    text->text = GameDataUtils::GetUnitLanguageStr(kTextKey);
    text->fontSize = 40;
    text->color = {1.0f, 0.93f, 0.6f, 1.0f};
    text->raycastTarget = false;
    strip->AddComponent<SaveNotice>();
    engine::Log::Info("notice shown to the player: " + text->text);
    return strip;
}

void SaveNotice::Update() {
    // Unscaled time, so the notice also runs out while the game is paused.
    shownFor += engine::Time::unscaledDeltaTime();
    if (shownFor >= kShownSeconds) gameObject()->SetActive(false);
}
