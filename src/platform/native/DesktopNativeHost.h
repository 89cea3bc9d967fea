// The desktop native layer's foot in the scene: a kept object whose component advances the layer
// every frame and shows the advertisement overlay while a video plays.
#pragma once

#include "engine/Component.h"

class AdOverlay;
class DesktopNativeLayer;

class DesktopNativeHost : public engine::Component {
    ENGINE_COMPONENT("DesktopNativeHost")
public:
    /// A kept root object carrying a host for `layer`.
    static DesktopNativeHost* Create(DesktopNativeLayer* layer);

    /// The layer went away first; the host's object is destroyed at the end of the frame.
    void Detach();
    /// Shows, refreshes or removes the overlay to match the layer's playback.
    void SyncOverlay();
    AdOverlay* overlay() const { return overlay_; }

    /// From the overlay: its close button, and its object being destroyed.
    void CloseClicked();
    void OverlayGone(const AdOverlay* overlay);

    void Update() override;
    void OnDestroy() override;

private:
    DesktopNativeLayer* layer_ = nullptr;
    AdOverlay* overlay_ = nullptr;
};
