// Clip playback: a clip plays to its end and stays there, and playing it again starts it over (a
// button's press animation plays on every press).
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Animation.h"
#include "support/EngineFixture.h"

namespace {

class AnimationTest : public testsupport::EngineFixture {};

TEST_F(AnimationTest, AFinishedClipPlaysAgainFromItsStart) {
    engine::GameObject* obj = engine::GameObject::Create("Button");
    auto* anim = obj->AddComponent<engine::Animation>();
    engine::AnimationClip press;
    press.name = "press";
    press.length = 0.2f;
    press.scale = {{0.0f, 1.0f, 1.0f}, {0.1f, 0.5f, 0.5f}, {0.2f, 1.0f, 1.0f}};
    anim->clips.push_back(press);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(anim->Play());
        Frames(6);  // 0.1 s: the middle of the press
        EXPECT_NEAR(obj->transform()->localScale().x, 0.5f, 0.05f);
        Frames(12);
        EXPECT_NEAR(obj->transform()->localScale().x, 1.0f, 0.01f) << "back at its end";
    }
}

}  // namespace
