// The desktop's M key switches all sound on and off, and the choice is kept.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "platform/DesktopShortcuts.h"
#include "platform/MSoundManager.h"
#include "support/EngineFixture.h"

namespace {

using CommonWorkFlow::SoundManager::MSoundManager;

// Feeds key presses to the shortcut component and reads both the sound manager's state and the
// stored volumes, so a toggle that changed one without the other would fail.
class DesktopShortcutsTest : public testsupport::EngineFixture {};

TEST_F(DesktopShortcutsTest, TheMKeyTogglesAllSound) {
    engine::GameObject::Create("Keys")->AddComponent<DesktopShortcuts>();
    ASSERT_FALSE(MSoundManager::isAllVolumeOn()) << "a fresh store starts silent";
    engine::Input::FeedKeyDown('m');
    Frames(1);
    EXPECT_TRUE(MSoundManager::isAllVolumeOn());
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("GlobalBGM"), 1.0f);
    // Further frames without a new press must not toggle again; a key still counted as pressed
    // would flip the sound back.
    Frames(3);
    EXPECT_TRUE(MSoundManager::isAllVolumeOn()) << "a key counts once, in its own frame";
    engine::Input::FeedKeyDown('x');
    Frames(1);
    EXPECT_TRUE(MSoundManager::isAllVolumeOn());
    engine::Input::FeedKeyDown('m');
    Frames(1);
    EXPECT_FALSE(MSoundManager::isAllVolumeOn());
    // The music volume was checked after switching on, the effects volume after switching off.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("GlobalSound"), 0.0f);
}

}  // namespace
