// A component that plays one clip on its object (like a speaker): clip, volume, loop, play/stop.
// It plays as an effect unless `music` is set; disabling or destroying the object stops it.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioPlayback.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT("AudioSource")
public:
    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = false;  ///< plays whenever the object becomes enabled
    bool music = false;        ///< plays as music (music volume, replaces other music) instead of as an effect

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool v);

    /// Starts the clip from the beginning (stopping this source's previous playback).
    void Play();
    /// Plays another clip once at a volume scale, beside whatever this source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> other, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

    /// Settings: "clip" (resource path such as "Sounds/bgm1", or just a clip name), "volume",
    /// "loop", "playOnAwake", "music".
    void Configure(const Settings& settings) override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1.0f;
    bool loop_ = false;
    std::shared_ptr<AudioPlayback> playback_;
};

/// Registers the audio components by type name (templates refer to "AudioSource").
void RegisterAudioComponents();

}  // namespace engine
