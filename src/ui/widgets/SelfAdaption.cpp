// Collider fit: the object's own rectangle and collider unless others were assigned.
#include "ui/widgets/SelfAdaption.h"

#include "engine/RectTransform.h"
#include "engine/render/BoxCollider2D.h"

void SelfAdaption::Start() {
    if (!_TagetRect) _TagetRect = rectTransform();
    if (!_BoxCollider) _BoxCollider = GetComponent<engine::BoxCollider2D>();
    if (!_TagetRect || !_BoxCollider) return;
    const engine::Rect r = _TagetRect->rect();
    _BoxCollider->size = {r.width, r.height};
}
