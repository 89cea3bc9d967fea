// Drawing only what changed since the last frame gives, frame after frame, exactly the picture of a
// whole redraw: the real game drawn twice side by side, with random taps and drags and a tower's
// panel opened and closed, compared to the bit every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "core/GameController.h"
#include "engine/Input.h"
#include "engine/OffscreenDisplay.h"
#include "engine/render/FrameRenderer.h"
#include "world/WorldFixture.h"

namespace {

class IncrementalRedrawTest : public worldtest::WorldFixture {};

int DifferingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

TEST_F(IncrementalRedrawTest, EveryFrameIsTheWholeRedrawsPicture) {
    constexpr int kW = 540, kH = 960;
    engine::OffscreenDisplay whole(kW, kH), changes(kW, kH);
    ASSERT_TRUE(whole.ok() && changes.ok());
    whole.frameRenderer().incremental = false;
    StartGame();
    std::mt19937 rnd(5);
    int partly = 0;
    engine::Vector2 finger;
    int fingerDown = 0;  ///< frames the finger stays down (a tap or a drag)
    for (int frame = 0; frame < 1200; ++frame) {
        if (frame == 200 || frame == 700) GameController::_instance->OpenUIIncreasePlane_Platform(0);
        if (fingerDown == 0 && frame % 23 == 0) {
            finger = {static_cast<float>(rnd() % kW), static_cast<float>(rnd() % kH)};
            engine::Input::FeedPointerDown(finger);
            fingerDown = rnd() % 3 == 0 ? 20 : 1;
        } else if (fingerDown > 0) {
            if (--fingerDown == 0) {
                engine::Input::FeedPointerUp(finger);
            } else {
                finger = finger + engine::Vector2{static_cast<float>(rnd() % 21) - 10.0f, static_cast<float>(rnd() % 21) - 10.0f};
                engine::Input::FeedPointerMove(finger);
            }
        }
        Frames(1);
        whole.DrawNow();
        changes.DrawNow();
        ASSERT_EQ(DifferingPixels(whole.surface(), changes.surface()), 0) << "frame " << frame;
        partly += changes.frameRenderer().drawnArea() < int64_t{kW} * kH;
    }
    // Most frames at rest change little of the picture.
    EXPECT_GT(partly, 300);
}

}  // namespace
