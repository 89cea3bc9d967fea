// Playback direction of an animator driven by AnimatorHelper.
#pragma once

namespace CommonWorkFlow {

enum class mAnimationStatue { PlayForward = 0, PlayBack = 1, Stop = 2 };

}  // namespace CommonWorkFlow
