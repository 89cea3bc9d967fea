// Bezier evaluation and the editable Bezier chain: clamping, sampling at an even spacing, the
// segment edits and the smoothing of control points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/Bezier.h"
#include "tools/CurvesPath.h"

using engine::Vector2;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

/// An open path through the given anchors with the controls on the thirds of each chord.
CurvesPath StraightChain(const std::vector<Vector2>& anchors) {
    std::vector<Vector2> pts;
    for (std::size_t i = 0; i + 1 < anchors.size(); ++i) {
        Vector2 a = anchors[i], b = anchors[i + 1];
        pts.push_back(a);
        pts.push_back(a + (b - a) / 3.0f);
        pts.push_back(a + (b - a) * (2.0f / 3.0f));
    }
    pts.push_back(anchors.back());
    CurvesPath path(Vector2{});
    path.SavePath(pts);
    return path;
}

/// Whether the control points around an interior anchor are smoothed: on one line through the
/// anchor, on opposite sides, each half the distance to the neighbouring anchor on its side.
void ExpectSmoothed(const CurvesPath& p, int anchor) {
    Vector2 a = p[anchor];
    Vector2 before = p[p.LoopIndex(anchor - 1)] - a;
    Vector2 after = p[p.LoopIndex(anchor + 1)] - a;
    float prevDist = (p[p.LoopIndex(anchor - 3)] - a).Magnitude();
    float nextDist = (p[p.LoopIndex(anchor + 3)] - a).Magnitude();
    EXPECT_NEAR(before.Magnitude(), prevDist * 0.5f, 1e-4f) << "anchor " << anchor;
    EXPECT_NEAR(after.Magnitude(), nextDist * 0.5f, 1e-4f) << "anchor " << anchor;
    EXPECT_NEAR(Vector2::Dot(before.Normalized(), after.Normalized()), -1.0f, 1e-4f) << "anchor " << anchor;
}

}  // namespace

TEST(BezierTest, EvaluationClampsWhileTheBernsteinFormExtrapolates) {
    Vector2 a{0, 0}, b{1, 2}, c{3, 2}, d{4, 0};
    ExpectNear(Bezier::EvaluateCubic(a, b, c, d, 1.3f), d);
    ExpectNear(Bezier::EvaluateCubic(a, b, c, d, -0.4f), a);
    ExpectNear(Bezier::EvaluateQuadratic(a, b, c, 7.0f), c);
    // Inside [0, 1] both forms agree.
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) ExpectNear(Bezier::Bezier4At(a, b, c, d, t), Bezier::EvaluateCubic(a, b, c, d, t));
    // Beyond 1 the polynomial goes on: at t = 1.3, x = 4.69 here (x(t) = 3t + 3t^2 - 2t^3).
    Vector2 out = Bezier::Bezier4At(a, b, c, d, 1.3f);
    EXPECT_NEAR(out.x, 3 * 1.3f + 3 * 1.69f - 2 * 2.197f, 1e-4f);
    EXPECT_LT(out.y, 0.0f);
    ExpectNear(Bezier::EvaluateQuadratic(a, b, c, 0.5f), Vector2{1.25f, 1.5f});
}

TEST(CurvesPathTest, NewPathIsOneOpenSegmentAroundTheCentre) {
    CurvesPath p(Vector2{2, 3});
    ASSERT_EQ(p.NumPoints(), 4);
    EXPECT_EQ(p.NumSegments(), 1);
    EXPECT_FALSE(p.IsClosed());
    EXPECT_FALSE(p.AutoSetControlPoints());
    ExpectNear(p[0], {1, 3});
    ExpectNear(p[1], {1.5f, 3.5f});
    ExpectNear(p[2], {2.5f, 2.5f});
    ExpectNear(p[3], {3, 3});
    EXPECT_EQ(p.LoopIndex(-1), 3);
    EXPECT_EQ(p.LoopIndex(4), 0);
    EXPECT_EQ(p.LoopIndex(-4), 0);
}

TEST(CurvesPathTest, StraightSegmentIsSampledEveryTwoTenths) {
    CurvesPath p = StraightChain({{0, 0}, {1, 0}});
    auto pts = p.CalculateEvenlySpacedPoints(0.2f, 1.0f);
    ASSERT_GE(pts.size(), 5u);
    ASSERT_LE(pts.size(), 6u);  // the end point only when the carried distance reaches 0.2 exactly
    ExpectNear(pts[0], {0, 0}, 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].x, 0.2f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_NEAR(pts[i].y, 0.0f, 1e-6f) << i;
    }
    EXPECT_NEAR(pts.back().x, pts.size() == 6 ? 1.0f : 0.8f, 1e-4f);
}

TEST(CurvesPathTest, SpacingIsMeasuredAlongTheCurveAcrossSegments) {
    // Two segments around a corner: the chord distance between successive points is the spacing,
    // except at the corner itself, where the path bends between two samples.
    CurvesPath p = StraightChain({{0, 0}, {1, 0}, {1, 1}});
    auto pts = p.CalculateEvenlySpacedPoints(0.25f, 1.0f);
    ASSERT_EQ(pts.size(), 9u);  // 0, 0.25, ... 2.0 along the path (the last one within rounding)
    for (std::size_t i = 1; i < pts.size(); ++i) {
        float chord = Vector2::Distance(pts[i - 1], pts[i]);
        if (i == 4)
            EXPECT_NEAR(chord, 0.25f, 1e-3f);
        else
            EXPECT_NEAR(chord, 0.25f, 1e-4f) << i;
    }
    ExpectNear(pts[6], {1, 0.5f}, 1e-4f);
}

TEST(CurvesPathTest, RemainderShorterThanTheSpacingIsDropped) {
    CurvesPath p = StraightChain({{0, 0}, {0, 0.9f}});
    auto pts = p.CalculateEvenlySpacedPoints(0.4f, 1.0f);
    ASSERT_EQ(pts.size(), 3u);  // 0, 0.4, 0.8; the last 0.1 is dropped
    ExpectNear(pts[2], {0, 0.8f}, 1e-4f);
}

TEST(CurvesPathTest, DegenerateInputsStillReturn) {
    CurvesPath p(Vector2{});
    p.SavePath({Vector2{5, 5}});  // no segment at all
    auto single = p.CalculateEvenlySpacedPoints(0.2f, 1.0f);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0], {5, 5});
    p.SavePath({{1, 1}, {1, 1}, {1, 1}, {1, 1}});  // a segment of no length
    EXPECT_EQ(p.CalculateEvenlySpacedPoints(0.2f, 1.0f).size(), 1u);
    p.SavePath({});
    EXPECT_TRUE(p.CalculateEvenlySpacedPoints(0.2f, 1.0f).empty());
    CurvesPath q = StraightChain({{0, 0}, {1, 0}});
    EXPECT_EQ(q.CalculateEvenlySpacedPoints(0.0f, 1.0f).size(), 1u);  // would never advance
}

TEST(CurvesPathTest, ClosedPathIsSampledBackToItsStart) {
    CurvesPath p = StraightChain({{0, 0}, {2, 0}, {2, 2}});
    p.IsClosed(true);
    ASSERT_EQ(p.NumPoints(), 9);
    EXPECT_EQ(p.NumSegments(), 3);
    auto seg = p.GetPointsInSegment(2);
    ExpectNear(seg[0], {2, 2});
    ExpectNear(seg[3], {0, 0});  // the closing segment ends at point 0
    auto pts = p.CalculateEvenlySpacedPoints(0.2f, 1.0f);
    EXPECT_LT(Vector2::Distance(pts.back(), pts.front()), 0.21f);
    EXPECT_GT(pts.size(), 30u);
}

TEST(CurvesPathTest, ClosingAddsMirroredControlsAndOpeningRemovesThem) {
    CurvesPath p = StraightChain({{0, 0}, {3, 0}, {3, 3}});
    const std::vector<Vector2> before = p._points();
    p.IsClosed(true);
    ASSERT_EQ(p.NumPoints(), 9);
    ExpectNear(p[7], before[6] * 2.0f - before[5]);
    ExpectNear(p[8], before[0] * 2.0f - before[1]);
    p.IsClosed(true);  // no change, no new points
    EXPECT_EQ(p.NumPoints(), 9);
    p.IsClosed(false);
    EXPECT_EQ(p._points(), before);
}

TEST(CurvesPathTest, ClosingWithAutoSetSmoothsBothEnds) {
    CurvesPath p = StraightChain({{0, 0}, {3, 0}, {3, 3}});
    p.AutoSetControlPoints(true);
    p.IsClosed(true);
    ExpectSmoothed(p, 0);
    ExpectSmoothed(p, 6);
    p.IsClosed(false);
    ASSERT_EQ(p.NumPoints(), 7);
    // Open again: the end controls are the midpoints towards their neighbours.
    ExpectNear(p[1], (p[0] + p[2]) * 0.5f);
    ExpectNear(p[5], (p[6] + p[4]) * 0.5f);
}

TEST(CurvesPathTest, DeleteSegmentRules) {
    struct Case {
        const char* name;
        std::vector<Vector2> anchors;
        bool closed;
        int anchorIndex;
        std::vector<int> keptIndices;  ///< indices of the old list left, in order; empty = unchanged
    };
    const std::vector<Case> cases = {
        {"open, one segment: refused", {{0, 0}, {1, 0}}, false, 0, {}},
        {"closed, two segments: refused", {{0, 0}, {1, 0}}, true, 3, {}},
        {"open, first anchor", {{0, 0}, {1, 0}, {2, 0}}, false, 0, {3, 4, 5, 6}},
        {"open, last anchor", {{0, 0}, {1, 0}, {2, 0}}, false, 6, {0, 1, 2, 3}},
        {"open, middle anchor", {{0, 0}, {1, 0}, {2, 0}}, false, 3, {0, 1, 5, 6}},
        {"closed, middle anchor", {{0, 0}, {1, 0}, {2, 1}}, true, 3, {0, 1, 5, 6, 7, 8}},
        {"closed, the last point is no anchor: ignored", {{0, 0}, {1, 0}, {2, 1}}, true, 8, {}},
        {"outside the list: ignored", {{0, 0}, {1, 0}, {2, 0}}, false, 9, {}},
    };
    for (const Case& c : cases) {
        CurvesPath p = StraightChain(c.anchors);
        p.IsClosed(c.closed);
        const std::vector<Vector2> before = p._points();
        p.DeleteSegment(c.anchorIndex);
        std::vector<Vector2> expected;
        if (c.keptIndices.empty()) expected = before;
        for (int i : c.keptIndices) expected.push_back(before[static_cast<std::size_t>(i)]);
        EXPECT_EQ(p._points(), expected) << c.name;
    }
}

TEST(CurvesPathTest, DeletingPointZeroOfAClosedPathKeepsTheLoopJoined) {
    CurvesPath p = StraightChain({{0, 0}, {2, 0}, {2, 2}});
    p.IsClosed(true);
    const std::vector<Vector2> before = p._points();
    p.DeleteSegment(0);
    ASSERT_EQ(p.NumPoints(), 6);
    ExpectNear(p[0], before[3]);
    ExpectNear(p[5], before[2]);  // the last control took over the old point 2
}

TEST(CurvesPathTest, AddSegmentMirrorsThePreviousControl) {
    CurvesPath p = StraightChain({{0, 0}, {3, 0}});
    p.AddSegment({3, 3});
    ASSERT_EQ(p.NumPoints(), 7);
    ExpectNear(p[4], {4, 0});                     // 2 * (3, 0) - (2, 0)
    ExpectNear(p[5], (Vector2{4, 0} + Vector2{3, 3}) * 0.5f);
    ExpectNear(p[6], {3, 3});

    CurvesPath smooth = StraightChain({{0, 0}, {3, 0}});
    smooth.AutoSetControlPoints(true);
    smooth.AddSegment({3, 3});
    ExpectSmoothed(smooth, 3);
    ExpectNear(smooth[5], (smooth[6] + smooth[4]) * 0.5f);
}

TEST(CurvesPathTest, SplitSegmentInsertsASmoothedAnchor) {
    CurvesPath p = StraightChain({{0, 0}, {4, 0}, {4, 4}});
    p.SplitSegment({2, 1}, 0);
    ASSERT_EQ(p.NumPoints(), 10);
    ExpectNear(p[3], {2, 1});
    ExpectSmoothed(p, 3);
    ExpectNear(p[6], {4, 0});
}

TEST(CurvesPathTest, MovingPointsWithoutAutoSet) {
    CurvesPath p = StraightChain({{0, 0}, {3, 0}, {6, 0}});
    // An anchor drags both its controls along.
    p.MovePoint(3, {3, 1});
    ExpectNear(p[2], {2, 1});
    ExpectNear(p[4], {4, 1});
    // A control turns the opposite one to point straight away from it, keeping its length.
    p.MovePoint(2, {3, 2});
    Vector2 anchor = p[3];
    ExpectNear(p[4], anchor + (anchor - Vector2{3, 2}).Normalized() * 1.0f);
    // The first control has no opposite on an open path; only it moves.
    const Vector2 p0 = p[0];
    p.MovePoint(1, {0.5f, 0.5f});
    ExpectNear(p[1], {0.5f, 0.5f});
    ExpectNear(p[0], p0);
}

TEST(CurvesPathTest, MovingUnderAutoSetMovesAnchorsOnly) {
    CurvesPath p = StraightChain({{0, 0}, {3, 0}, {6, 2}, {9, 0}});
    p.AutoSetControlPoints(true);
    const std::vector<Vector2> before = p._points();
    p.MovePoint(4, {10, 10});  // a control point: refused
    EXPECT_EQ(p._points(), before);
    p.MovePoint(6, {6, -2});
    ExpectNear(p[6], {6, -2});
    ExpectSmoothed(p, 3);
    ExpectSmoothed(p, 6);
    ExpectNear(p[1], (p[0] + p[2]) * 0.5f);
}

TEST(CurvesPathTest, SwitchingAutoSetOnSmoothsEveryAnchor) {
    CurvesPath p = StraightChain({{0, 0}, {2, 3}, {5, -1}, {7, 2}});
    p.AutoSetControlPoints(true);
    for (int a : {3, 6}) ExpectSmoothed(p, a);
    const std::vector<Vector2> smoothed = p._points();
    p.AutoSetControlPoints(true);  // no change
    EXPECT_EQ(p._points(), smoothed);
}

TEST(CurvesPathTest, RemoveAllPointsTakesTheGivenList) {
    CurvesPath p(Vector2{});
    std::vector<Vector2> reset = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
    p.RemoveAllPoints(reset);
    EXPECT_EQ(p._points(), reset);
    EXPECT_EQ(p.NumSegments(), 2);
}
