// The real game drawn offscreen: the picture is not blank, towers and planes are drawn where the
// world places them, and texts are drawn.
#include <gtest/gtest.h>

#include <vector>

#include "core/LoadingScene.h"
#include "engine/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "world/WorldFixture.h"

namespace {

using Picture = std::vector<engine::Color>;

Picture Grab(engine::OffscreenDisplay& d) {
    d.DrawNow();
    Picture p;
    p.reserve(static_cast<std::size_t>(d.width() * d.height()));
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) p.push_back(d.PixelAt(x, y));
    return p;
}

bool Differs(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
}

/// Pixels that differ between two pictures within `radius` of a pixel position.
int ChangedNear(const Picture& a, const Picture& b, int w, int h, int cx, int cy, int radius) {
    int n = 0;
    for (int y = std::max(0, cy - radius); y < std::min(h, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(w, cx + radius); ++x)
            n += Differs(a[static_cast<std::size_t>(y * w + x)], b[static_cast<std::size_t>(y * w + x)]) ? 1 : 0;
    return n;
}

class GameRenderTest : public worldtest::WorldFixture {
protected:
    static constexpr int kW = 540, kH = 960;
    /// Output pixel of a world point, or false when it is off the picture.
    bool PixelOf(engine::Vector3 world, int& x, int& y) const {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return false;
        engine::Vector3 s = cam->WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        y = kH - 1 - static_cast<int>(s.y);
        return x >= 20 && x < kW - 20 && y >= 20 && y < kH - 20;
    }
};

TEST_F(GameRenderTest, TowersAndPlanesAreDrawnWhereTheWorldPlacesThem) {
    engine::OffscreenDisplay display(kW, kH);
    ASSERT_TRUE(display.ok());
    UnlockCities(1);
    (*(*GameDataUtils::_gameCityDataList)[0].StationInfoList)[0].contentPlaneLevel = MakeSharedList<int32_t>({3, 0, 0});
    StartGame();
    Run(6.0f);
    // The world alone: the main screen's bars would cover planes and towers near the edges.
    if (engine::GameObject* ui = engine::GameObject::Find("UI_Canvas")) ui->SetActive(false);

    Picture full = Grab(display);
    // Not blank: the city's picture has many colours.
    int varied = 0;
    for (std::size_t i = 1; i < full.size(); i += 97) varied += Differs(full[i], full[0]) ? 1 : 0;
    EXPECT_GT(varied, static_cast<int>(full.size() / 97 / 4));

    // Each visible plane, hidden, leaves a change in the picture right where it flies.
    std::vector<PlaneItem*> planes = Planes("Map0", 0);
    ASSERT_EQ(planes.size(), 3u);
    int checked = 0;
    for (PlaneItem* p : planes) {
        int x = 0, y = 0;
        if (!p->isFlying || !PixelOf(p->transform()->position(), x, y)) continue;
        p->gameObject()->SetActive(false);
        Picture without = Grab(display);
        p->gameObject()->SetActive(true);
        int near = ChangedNear(full, without, kW, kH, x, y, 14);
        // Far from the plane only its trail may change.
        int far = ChangedNear(full, without, kW, kH, x, y > kH / 2 ? 40 : kH - 40, 14);
        EXPECT_GT(near, 20) << "plane at pixel " << x << "," << y;
        EXPECT_GT(near, 4 * far) << "plane at pixel " << x << "," << y;
        ++checked;
    }
    EXPECT_GE(checked, 1) << "no plane was on screen";

    // The first tower likewise.
    engine::Transform* tower = City("Map0")->transform()->Find("Towers/formItem0");
    ASSERT_NE(tower, nullptr);
    int tx = 0, ty = 0;
    ASSERT_TRUE(PixelOf(tower->position(), tx, ty));
    tower->gameObject()->SetActive(false);
    Picture noTower = Grab(display);
    EXPECT_GT(ChangedNear(full, noTower, kW, kH, tx, ty, 30), 200);
}

TEST_F(GameRenderTest, TheLoadingPercentageIsDrawnAsText) {
    engine::OffscreenDisplay display(kW, kH);
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    auto* loading = engine::GameObject::Find("LoadingScene")->GetComponent<LoadingScene>();
    Frames(3);
    ASSERT_NE(loading->sliderTex, nullptr);
    loading->sliderTex->text = "88%";
    Picture with = Grab(display);
    loading->sliderTex->text = "";
    Picture without = Grab(display);
    int changed = 0;
    for (std::size_t i = 0; i < with.size(); ++i) changed += Differs(with[i], without[i]) ? 1 : 0;
    EXPECT_GT(changed, 300) << "the text leaves glyph pixels";
    EXPECT_LT(changed, kW * kH / 10) << "and nothing else changes";
}

}  // namespace
