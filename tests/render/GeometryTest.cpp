// Geometry beneath the drawing: strips along polylines, dashes, the affine placement, and the
// letterbox of the portrait picture.
#include <gtest/gtest.h>

#include "engine/render/Affine2D.h"
#include "engine/render/StripGeometry.h"
#include "engine/render/TextureCache.h"
#include "engine/render/ViewLayout.h"

namespace {

using engine::Affine2D;
using engine::StripPoint;
using engine::Vector2;

// Checks the geometry helpers against numbers worked out by hand, with neither a scene nor a
// display. Strips and dashes are followed along short polylines, maps are applied and inverted on
// single points, and window sizes and raster scales go through tables of cases. Degenerate input
// is covered too: repeated points, a zero dash length and a map without an inverse.
TEST(GeometryTest, StripsHaveTheirWidthOnBothSides) {
    std::vector<engine::StripVertex> v;
    std::vector<int> idx;
    engine::BuildStrip({{{0, 0}, 4}, {{10, 0}, 4}, {{10, 0}, 4}, {{10, 10}, 2}}, v, idx);  // the repeat is skipped
    // Three distinct points give two vertices each, and two segments of two triangles each give 12
    // indices.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(idx.size(), 12u);
    // Width 4 puts 2 on each side. Even vertices lie to the left of the direction of travel, odd
    // ones to the right.
    EXPECT_NEAR(v[0].position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(v[1].position.y, -2.0f, 1e-4f);
    // The corner is mitred: the outer vertex reaches out along the bisector.
    EXPECT_NEAR((v[2].position - Vector2{10, 0}).Magnitude(), 2.0f * 1.41421f, 1e-3f);
    EXPECT_NEAR(v[4].position.x, 9.0f, 1e-4f);
    EXPECT_NEAR(v[5].position.x, 11.0f, 1e-4f);

    v.clear();
    idx.clear();
    engine::BuildStrip({{{1, 1}, 3}}, v, idx);
    engine::BuildStrip({{{1, 1}, 3}, {{1, 1}, 3}}, v, idx);
    EXPECT_TRUE(v.empty() && idx.empty()) << "a single point draws nothing";
    // A line that turns straight back keeps a finite width.
    engine::BuildStrip({{{0, 0}, 2}, {{5, 0}, 2}, {{0, 0}, 2}}, v, idx);
    // At a full turn the two segment normals cancel out, so an unlimited mitre would run off to
    // infinity. The half width is 1 here, and twice that is allowed.
    for (const auto& p : v) EXPECT_LE(std::abs(p.position.y), 2.0f + 1e-4f);
}

TEST(GeometryTest, DashesCutTheLineIntoEqualPieces) {
    std::vector<StripPoint> line{{{0, 0}, 1, {1, 0, 0, 1}}, {{10, 0}, 1, {0, 0, 1, 1}}, {{10, 5}, 1, {0, 0, 1, 1}}};
    auto dashes = engine::SplitDashes(line, 2.0f, 1.0f);
    // 15 units: dashes at 0-2, 3-5, 6-8, 9-11 (round the corner), 12-14
    ASSERT_EQ(dashes.size(), 5u);
    EXPECT_NEAR(dashes[1].front().position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(dashes[1].back().position.x, 5.0f, 1e-4f);
    // x 3 is 30% of the way along the first segment, so red has gone from 1 to 0.7.
    EXPECT_NEAR(dashes[1].front().color.r, 0.7f, 1e-4f) << "colour interpolated along the segment";
    ASSERT_EQ(dashes[3].size(), 3u) << "a dash keeps the corner it passes";
    EXPECT_EQ(dashes[3][1].position, (Vector2{10, 0}));
    // This dash covers lengths 9 to 11: one unit up to the corner at 10, then one unit upwards.
    EXPECT_NEAR(dashes[3].back().position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(dashes[4].back().position.y, 4.0f, 1e-4f);
    EXPECT_EQ(engine::SplitDashes(line, 0.0f, 1.0f).size(), 1u) << "no dash length: the whole line";
}

TEST(GeometryTest, AffineComposeAndInvert) {
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), then (0, 2), then
    // (3, 6).
    Affine2D m = Affine2D::TRS({3, 4}, 90.0f, {2, 1});
    Vector2 p = m.Apply({1, 0});
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 6.0f, 1e-5f);
    Vector2 back = m.Inverse().Apply(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-5f);
    Affine2D both = Affine2D::Translate(1, 1) * Affine2D::Scale(2, 2);
    // The right-hand map applies first: (1, 1) is scaled to (2, 2) and then moved to (3, 3).
    EXPECT_EQ(both.Apply({1, 1}), (Vector2{3, 3}));
    Vector2 same = Affine2D::Scale(0, 1).Inverse().Apply({5, 5});
    EXPECT_EQ(same, (Vector2{5, 5})) << "a singular map inverts to the identity";
}

TEST(GeometryTest, LetterboxAndCanvasFit) {
    struct Case {
        int w, h;
        engine::PixelRect want;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {800, 960, {130, 0, 540, 960}},
        {540, 1200, {0, 120, 540, 960}},
        {1920, 1080, {656, 0, 608, 1080}},
    };
    // 960 high at 9:16 is 540 wide, so an 800 wide window leaves 130 on each side. For 1080 high
    // the width 607.5 is rounded to 608, leaving 656.
    for (const auto& c : cases) EXPECT_EQ(engine::ViewLayout::Viewport(c.w, c.h), c.want) << c.w << "x" << c.h;
    // With the last argument false the picture fills the whole window.
    EXPECT_EQ(engine::ViewLayout::Viewport(800, 960, false), (engine::PixelRect{0, 0, 800, 960}));
    auto fit = engine::ViewLayout::FitCanvas(540, 960, {1080, 1920});
    EXPECT_FLOAT_EQ(fit.scale, 0.5f);
    EXPECT_FLOAT_EQ(fit.x, 0.0f);
    fit = engine::ViewLayout::FitCanvas(800, 960, {1080, 1920});
    // Height limits the scale: 960 / 1920 = 0.5. The canvas is then 540 pixels wide and is centred
    // in 800.
    EXPECT_FLOAT_EQ(fit.scale, 0.5f);
    EXPECT_FLOAT_EQ(fit.x, 130.0f);
}

TEST(GeometryTest, SvgRasterScaleSteps) {
    struct Case {
        float scale;
        float bucket;
    } cases[] = {{0.1f, 0.25f}, {0.3f, 0.25f}, {0.45f, 0.5f}, {0.6f, 0.5f}, {1.0f, 1}, {1.25f, 1},
                 {1.3f, 2}, {2.5f, 2}, {2.6f, 4}, {40.0f, 4}};
    // A step serves scales up to a quarter above it: 1.25 still uses 1, while 1.3 moves on to 2.
    // Results stay between 0.25 and 4, as 0.1 and 40 show.
    for (const auto& c : cases) EXPECT_EQ(engine::TextureCache::ScaleBucket(c.scale), c.bucket) << c.scale;
}

}  // namespace
