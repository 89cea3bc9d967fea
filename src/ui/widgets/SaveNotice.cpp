// The notice: a dark strip with a few wrapped lines of text, switched off after a few seconds.
#include "ui/widgets/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/framework/PanelManager.h"

// Keeps at most one pending notice in static strings until ShowRaised can draw it. Raise
// overwrites the pending key and argument; ShowRaised builds the strip under the panel manager's
// object and clears the key; Update then times that strip. Without a panel manager the key is
// kept, so a later call can still show the notice.
void SaveNotice::Raise(std::string textKey, std::string argument) {
    raisedKey_ = std::move(textKey);
    raisedArgument_ = std::move(argument);
}

std::string SaveNotice::Text(const std::string& textKey, const std::string& argument) {
    std::string text = GameDataUtils::GetUnitLanguageStr(textKey);
    // Replaces the first placeholder only, 3 being its length; a text without one ignores the
    // argument.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

engine::GameObject* SaveNotice::ShowRaised() {
    if (raisedKey_.empty()) return nullptr;
    auto* pm = CommonWorkFlow::UIBase::PanelManager::instance();
    if (!pm) return nullptr;
    // One notice at a time: the newer news replaces what is still on screen.
    for (int i = pm->gameObject()->transform()->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = pm->gameObject()->transform()->GetChild(i)->gameObject();
        if (child->name == "SaveNotice") engine::GameObject::Destroy(child);
    }
    const std::string shown = Text(raisedKey_, raisedArgument_);
    // Cleared after the text is built from it, so the next call shows nothing unless Raise ran
    // again.
    raisedKey_.clear();
    engine::GameObject* strip = engine::GameObject::Create("SaveNotice", pm->gameObject()->transform(), true);
    engine::RectTransform* rt = strip->rectTransform();
    rt->anchorMin = {0.0f, 1.0f};
    rt->anchorMax = {1.0f, 1.0f};
    // With kHeight at 300 this gives -170.
    rt->anchoredPosition = {0.0f, -20.0f - kHeight / 2.0f};  // its top 20 below the screen's
    // The anchors span the full width, so -40 makes the strip 40 units narrower than its parent.
    rt->sizeDelta = {-40.0f, kHeight};
    auto* back = strip->AddComponent<engine::Image>();
    back->color = {0.1f, 0.1f, 0.12f, 0.85f};
    // Lets presses pass through to what lies beneath.
    back->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Text", strip->transform(), true);
    engine::RectTransform* lt = label->rectTransform();
    lt->anchorMin = {0.0f, 0.0f};
    lt->anchorMax = {1.0f, 1.0f};
    lt->sizeDelta = {-40.0f, -20.0f};
    auto* text = label->AddComponent<engine::Text>();
    text->text = shown;
    // Drawn as large as fits: the longer notices name a file.
    text->fontSize = 34;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = 34;
    text->color = {1.0f, 0.93f, 0.6f, 1.0f};
    text->raycastTarget = false;
    strip->AddComponent<SaveNotice>();
    engine::Log::Info("notice shown to the player: " + text->text);
    return strip;
}

void SaveNotice::Update() {
    // Unscaled time, so a time scale of 0 does not hold the notice on screen.
    shownFor += engine::Time::unscaledDeltaTime();
    if (shownFor >= kShownSeconds) gameObject()->SetActive(false);
}
