// Editing and sampling of the Bezier chain. Index arithmetic wraps through LoopIndex only where the
// path is closed; on an open path the neighbours outside the list are skipped.
#include "tools/CurvesPath.h"

#include <cmath>

#include "tools/Bezier.h"

using engine::Vector2;

CurvesPath::CurvesPath(Vector2 centre) {
    // Anchors sit at indices divisible by 3 with two controls between neighbours, so these four
    // points form one segment: anchors 0 and 3, controls 1 and 2. The index arithmetic below
    // depends on this layout.
    points = {centre + Vector2{-1.0f, 0.0f}, centre + Vector2{-0.5f, 0.5f}, centre + Vector2{0.5f, -0.5f},
              centre + Vector2{1.0f, 0.0f}};
}

void CurvesPath::SavePath(std::vector<Vector2> _points) { points = std::move(_points); }

int CurvesPath::LoopIndex(int i) const {
    int n = NumPoints();
    if (n == 0) return 0;
    // The second modulo brings negative indices back into range: with 6 points, -1 becomes 5 and 7
    // becomes 1.
    return ((i + n) % n + n) % n;
}

void CurvesPath::IsClosed(bool value) {
    if (isClosed == value) return;
    isClosed = value;
    if (points.size() < 2) return;  // nothing to close or open on a list without a segment
    if (isClosed) {
        Vector2 last = points[points.size() - 1];
        Vector2 beforeLast = points[points.size() - 2];
        // Closing adds the two controls of the segment that leads back to point 0, each mirrored
        // through its anchor to keep the joint smooth. Four points become six, and the new segment
        // uses 3, 4, 5 and 0.
        points.push_back(last * 2.0f - beforeLast);
        points.push_back(points[0] * 2.0f - points[1]);
        if (autoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        points.erase(points.end() - 2, points.end());
        if (autoSetControlPoints) AutoSetStartAndEndControls();
    }
}

void CurvesPath::AutoSetControlPoints(bool value) {
    if (autoSetControlPoints == value) return;
    autoSetControlPoints = value;
    if (autoSetControlPoints) AutoSetAllControlPoints();
}

void CurvesPath::AddSegment(Vector2 anchorPos) {
    if (points.size() < 2) return;  // the mirrored control needs a previous control
    Vector2 last = points[points.size() - 1];
    Vector2 beforeLast = points[points.size() - 2];
    Vector2 control1 = last * 2.0f - beforeLast;
    points.push_back(control1);
    points.push_back((control1 + anchorPos) * 0.5f);
    points.push_back(anchorPos);
    if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void CurvesPath::SplitSegment(Vector2 anchorPos, int segmentIndex) {
    int at = segmentIndex * 3 + 2;
    if (at < 0 || at > NumPoints()) return;
    // The three points go between the segment's two controls, which puts the new anchor at a
    // multiple of 3: splitting segment 0 places it at index 3. Its zero-valued controls are
    // placeholders, so they are computed below even when automatic controls are off.
    points.insert(points.begin() + at, {Vector2{}, anchorPos, Vector2{}});
    if (autoSetControlPoints)
        AutoSetAllAffectedControlPoints(segmentIndex * 3 + 3);
    else
        AutoSetAnchorControlPoints(segmentIndex * 3 + 3);
}

void CurvesPath::DeleteSegment(int anchorIndex) {
    // Leaves at least two segments on a closed path and one on an open path.
    if (!(NumSegments() > 2 || (!isClosed && NumSegments() > 1))) return;
    if (!InList(anchorIndex)) return;
    if (anchorIndex == 0) {
        // Old anchor 3 becomes the first point, so its incoming control must move to the end of
        // the list, where the closing segment looks for it.
        if (isClosed) points[points.size() - 1] = points[2];
        points.erase(points.begin(), points.begin() + 3);
    } else if (anchorIndex == NumPoints() - 1 && !isClosed) {
        points.erase(points.begin() + (anchorIndex - 2), points.begin() + anchorIndex + 1);
    } else if (anchorIndex + 1 < NumPoints()) {  // a point at the very end has no three around it
        // Removes the anchor with the control on either side; for anchor 3 that is points 2 to 4,
        // and old controls 1 and 5 then shape the merged segment.
        points.erase(points.begin() + (anchorIndex - 1), points.begin() + anchorIndex + 2);
    }
}

void CurvesPath::RemoveAllPoints(const std::vector<Vector2>& resetPos) {
    points.clear();
    points.insert(points.end(), resetPos.begin(), resetPos.end());
}

std::array<Vector2, 4> CurvesPath::GetPointsInSegment(int i) const {
    // The fourth index wraps so that the last segment of a closed path ends at point 0; a segment
    // past the end throws from at().
    return {points.at(static_cast<std::size_t>(i * 3)), points.at(static_cast<std::size_t>(i * 3 + 1)),
            points.at(static_cast<std::size_t>(i * 3 + 2)), points[static_cast<std::size_t>(LoopIndex(i * 3 + 3))]};
}

void CurvesPath::MovePoint(int i, Vector2 pos) {
    if (!InList(i)) return;
    Vector2 deltaMove = pos - points[i];
    if (i % 3 != 0 && autoSetControlPoints) return;  // smoothed controls follow their anchors only

    points[i] = pos;
    if (autoSetControlPoints) {
        AutoSetAllAffectedControlPoints(i);
        return;
    }
    if (i % 3 == 0) {
        // An anchor carries its controls along by the same offset, which preserves the tangent
        // there.
        if (i + 1 < NumPoints() || isClosed) points[LoopIndex(i + 1)] += deltaMove;
        if (i - 1 >= 0 || isClosed) points[LoopIndex(i - 1)] += deltaMove;
        return;
    }
    // Finds the control across the shared anchor: moving 2 affects 4 around anchor 3, and moving 4
    // affects 2.
    bool nextPointIsAnchor = (i + 1) % 3 == 0;
    int oppositeIndex = nextPointIsAnchor ? i + 2 : i - 2;
    int anchorIndex = nextPointIsAnchor ? i + 1 : i - 1;
    if (InList(oppositeIndex) || isClosed) {
        Vector2 anchor = points[LoopIndex(anchorIndex)];
        float distance = (anchor - points[LoopIndex(oppositeIndex)]).Magnitude();
        // The opposite control keeps its own distance from the anchor and only turns, so both
        // controls stay in line with it.
        Vector2 dir = (anchor - pos).Normalized();
        points[LoopIndex(oppositeIndex)] = anchor + dir * distance;
    }
}

std::vector<Vector2> CurvesPath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<Vector2> evenlySpacedPoints;
    if (points.empty()) return evenlySpacedPoints;
    evenlySpacedPoints.push_back(points[0]);
    // A spacing or resolution that is not positive would never advance: only the start point then.
    if (!(spacing > 0.0f) || !(resolution > 0.0f)) return evenlySpacedPoints;

    Vector2 previousPoint = points[0];
    // Carried over from one segment to the next, so spacing does not restart at anchors.
    float dstSinceLastEvenPoint = 0.0f;
    for (int segmentIndex = 0; segmentIndex < NumSegments(); ++segmentIndex) {
        auto p = GetPointsInSegment(segmentIndex);
        float controlNetLength =
            Vector2::Distance(p[0], p[1]) + Vector2::Distance(p[1], p[2]) + Vector2::Distance(p[2], p[3]);
        // Approximates the curve's length as the chord plus half the control net; it only sets how
        // finely the segment is sampled.
        float estimatedCurveLength = Vector2::Distance(p[0], p[3]) + controlNetLength / 2.0f;
        int divisions = static_cast<int>(std::ceil(estimatedCurveLength * resolution * 10.0f));
        float t = 0.0f;
        while (t <= 1.0f) {
            // t advances before sampling and may pass 1 on the last step; EvaluateCubic clamps it
            // to the segment's end.
            t += 1.0f / static_cast<float>(divisions);
            Vector2 pointOnCurve = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
            dstSinceLastEvenPoint += Vector2::Distance(previousPoint, pointOnCurve);
            // One step can cover several spacings. With spacing 1 and 2.3 accumulated, points are
            // placed 1.3 and then 0.3 back from the sample, and 0.3 is carried on.
            while (dstSinceLastEvenPoint >= spacing) {
                float overshootDst = dstSinceLastEvenPoint - spacing;
                Vector2 newEvenlySpacedPoint = pointOnCurve + (previousPoint - pointOnCurve).Normalized() * overshootDst;
                evenlySpacedPoints.push_back(newEvenlySpacedPoint);
                dstSinceLastEvenPoint = overshootDst;
                previousPoint = newEvenlySpacedPoint;
            }
            previousPoint = pointOnCurve;
        }
    }
    return evenlySpacedPoints;
}

void CurvesPath::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
    // An anchor's controls depend on the anchors on both sides, so moving one also changes the
    // controls of its two neighbours.
    for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex + 3; i += 3)
        if (InList(i) || isClosed) AutoSetAnchorControlPoints(LoopIndex(i));
    AutoSetStartAndEndControls();
}

void CurvesPath::AutoSetAllControlPoints() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
    AutoSetStartAndEndControls();
}

// An end anchor of an open path has one neighbour, so its control is placed halfway to the
// segment's other control. Run this after the anchor pass, because it reads controls set there.
void CurvesPath::AutoSetStartAndEndControls() {
    if (isClosed || NumPoints() < 4) return;
    int n = NumPoints();
    points[1] = (points[0] + points[2]) * 0.5f;
    points[n - 2] = (points[n - 1] + points[n - 3]) * 0.5f;
}

void CurvesPath::AutoSetAnchorControlPoints(int anchorIndex) {
    Vector2 anchorPos = points[anchorIndex];
    Vector2 dir{};
    float neighbourDistances[2] = {0.0f, 0.0f};

    if (anchorIndex - 3 >= 0 || isClosed) {
        Vector2 offset = points[LoopIndex(anchorIndex - 3)] - anchorPos;
        dir += offset.Normalized();
        neighbourDistances[0] = offset.Magnitude();
    }
    if (anchorIndex + 3 < NumPoints() || isClosed) {
        Vector2 offset = points[LoopIndex(anchorIndex + 3)] - anchorPos;
        // Subtracting the direction to the next anchor leaves a tangent pointing towards the
        // previous one; the negative distance below sends the outgoing control the other way. For
        // an anchor at 0 with neighbours at -2 and 4 on a line, the controls land at -1 and 2.
        dir -= offset.Normalized();
        neighbourDistances[1] = -offset.Magnitude();
    }
    dir = dir.Normalized();

    for (int k = 0; k < 2; ++k) {
        int controlIndex = anchorIndex - 1 + k * 2;
        if (InList(controlIndex) || isClosed)
            points[LoopIndex(controlIndex)] = anchorPos + dir * neighbourDistances[k] * 0.5f;
    }
}
