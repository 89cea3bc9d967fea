// Easing curves of the tween library: the usual in/out families, evaluated on normalised time.
#pragma once

#include <string_view>

namespace engine {

/// Ease kinds, numbered like the phone engine's tween library so scene files can give either the
/// number or the name. `Unset` means "the library's default" (out-quad).
enum class Ease {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve. Back and elastic
/// curves overshoot in between. `Unset` evaluates as out-quad.
float EaseEvaluate(Ease ease, float t);

/// "OutQuad", "outquad" or "6" -> Ease::OutQuad; `fallback` for anything unknown.
Ease EaseFromName(std::string_view name, Ease fallback);
const char* EaseName(Ease ease);

}  // namespace engine
