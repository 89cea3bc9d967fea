// Overlay canvas of the desktop advertisements, built in code (it belongs to no panel template).
#include "platform/native/AdOverlay.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/native/DesktopNativeHost.h"
#include "state/GameDataUtils.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Builds the advertisement picture from plain scene objects and redraws it from a playback state
// it does not own. Create makes the root canvas, stores the host and runs Build, which keeps
// pointers to the parts that change; Show then only updates those parts. The host calls Show on
// each sync while a video plays. A press on the close button goes back to the host, and OnDestroy
// tells the host to forget the overlay.
GameObject* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* obj = GameObject::Create(name, parent, true);
    engine::RectTransform* rt = obj->rectTransform();
    // Both anchors share one point, so sizeDelta is the element's real size; elements that stretch
    // with their parent overwrite the anchors afterwards.
    rt->anchorMin = anchor;
    rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return obj;
}

// Without a sprite the image is a plain area of `color`. The image is returned so that callers can
// switch off its touches in the same statement.
engine::Image* AddImage(GameObject* obj, Color color, const char* sprite = nullptr) {
    auto* image = obj->AddComponent<engine::Image>();
    image->color = color;
    if (sprite) image->sprite = engine::Resources::LoadSprite(sprite);
    return image;
}

engine::Text* AddText(GameObject* obj, int fontSize, bool bold) {
    auto* text = obj->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->outline = true;
    // Labels take no touches, so the text lying over the close button does not get in the way of a
    // press.
    text->raycastTarget = false;
    return text;
}

/// A language text with "{0}" replaced by `value`.
std::string Localised(const char* key, int value) { return GameDataUtils::GetUnitLanguageFormat(key, std::to_string(value)); }

// Show runs every frame while the countdown text changes about once a second, so an unchanged text
// is not assigned again.
void SetText(engine::Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

}  // namespace

// The host keeps the returned pointer and destroys the object when the playback ends.
AdOverlay* AdOverlay::Create(DesktopNativeHost* host) {
    GameObject* root = GameObject::Create("AdOverlay", nullptr, true);
    root->DontDestroyOnLoad();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {kWidth, kHeight};
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->host_ = host;
    overlay->Build();
    return overlay;
}

void AdOverlay::Build() {
    engine::Transform* root = transform();
    // The shade catches every touch, so nothing of the game below can be pressed during the video.
    GameObject* shade = Element("Shade", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretched from corner to corner with a zero sizeDelta, the shade covers the whole canvas
    // whatever the screen's proportions.
    shade->rectTransform()->anchorMin = {0, 0};
    shade->rectTransform()->anchorMax = {1, 1};
    AddImage(shade, Color{0.04f, 0.09f, 0.16f, 0.94f});

    GameObject* video = Element("Video", root, {0.5f, 0.5f}, {0, 60}, {960, 1280});
    AddImage(video, Color{0.37f, 0.72f, 0.94f, 1.0f})->raycastTarget = false;
    GameObject* ground = Element("Ground", video->transform(), {0.5f, 0.0f}, {0, 160}, {960, 320});
    AddImage(ground, Color{0.42f, 0.75f, 0.36f, 1.0f})->raycastTarget = false;

    GameObject* plane = Element("Plane", video->transform(), {0.5f, 0.5f}, {-330, 60}, {300, 300});
    AddImage(plane, Color::White(), "TexturesOnLoad/UITextures/PlaneSpecial")->raycastTarget = false;
    // Kept for Show, which moves the plane; the position given above equals Show's result at
    // progress 0.
    plane_ = plane->rectTransform();

    title_ = AddText(Element("Title", video->transform(), {0.5f, 1.0f}, {0, -150}, {900, 200}), 120, true);

    GameObject* bar = Element("Progress", video->transform(), {0.5f, 0.0f}, {0, 70}, {820, 40});
    AddImage(bar, Color{1, 1, 1, 0.35f})->raycastTarget = false;
    GameObject* fill = Element("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The fill spans the whole bar and keeps that size; progress shows only through fillAmount,
    // from 0 to 1.
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {1, 1};
    fill_ = AddImage(fill, Color{1.0f, 0.79f, 0.16f, 1.0f});
    fill_->raycastTarget = false;
    fill_->type = engine::ImageType::Filled;
    fill_->fillMethod = engine::FillMethod::Horizontal;
    fill_->fillAmount = 0.0f;

    countdown_ = AddText(Element("Countdown", root, {0.5f, 0.5f}, {0, -700}, {1000, 120}), 64, true);

    GameObject* close = Element("Close", root, {1.0f, 1.0f}, {-190, -110}, {300, 120});
    AddImage(close, Color::White(), "TexturesOnLoad/UITextures/Btn_Grey");
    close_ = close->AddComponent<engine::Button>();
    // host_ is tested at the press, not here, because Detach may clear it while the button is
    // still on screen.
    close_->onClick.AddListener([this] {
        if (host_) host_->CloseClicked();
    });
    closeLabel_ = AddText(Element("Text", close->transform(), {0.5f, 0.5f}, {0, 0}, {280, 110}), 48, true);
}

void AdOverlay::Show(const AdStandIn::Playback& p) {
    SetText(title_, GameDataUtils::GetUnitLanguageStr("Ad"));
    SetText(closeLabel_, GameDataUtils::GetUnitLanguageStr("Close"));
    if (p.adType == AdStandIn::kRewarded)
        SetText(countdown_, p.earned ? GameDataUtils::GetUnitLanguageStr("AdRewardEarned") : Localised("AdRewardIn", p.SecondsLeft()));
    else
        SetText(countdown_, Localised("AdClosesIn", p.SecondsLeft()));
    // A duration of 0 is possible, since the parameters accept it; it counts as complete instead
    // of dividing by zero.
    float t = p.duration > 0.0f ? p.elapsed / p.duration : 1.0f;
    if (fill_) fill_->fillAmount = t;
    // Over the video the plane goes from x -330 to 330 and makes one full sine wave of height 40
    // around y 60. At t = 0.25 it is at (-165, 100), at t = 0.5 at (0, 60).
    if (plane_) plane_->anchoredPosition = {-330.0f + 660.0f * t, 60.0f + 40.0f * std::sin(t * 6.2831853f)};
}

// Reads the label without a null check, so it needs the Build that Create runs.
const std::string& AdOverlay::countdownText() const { return countdown_->text; }
const std::string& AdOverlay::titleText() const { return title_->text; }

void AdOverlay::OnDestroy() {
    // Harmless when the host started the removal: it has then already cleared its pointer or
    // detached itself.
    if (host_) host_->OverlayGone(this);
    host_ = nullptr;
}
