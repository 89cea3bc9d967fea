// Strip building: each point is pushed out on both sides along the mean normal of its segments.
#include "engine/render/StripGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns polylines into triangle geometry and cuts them into dashes. BuildStrip drops repeated
// points, offsets the rest to both sides along the joined normals, and links neighbouring pairs
// with triangles. SplitDashes walks the line by length and returns separate polylines in the same
// point format, so each dash can be passed to BuildStrip.
Vector2 Normal(Vector2 dir) { return {-dir.y, dir.x}; }

StripPoint Mix(const StripPoint& a, const StripPoint& b, float t) {
    return {a.position + (b.position - a.position) * t, a.width + (b.width - a.width) * t, Color::Lerp(a.color, b.color, t)};
}

}  // namespace

void BuildStrip(const std::vector<StripPoint>& input, std::vector<StripVertex>& vertices, std::vector<int>& indices) {
    std::vector<const StripPoint*> pts;
    pts.reserve(input.size());
    for (const auto& p : input)
        if (pts.empty() || (p.position - pts.back()->position).SqrMagnitude() > 1e-8f) pts.push_back(&p);
    if (pts.size() < 2) return;
    // Indices start after the vertices already present, so several strips can share the same
    // buffers.
    const int base = static_cast<int>(vertices.size());
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 dirIn = i > 0 ? (pts[i]->position - pts[i - 1]->position).Normalized() : Vector2{};
        Vector2 dirOut = i + 1 < n ? (pts[i + 1]->position - pts[i]->position).Normalized() : Vector2{};
        // An end point has one segment only; using its direction for both sides makes the end
        // square.
        if (i == 0) dirIn = dirOut;
        if (i + 1 == n) dirOut = dirIn;
        Vector2 nIn = Normal(dirIn), nOut = Normal(dirOut);
        Vector2 miter = (nIn + nOut).Normalized();
        float scale = 1.0f;
        if (miter.SqrMagnitude() == 0.0f) {
            miter = nIn;  // the line turns straight back
        } else {
            float cosHalf = Vector2::Dot(miter, nIn);
            // Dividing by the cosine keeps the strip's width constant through the bend: a 90
            // degree turn gives 1 / 0.707, about 1.41. The cap is reached at 120 degrees, where
            // the cosine is 0.5.
            scale = cosHalf > 0.5f ? 1.0f / cosHalf : 2.0f;  // sharp turns are capped at twice the width
        }
        Vector2 off = miter * (pts[i]->width * 0.5f * scale);
        vertices.push_back({pts[i]->position + off, pts[i]->color});
        vertices.push_back({pts[i]->position - off, pts[i]->color});
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        int v = base + static_cast<int>(i) * 2;
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
    }
}

std::vector<std::vector<StripPoint>> SplitDashes(const std::vector<StripPoint>& points, float dash, float gap) {
    std::vector<std::vector<StripPoint>> out;
    if (points.size() < 2) return out;
    if (dash <= 0.0f || gap <= 0.0f) {
        out.push_back(points);
        return out;
    }
    bool on = true;
    float left = dash;  // length left in the current dash or gap
    std::vector<StripPoint> current{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const StripPoint& a = points[i];
        const StripPoint& b = points[i + 1];
        float len = (b.position - a.position).Magnitude();
        float at = 0.0f;
        // What is left of a dash or gap carries over to the next segment. With dash 2, gap 1 and a
        // segment of length 4, cuts fall at 2 and 3, and the second dash runs on for 1 past the
        // corner.
        while (len - at > left) {
            at += left;
            StripPoint cut = Mix(a, b, at / len);
            if (on) {
                current.push_back(cut);
                out.push_back(std::move(current));
                current.clear();
            } else {
                current = {cut};
            }
            on = !on;
            left = on ? dash : gap;
        }
        left -= len - at;
        if (on) current.push_back(b);
    }
    // The last dash may be shorter than the others; a line ending inside a gap adds nothing.
    if (on && current.size() >= 2) out.push_back(std::move(current));
    return out;
}

}  // namespace engine
