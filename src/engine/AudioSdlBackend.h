// The sound device through SDL's audio: SDL opens the device and its thread pulls frames from our mixer.
#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>

#include "engine/AudioBackend.h"
#include "engine/AudioMixer.h"

namespace engine {

class AudioSdlBackend final : public AudioBackend {
public:
    /// Opens the default device at 44100 Hz stereo; none (with the reason in `why`) when there is no
    /// usable device, including SDL's "dummy" driver, which only pretends to have one.
    static std::unique_ptr<AudioSdlBackend> Open(std::string* why);
    ~AudioSdlBackend() override;

    const char* Name() const override { return name_.c_str(); }
    bool IsSilent() const override { return false; }
    int Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override { return mixer_.Start(std::move(clip), gain, loop); }
    void SetGain(int voice, float gain) override { mixer_.SetGain(voice, gain); }
    void SetLoop(int voice, bool loop) override { mixer_.SetLoop(voice, loop); }
    void Stop(int voice) override { mixer_.Stop(voice); }
    void StopAll() override { mixer_.StopAll(); }
    bool IsPlaying(int voice) const override { return mixer_.IsPlaying(voice); }

private:
    /// Open without the capture of what the sound libraries print.
    static std::unique_ptr<AudioSdlBackend> OpenDevice(std::string* why);

    AudioSdlBackend(int rate, int channels, std::string name);
    static void Feed(void* self, unsigned char* stream, int len);

    AudioMixer mixer_;
    std::string name_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
