// The handle of one playback of a clip (as music, effect or interface sound): its volume and loop
// can change while it plays. Handles stay valid after the sound ends; they then report not playing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/AudioClip.h"

namespace engine {

enum class AudioKind { Music, Sound, UISound };

class AudioPlayback {
public:
    AudioPlayback(int id, AudioKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop)
        : id_(id), kind_(kind), clip_(std::move(clip)), volume_(volume), loop_(loop) {}

    int id() const { return id_; }
    AudioKind kind() const { return kind_; }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    /// Own volume, 0 to 1; the global volumes scale it.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool isPlaying() const;
    void Stop();

private:
    friend class Audio;
    int id_;
    AudioKind kind_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_;
    bool loop_;
    int voice_ = 0;         ///< the backend's voice
    uint64_t backendEpoch_ = 0;  ///< which opened backend the voice belongs to
};

}  // namespace engine
