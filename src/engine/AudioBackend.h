// Where sound goes: a real device (SDL's audio) or nowhere (the silent backend). The front (Audio)
// works out each voice's gain from its volume and the global volumes; a backend only plays voices.
#pragma once

#include <memory>

#include "engine/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    /// True when nothing is heard (no device).
    virtual bool IsSilent() const = 0;

    /// Starts a clip and returns its voice id (never 0).
    virtual int Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

}  // namespace engine
