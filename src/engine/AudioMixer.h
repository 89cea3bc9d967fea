// The software mixer behind the sound device: voices of clips at a gain, resampled and summed into
// 16-bit frames. Thread-safe: the device thread calls Mix while the game starts and stops voices.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    /// Output format: frames per second and 1 or 2 channels, 16-bit signed.
    AudioMixer(int outputRate, int outputChannels);

    int outputRate() const { return outputRate_; }
    int outputChannels() const { return outputChannels_; }

    /// Starts a voice and returns its id (never 0). When all voices are busy the oldest one-shot
    /// makes room, so a crowd of effects never cuts the music.
    int Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void SetGain(int voice, float gain);
    void SetLoop(int voice, bool loop);
    /// Fades the voice out over the next buffer (no click) and then drops it.
    void Stop(int voice);
    void StopAll();
    bool IsPlaying(int voice) const;
    int VoiceCount() const;

    /// Fills `frames` output frames (interleaved) with the mix of every voice.
    void Mix(int16_t* out, int frames);

    static constexpr int kMaxVoices = 32;

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;   ///< in source frames
        double step = 1.0;       ///< source frames per output frame
        float gain = 1.0f;       ///< target gain
        float appliedGain = 1.0f;  ///< gain at the end of the last mixed buffer
        bool mixed = false;      ///< has been through Mix at least once
        bool loop = false;
        bool stopping = false;
        bool finished = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    const int outputRate_;
    const int outputChannels_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    int nextId_ = 1;
};

}  // namespace engine
