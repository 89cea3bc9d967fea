// The advertisement stand-in on screen: a canvas above every panel with the "Ad" title, a plane
// crossing the picture, a progress bar, the countdown and a close button. Its texts come from the
// language table.
#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/native/AdStandIn.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class DesktopNativeHost;

class AdOverlay : public engine::Component {
    ENGINE_COMPONENT("AdOverlay")
public:
    /// Drawn above every panel canvas.
    static constexpr int kSortingOrder = 32000;
    /// Canvas size in reference units (the panels' 1080 x 1920).
    static constexpr float kWidth = 1080.0f, kHeight = 1920.0f;

    /// A kept root canvas reporting its close button to `host`.
    static AdOverlay* Create(DesktopNativeHost* host);

    /// Matches the picture to the playback (countdown, progress, plane, earned).
    void Show(const AdStandIn::Playback& playback);
    /// The host went away; the close button then does nothing.
    void Detach() { host_ = nullptr; }

    engine::Button* closeButton() const { return close_; }
    const std::string& countdownText() const;
    const std::string& titleText() const;

    void OnDestroy() override;

private:
    void Build();

    DesktopNativeHost* host_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* closeLabel_ = nullptr;
    engine::Image* fill_ = nullptr;
    engine::RectTransform* plane_ = nullptr;
    engine::Button* close_ = nullptr;
};
