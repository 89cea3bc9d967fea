// Colour memo of a canvas image (or, on a world object, of its sprite).
#include "ui/widgets/TKitBaseSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void TKitBaseSprite::Awake() {
    if (auto* image = GetComponent<engine::Image>()) color = image->color;
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>()) color = sprite->color;
}
