// The easing curves (Penner's equations), with back overshoot 1.70158 and elastic period 0.3.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Turns a curve kind and a time into eased progress, and converts kinds to and from text.
// EaseEvaluate clamps the time, computes the simple curves inline and hands the elastic and bounce
// ones to helpers that the in, out and in-out variants share. Nothing here keeps state between
// calls, so they need no order; the name lookups depend on one constant table that has to stay in
// step with the enum.
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// About 2.595; both halves of InOutBack use it in place of kBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Indexed by the enum's numeric value in both directions, so the order must match Ease exactly; an
// entry added to only one of them shifts every later lookup.
constexpr std::array<const char*, 32> kNames{
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",    "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",    "InOutExpo",  "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",   "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce"};

// Four parabolas of equal curvature, each shifted so its lowest point lies inside its own
// interval. The added constants are those low points, rising towards 1. At t = 1 the last piece
// gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula alone gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod));
}

float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0; at t = 1 the
    // formula would leave about 1.0005, which the early return avoids.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    // Clamping first also keeps the square roots of the circular curves from going negative.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0; OutExpo has the
    // mirrored case at its end.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: {
        if (t <= 0.0f || t >= 1.0f) return t;
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    }
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    // Each half runs a full curve at double speed and half height, and both meet at 0.5 when t =
    // 0.5.
    case Ease::InOutElastic: return t < 0.5f ? 0.5f * InElastic(2.0f * t) : 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: { float u = t - 1.0f; return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f; }
    case Ease::InOutBack: {
        float u = 2.0f * t;
        if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
        u -= 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    // The in form is the out form mirrored in time and value.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

Ease EaseFromName(std::string_view name, Ease fallback) {
    if (name.empty()) return fallback;
    int number = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole text must be the number: "6x" goes on to the name search and ends at the fallback,
    // as does a number too large for int. "32" parses but lies past the table.
    if (ec == std::errc() && end == name.data() + name.size())
        return number >= 0 && number < static_cast<int>(kNames.size()) ? static_cast<Ease>(number) : fallback;
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(name);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (lower(kNames[i]) == wanted) return static_cast<Ease>(i);
    return fallback;
}

const char* EaseName(Ease ease) {
    // A negative value becomes a huge index here, so the single upper check covers both ends.
    auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Unset";
}

}  // namespace engine
