// The real game in a real window under a virtual X server: a mouse drag moves the view.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/WindowSession.h"

namespace {

using testsupport::Shot;
using testsupport::WindowSession;

TEST(WindowDragTest, DraggingTheMapMovesTheView) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    WindowSession s;
    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "", error)) << error;

    // Two pictures in a row of the view left alone: planes keep flying, so it changes a little.
    const Shot before = s.Screenshot("before.png");
    const Shot still = s.Screenshot("still.png");

    // Drag upwards from the middle of the map, slowly, in small steps like a finger.
    std::string drag = "mousemove --window " + s.Window() + " 270 620 mousedown 1";
    for (int y = 600; y >= 380; y -= 20) drag += " mousemove --window " + s.Window() + " 270 " + std::to_string(y) + " sleep 0.03";
    drag += " sleep 0.05";
    ASSERT_TRUE(s.Xdotool(drag));
    const Shot moved = s.Screenshot("moved.png");
    s.Xdotool("mouseup 1");

    const double idle = testsupport::Difference(before, still);
    const double dragged = testsupport::Difference(still, moved);
    ASSERT_GE(idle, 0.0) << "screenshots unreadable";
    ASSERT_GE(dragged, 0.0) << "screenshots unreadable";
    std::cout << "changed pixels: idle " << idle << ", after the drag " << dragged << "\n";
    EXPECT_GT(dragged, 0.05) << "the view did not move (idle change " << idle << ")";
    EXPECT_GT(dragged, idle * 2.0) << "idle " << idle << ", dragged " << dragged;
    EXPECT_EQ(s.Quit(), 0) << "the game did not quit cleanly";
}

}  // namespace
