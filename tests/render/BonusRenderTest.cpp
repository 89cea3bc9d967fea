// The bonus events drawn offscreen: the monster, its hit-point bar that shrinks with every hit, a
// missile, and the super plane, each drawn where the world places it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "world/BonusFixture.h"

namespace {

using Picture = std::vector<engine::Color>;

// Shows that bonus objects really reach the screen by comparing pictures of the offscreen display.
// DrawnPixels takes one picture with an object shown and one with it hidden, then counts the
// pixels that changed around its projected position; BarPixels counts one colour along the
// hit-point bar. Both project through the camera as it stands, so LookAt must come before the
// picture and the camera must not move until the count is done.
class BonusRenderTest : public worldtest::BonusFixture {
protected:
    static constexpr int kW = 540, kH = 960;
    engine::OffscreenDisplay display{kW, kH};

    Picture Grab() {
        display.DrawNow();
        Picture p;
        p.reserve(static_cast<std::size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) p.push_back(display.PixelAt(x, y));
        return p;
    }
    /// The world alone, the camera over `p`.
    static void LookAt(engine::Vector3 p) {
        // The canvas is switched off so that it cannot cover the world, and it stays off for later
        // pictures.
        if (engine::GameObject* ui = engine::GameObject::Find("UI_Canvas")) ui->SetActive(false);
        engine::Transform* cam = engine::Camera::main()->transform();
        // Only x and y follow the target; the camera keeps its own depth.
        cam->SetPosition({p.x, p.y, cam->position().z});
    }
    static void PixelOf(engine::Vector3 world, int& x, int& y) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        // Screen y counts up from the bottom while picture rows count down from the top, so y 0
        // becomes row 959.
        y = kH - 1 - static_cast<int>(s.y);
    }
    static bool Differs(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
    }
    static int ChangedNear(const Picture& a, const Picture& b, int cx, int cy, int radius) {
        int n = 0;
        // The window is cut at the picture's edges, which keeps the row-by-row index inside the
        // vector.
        for (int y = std::max(0, cy - radius); y < std::min(kH, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x < std::min(kW, cx + radius); ++x)
                n += Differs(a[static_cast<std::size_t>(y * kW + x)], b[static_cast<std::size_t>(y * kW + x)]) ? 1 : 0;
        return n;
    }
    /// Pixels that change near `obj` when it is hidden, the camera over it.
    int DrawnPixels(engine::GameObject* obj, int radius) {
        LookAt(obj->transform()->position());
        const Picture with = Grab();
        // No frame runs between the two pictures, so the world stands still and the object is the
        // only thing that changes.
        obj->SetActive(false);
        const Picture without = Grab();
        obj->SetActive(true);
        int x = 0, y = 0;
        PixelOf(obj->transform()->position(), x, y);
        return ChangedNear(with, without, x, y, radius);
    }
    /// Pixels of `colour` along the bar's middle row.
    int BarPixels(const Picture& p, engine::Color colour) const {
        int x0 = 0, y = 0;
        // The row is not clamped as the columns are, so the bar must lie inside the picture.
        PixelOf(root->monsterHpSlider->transform()->position(), x0, y);
        int n = 0;
        for (int x = std::max(0, x0 - 80); x < std::min(kW, x0 + 80); ++x)
            n += Differs(p[static_cast<std::size_t>(y * kW + x)], colour) ? 0 : 1;
        return n;
    }
};

TEST_F(BonusRenderTest, TheMonsterAndItsBarAreDrawnAndTheBarShrinksWithEveryHit) {
    ASSERT_TRUE(display.ok());
    Bought(0, 0, {1, 1, 1});
    GameDataUtils::_userData.isNewPlayerGuide = false;
    Start();
    MonsterItem* m = BringMonster();
    Run(2.5f);  // out of the portal and walking
    ASSERT_TRUE(m->isMove);
    EXPECT_GT(DrawnPixels(m->gameObject(), 60), 3000) << "the dinosaur stands where the world has it";
    // DrawnPixels left the camera over the monster, so this picture needs no new LookAt.
    const Picture full = Grab();
    const int green = BarPixels(full, m->greenColor);
    // The fill is 0.96 world units long.
    EXPECT_GT(static_cast<float>(green), 0.8f * 0.96f * engine::Camera::main()->pixelsPerUnit()) << "a full green bar above it";
    for (int i = 0; i < 15; ++i) m->Hit();  // half of 30
    Frames(1);
    // The frame just run may have moved the monster, so the camera is set over it again.
    LookAt(m->transform()->position());
    const Picture half = Grab();
    const int yellow = BarPixels(half, m->yellowColor);
    EXPECT_EQ(BarPixels(half, m->greenColor), 0);
    // With 96 green pixels before, 48 yellow ones are expected, give or take 12.
    EXPECT_NEAR(yellow, green / 2, green / 8) << "half the bar, in yellow";

    TapMonster();
    ASSERT_TRUE(RunUntil([] { return MissilesOut() > 0; }, 5.0f));
    // The wait above guarantees at least one missile, so front() has something to return.
    EXPECT_GT(DrawnPixels(MissilesInFlight().front(), 30), 80) << "a missile on its way";
}

TEST_F(BonusRenderTest, TheSuperPlaneIsDrawnWhereItFlies) {
    ASSERT_TRUE(display.ok());
    UseLines("Map0", 0, {StraightLine("Map0", "long", {-3.0f, 0.0f}, 40, {5, 30})});
    GameDataUtils::_userData.isNewPlayerGuide = false;
    Start();
    SuperPlaneItem* s = BringSuperPlane();
    Run(3.0f);
    ASSERT_TRUE(s->isFlying);
    // A radius of 50 gives a window of at most 100 by 100 pixels, of which more than 1500 must
    // change.
    EXPECT_GT(DrawnPixels(s->gameObject(), 50), 1500) << "the super plane flies where the world has it";
}

}  // namespace
