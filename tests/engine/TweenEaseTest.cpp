// Easing curves at known points, their end points, and names as scene files give them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// Compares easing curves with known numbers and checks the rules they share. The parameterised
// test evaluates one curve at one time for each EasePoint, while the plain tests sweep many curves
// for end points, clamping and steady growth, and turn texts into curves. Failure messages print
// the curve's name, since an index alone would not tell which one is wrong.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesTheCurve) {
    const EasePoint p = GetParam();
    EXPECT_NEAR(engine::EaseEvaluate(p.ease, p.t), p.expected, 1e-4f) << engine::EaseName(p.ease) << " at " << p.t;
}

// Some values worked through: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and Unset must give the
// same. InExpo at 0.5 is 2 to the power -5 = 0.03125. InBounce mirrors OutBounce, 1 - 0.765625 =
// 0.234375. Back and elastic curves may leave the range 0 to 1, so -0.0877 and 1.25 are right.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::Unset, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::OutQuart, 0.5f, 0.9375f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
                      EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InSine, 0.5f, 0.2928932f},
                      EasePoint{Ease::OutSine, 0.5f, 0.7071068f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
                      EasePoint{Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                      EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      EasePoint{Ease::OutBounce, 0.5f, 0.765625f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::OutElastic, 0.1f, 1.25f}, EasePoint{Ease::InOutBounce, 0.5f, 0.5f}));

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutsideTime) {
    // The sweep relies on the enum running without gaps from 0 to InOutBounce; a curve added after
    // that one would not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(engine::EaseEvaluate(e, 0.0f), 0.0f, 1e-5f) << engine::EaseName(e);
        EXPECT_NEAR(engine::EaseEvaluate(e, 1.0f), 1.0f, 1e-5f) << engine::EaseName(e);
        EXPECT_NEAR(engine::EaseEvaluate(e, -0.5f), 0.0f, 1e-5f) << engine::EaseName(e);
        EXPECT_NEAR(engine::EaseEvaluate(e, 1.5f), 1.0f, 1e-5f) << engine::EaseName(e);
    }
}

TEST(EaseTest, MonotonicCurvesNeverGoBack) {
    // Back, elastic and bounce curves are absent because they turn back on their way; InBack, for
    // one, is below zero at half time.
    const Ease monotonic[] = {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutQuad, Ease::InOutCubic,
                              Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::OutQuad};
    for (Ease e : monotonic) {
        float last = 0.0f;
        for (int k = 1; k <= 100; ++k) {
            float v = engine::EaseEvaluate(e, static_cast<float>(k) / 100.0f);
            // The small allowance lets float rounding on flat stretches pass.
            EXPECT_GE(v + 1e-6f, last) << engine::EaseName(e) << " at " << k;
            last = v;
        }
    }
}

TEST(EaseTest, NamesNumbersAndUnknownTexts) {
    struct Case {
        const char* text;
        Ease expected;
    } cases[] = {{"OutQuad", Ease::OutQuad}, {"outquad", Ease::OutQuad}, {"6", Ease::OutQuad}, {"1", Ease::Linear},
                 {"InOutBounce", Ease::InOutBounce}, {"31", Ease::InOutBounce}, {"32", Ease::InSine},
                 {"-1", Ease::InSine}, {"Wobble", Ease::InSine}, {"", Ease::InSine}, {"6x", Ease::InSine}};
    // InSine serves as the fallback because no valid text in the table yields it, so a fallback
    // cannot be mistaken for a match. Numbers are enum values: 31 is the last, 32 and -1 lie
    // outside, and 6x fails because the whole text must be a number.
    for (const auto& c : cases) EXPECT_EQ(engine::EaseFromName(c.text, Ease::InSine), c.expected) << c.text;
    EXPECT_STREQ(engine::EaseName(Ease::OutBack), "OutBack");
}

}  // namespace
