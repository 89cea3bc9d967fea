// Clicks on canvas elements the way a player makes them: the pointer pressed and released over the
// middle of an element, one frame each, through the canvas's own pointer handling.
#pragma once

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace testsupport {

/// The screen pixel (origin bottom-left) of the middle of a canvas element; false when the object
/// is not under a canvas or has no rectangle.
bool ScreenPointOf(const engine::GameObject& element, engine::Vector2& out);

/// Presses and releases the pointer over the middle of `element`, running one frame after each;
/// false (and nothing fed) when the element is not on a canvas.
bool ClickOn(const engine::GameObject& element);

}  // namespace testsupport
