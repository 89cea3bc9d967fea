// How a panel is shown and hidden: its object switched on and off, or its rectangle moved off screen.
#pragma once

namespace CommonWorkFlow::UIBase {

enum class RectTransformType { ACTIVE = 0, MOVING = 1 };

}  // namespace CommonWorkFlow::UIBase
