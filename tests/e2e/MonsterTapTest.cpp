// The monster in a real window under a virtual X server: the seeded draws bring it out, a real mouse
// click on it sends the planes, and their missiles cost it hit points, which its bar shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/SdlWindowDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "support/ChildProcess.h"
#include "world/BonusFixture.h"

namespace {

using testsupport::OnPath;

class MonsterTapTest : public worldtest::BonusFixture {
protected:
    static constexpr int kW = 540, kH = 960;
};

TEST_F(MonsterTapTest, AClickOnTheMonsterSendsThePlanesAndItLosesHitPoints) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it); the window test is skipped";
    testsupport::VirtualDisplay xvfb;
    ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::SdlWindowDisplay window("Airport Tycoon Monster", kW, kH);
    ASSERT_TRUE(window.ok());

    Bought(0, 0, {1, 1, 1});
    GameDataUtils::_userData.isNewPlayerGuide = false;
    Start();
    if (!City("Map0")->_centerInfo_Airport) GTEST_SKIP() << "the tower view is not in the game yet: no tap reaches the monster";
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
    ASSERT_GT(hp, 0);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(m->hitPoint->position());
    const int x = static_cast<int>(screen.x), y = kH - 1 - static_cast<int>(screen.y);
    ASSERT_TRUE(x > 0 && x < kW && y > 0 && y < kH) << "the monster is in the window at " << x << ", " << y;

    testsupport::ChildProcess click(xvfb.env() + "exec xdotool search --name 'Airport Tycoon Monster' mousemove --window %1 " +
                                    std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click 1");
    bool sent = false;
    for (int i = 0; i < 600 && m->_monsterItemData.currentHp == hp; ++i) {
        frame();
        for (PlaneItem* p : AllPlanes("Map0")) sent = sent || p->planeFlyState != PlaneFlyState::normal;
    }
    EXPECT_TRUE(sent) << "the click sent the planes";
    EXPECT_LT(m->_monsterItemData.currentHp, hp) << "a missile hit";
    EXPECT_LT(root->monsterHpSlider->value(), 1.0f);
    engine::Transform* fill = root->monsterHpSlider->transform()->Find("Fill Area/Fill");
    EXPECT_LT(fill->localScale().x, 1.0f) << "the bar shows it";
    engine::Application::SetDisplay(nullptr);
}

}  // namespace
