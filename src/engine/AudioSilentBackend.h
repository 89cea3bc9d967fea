// The backend without a device: nothing is heard, but playbacks still start, loop and end on the
// game's unscaled clock, so the game sees the same playing states as with sound.
#pragma once

#include <map>

#include "engine/AudioBackend.h"

namespace engine {

class AudioSilentBackend final : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    int Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void SetGain(int /*voice*/, float /*gain*/) override {}
    void SetLoop(int voice, bool loop) override;
    void Stop(int voice) override { voices_.erase(voice); }
    void StopAll() override { voices_.clear(); }
    bool IsPlaying(int voice) const override;

private:
    struct Voice {
        double startTime;  ///< Time::unscaledTime at the start
        double length;     ///< seconds
        bool loop;
    };
    std::map<int, Voice> voices_;
    int nextId_ = 1;
};

}  // namespace engine
