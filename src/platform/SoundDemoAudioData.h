// One entry of the sound table: a clip and the handle of its latest playback.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioPlayback.h"

namespace CommonWorkFlow::SoundManager {

struct SoundDemoAudioData {
    std::shared_ptr<const engine::AudioClip> audioclip;
    std::shared_ptr<engine::AudioPlayback> audio;  ///< latest playback of the clip; none until it was played
};

}  // namespace CommonWorkFlow::SoundManager
