// Canvas set-up: the root rectangle takes the reference size.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"

namespace engine {

// Keeps a process-wide list of the canvases that woke up and picks the outermost ones from it in
// drawing order. Settings have to be read before Awake, which copies the reference size into the
// root rectangle.
void Canvas::Configure(const Settings& s) {
    referenceResolution = ReadVector2(s, "referenceResolution", referenceResolution);
    sortingOrder = ReadInt(s, "sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    if (auto* rt = rectTransform()) rt->SetRootSize(referenceResolution);
    // The search keeps a second Awake from listing the canvas twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void Canvas::OnDestroy() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// Repeats the removal for a canvas deleted without OnDestroy, which would leave a dangling
// pointer; when already removed, it does nothing.
Canvas::~Canvas() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : all_) {
        if (!c->isActiveAndEnabled()) continue;
        bool nested = false;
        for (Transform* p = c->transform()->parent(); p && !nested; p = p->parent())
            if (Canvas* pc = p->gameObject()->GetComponent<Canvas>(); pc && pc->enabled()) nested = true;
        if (!nested) out.push_back(c);
    }
    // Stable, so equal orders keep list order: A=1, B=0, C=1 gives B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Rect Canvas::CanvasRect() const {
    if (auto* rt = rectTransform()) return rt->rect();
    return {-referenceResolution.x * 0.5f, -referenceResolution.y * 0.5f, referenceResolution.x, referenceResolution.y};
}

}  // namespace engine
