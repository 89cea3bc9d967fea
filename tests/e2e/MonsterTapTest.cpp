// The monster in a real window under a virtual X server: the seeded draws bring it out, a real mouse
// click on it sends the planes, and their missiles cost it hit points, which its bar shows.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/SdlWindowDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "support/ChildProcess.h"
#include "support/RunCommand.h"
#include "world/BonusFixture.h"

namespace {

using testsupport::OnPath;
using testsupport::WindowId;

class MonsterTapTest : public worldtest::BonusFixture {
protected:
    static constexpr int kW = 540, kH = 960;
    std::string display;

    /// Window pixel of a world point.
    static void PixelOf(engine::Vector3 world, int& x, int& y) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        x = static_cast<int>(s.x);
        y = kH - 1 - static_cast<int>(s.y);
    }
    /// Pixels of the bar's green along its middle row, in a picture of the window as the X server
    /// shows it; -1 when no picture could be taken.
    int GreenOfTheBar(const std::string& name, MonsterItem* m) {
        const std::string file = (TempDir() / name).string();
        const std::string cmd = "DISPLAY=" + display + " import -window \"$(DISPLAY=" + display +
                                " xdotool search --name 'Airport Tycoon Monster' | head -1)\" " + file + " 2>/dev/null";
        if (testsupport::Shell(cmd) != 0) return -1;
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return -1;
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!pic) return -1;
        int cx = 0, cy = 0;
        PixelOf(root->monsterHpSlider->transform()->position(), cx, cy);
        const auto near = [](int a, float b) { return std::abs(a - static_cast<int>(b * 255.0f)) < 40; };
        int n = 0;
        for (int x = std::max(0, cx - 80); x < std::min(pic->w, cx + 80); ++x) {
            const auto* px = static_cast<unsigned char*>(pic->pixels) + cy * pic->pitch + x * 4;
            n += near(px[0], m->greenColor.r) && near(px[1], m->greenColor.g) && near(px[2], m->greenColor.b);
        }
        SDL_FreeSurface(pic);
        return n;
    }
};

TEST_F(MonsterTapTest, AClickOnTheMonsterSendsThePlanesAndItLosesHitPoints) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it); the window test is skipped";
    testsupport::VirtualDisplay xvfb;
    ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
    display = xvfb.name();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::SdlWindowDisplay window("Airport Tycoon Monster", kW, kH);
    ASSERT_TRUE(window.ok());

    Bought(0, 0, {1, 1, 1});
    GameDataUtils::_userData.isNewPlayerGuide = false;
    Start();
    // The seeded draws, run undrawn: one of the first draws brings the monster.
    ASSERT_TRUE(RunUntil([&] { return root->IsMonsterOut(); }, 49.0f * 20.0f)) << "no monster in twenty draws";
    MonsterItem* m = root->monsterItem;
    ASSERT_TRUE(RunUntil([&] { return m->isMove; }, 3.0f));

    engine::Application::SetDisplay(&window);
    // Frames on the real clock, so that the X events of the click arrive between them.
    auto frame = [&] {
        window.PollEvents();
        engine::Application::RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    };
    // The player drags the monster into view: the camera over it.
    engine::Transform* cam = engine::Camera::main()->transform();
    const engine::Vector3 at = m->transform()->position();
    cam->SetPosition({at.x, at.y, cam->position().z});
    for (int i = 0; i < 10; ++i) frame();
    const int hp = m->_monsterItemData.currentHp;
    ASSERT_GT(hp, 3);
    const int greenBefore = GreenOfTheBar("before.png", m);
    int x = 0, y = 0;
    PixelOf(m->hitPoint->position(), x, y);
    ASSERT_TRUE(x > 0 && x < kW && y > 0 && y < kH) << "the monster is in the window at " << x << ", " << y;

    // The window is found before the click starts, without frames running: on a busy machine the
    // search is slow, and the monster would walk on meanwhile.
    const std::string wid = WindowId(xvfb.env(), "Airport Tycoon Monster");
    ASSERT_FALSE(wid.empty()) << "xdotool does not find the window";
    testsupport::ChildProcess click(xvfb.env() + "exec xdotool mousemove --window " + wid + " " +
                                    std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click 1");
    bool sent = false;
    // Three planes, three missiles.
    for (int i = 0; i < 600 && m->_monsterItemData.currentHp > hp - 3; ++i) {
        frame();
        for (PlaneItem* p : AllPlanes("Map0")) sent = sent || p->planeFlyState != PlaneFlyState::normal;
    }
    EXPECT_TRUE(sent) << "the click sent the planes";
    EXPECT_EQ(m->_monsterItemData.currentHp, hp - 3) << "every missile hit";
    frame();
    const int greenAfter = GreenOfTheBar("after.png", m);
    EXPECT_GT(greenBefore, 60) << "the full bar in the window";
    EXPECT_LT(greenAfter, greenBefore - 4) << "the bar in the window shows the lost hit points";
    engine::Application::SetDisplay(nullptr);
}

}  // namespace
