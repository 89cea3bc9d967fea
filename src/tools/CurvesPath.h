// An editable chain of cubic Bezier segments (anchor, control, control, anchor, ...), optionally
// closed, with automatic smoothing of the control points and resampling at an even spacing.
#pragma once

#include <array>
#include <vector>

#include "engine/Math.h"

class CurvesPath {
public:
    /// One open segment of four points around `centre`.
    explicit CurvesPath(engine::Vector2 centre);

    /// Replaces the point list as it is (no smoothing).
    void SavePath(std::vector<engine::Vector2> _points);

    const std::vector<engine::Vector2>& _points() const { return points; }
    void _points(std::vector<engine::Vector2> value) { points = std::move(value); }

    /// Point i (checked: an index outside the list throws std::out_of_range).
    const engine::Vector2& operator[](int i) const { return points.at(static_cast<std::size_t>(i)); }

    bool IsClosed() const { return isClosed; }
    /// Closing adds the two control points of the segment back to point 0; opening removes them.
    void IsClosed(bool value);
    bool AutoSetControlPoints() const { return autoSetControlPoints; }
    /// Switching on smooths every anchor at once.
    void AutoSetControlPoints(bool value);

    int NumPoints() const { return static_cast<int>(points.size()); }
    int NumSegments() const { return NumPoints() / 3; }

    void AddSegment(engine::Vector2 anchorPos);
    void SplitSegment(engine::Vector2 anchorPos, int segmentIndex);
    void DeleteSegment(int anchorIndex);
    void RemoveAllPoints(const std::vector<engine::Vector2>& resetPos);
    std::array<engine::Vector2, 4> GetPointsInSegment(int i) const;
    void MovePoint(int i, engine::Vector2 pos);

    /// Points `spacing` apart along the curve (measured along chords of fine samples), starting at
    /// point 0; `resolution` sets the number of fine samples per unit of length (10 per unit at 1).
    std::vector<engine::Vector2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1.0f) const;

    /// Index wrapped into the list: -1 is the last point, NumPoints is 0.
    int LoopIndex(int i) const;

private:
    void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
    void AutoSetAllControlPoints();
    void AutoSetStartAndEndControls();
    void AutoSetAnchorControlPoints(int anchorIndex);
    bool InList(int i) const { return i >= 0 && i < NumPoints(); }

    std::vector<engine::Vector2> points;
    bool isClosed = false;
    bool autoSetControlPoints = false;
};
