// Per-frame driver of the desktop native layer. The host, its overlay and the layer each clear the
// others' pointers to them when they go, whichever goes first.
#include "platform/native/DesktopNativeHost.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/native/AdOverlay.h"
#include "platform/native/DesktopNativeLayer.h"

DesktopNativeHost* DesktopNativeHost::Create(DesktopNativeLayer* layer) {
    engine::GameObject* obj = engine::GameObject::Create("DesktopNativeLayer");
    obj->DontDestroyOnLoad();
    auto* host = obj->AddComponent<DesktopNativeHost>();
    host->layer_ = layer;
    return host;
}

void DesktopNativeHost::Detach() {
    layer_ = nullptr;
    engine::GameObject::Destroy(gameObject());  // takes the overlay with it (OnDestroy)
}

void DesktopNativeHost::Update() {
    // Unscaled: a slowed or paused game does not stretch the video.
    if (layer_) layer_->Tick(engine::Time::unscaledDeltaTime());
}

void DesktopNativeHost::SyncOverlay() {
    const AdStandIn::Playback* playing = layer_ && layer_->ads().playing() ? &*layer_->ads().playing() : nullptr;
    if (playing && !overlay_) overlay_ = AdOverlay::Create(this);
    if (!playing && overlay_) {
        AdOverlay* gone = overlay_;
        overlay_ = nullptr;
        engine::GameObject::Destroy(gone->gameObject());
    }
    if (overlay_ && playing) overlay_->Show(*playing);
}

void DesktopNativeHost::CloseClicked() {
    if (layer_) layer_->CloseAd();
}

void DesktopNativeHost::OverlayGone(const AdOverlay* overlay) {
    if (overlay_ == overlay) overlay_ = nullptr;
}

void DesktopNativeHost::OnDestroy() {
    if (layer_) layer_->HostGone(this);
    layer_ = nullptr;
    if (AdOverlay* o = overlay_) {
        overlay_ = nullptr;
        o->Detach();
        engine::GameObject::Destroy(o->gameObject());
    }
}
