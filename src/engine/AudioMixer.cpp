// Mixing: linear-interpolated resampling, mono/stereo mapping, per-buffer gain ramps, clipping.
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps the voices in the order they started and sums them into one output buffer. The control
// calls only change a voice's fields under mutex_, and Mix acts on them at the next buffer: it
// ramps to a new gain, fades out a stopping voice and removes finished ones. Start has the clip
// decoded before it adds the voice, so Mix finds the samples in memory.
AudioMixer::AudioMixer(int outputRate, int outputChannels)
    : outputRate_(outputRate > 0 ? outputRate : 44100), outputChannels_(outputChannels == 1 ? 1 : 2) {}

// The caller holds mutex_, and the pointer is good only until voices_ changes. Null means the
// voice has ended or never played.
AudioMixer::Voice* AudioMixer::Find(int voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

int AudioMixer::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // Done outside the lock, so reading the file does not hold up Mix.
    if (clip) clip->ReadSamples();  // before the device thread can see the voice
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    if (!clip || clip->frameCount() == 0) return id;  // nothing to hear; the id just reports "not playing"
    // New voices are appended and erasing keeps the order, so the first match is the oldest. The
    // victim goes at once, without a fade.
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        // The oldest one-shot makes room; a loop (the music) goes only when nothing else can.
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.loop; });
        voices_.erase(victim != voices_.end() ? victim : voices_.begin());
    }
    Voice v;
    v.id = id;
    // A 22050 Hz clip on a 44100 Hz output steps by 0.5, so each source frame spans two output
    // frames and the pitch is kept.
    v.step = static_cast<double>(clip->sampleRate) / outputRate_;
    v.clip = std::move(clip);
    v.gain = v.appliedGain = std::max(0.0f, gain);
    v.loop = loop;
    voices_.push_back(std::move(v));
    return id;
}

void AudioMixer::SetGain(int voice, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->gain = std::max(0.0f, gain);
        if (!v->mixed) v->appliedGain = v->gain;  // not heard yet: no ramp from the old value
    }
}

void AudioMixer::SetLoop(int voice, bool loop) {
    std::lock_guard lock(mutex_);
    // Mix looks at the flag when the clip's end is reached, so switching it off lets the current
    // pass play out.
    if (Voice* v = Find(voice)) v->loop = loop;
}

void AudioMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        // A voice not mixed yet has no sound to fade, so it is dropped right here; others stay
        // until Mix has faded them.
        if (!v->mixed) v->finished = true;
        v->stopping = true;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.finished; }), voices_.end());
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v.stopping = true;
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.mixed; }), voices_.end());
}

bool AudioMixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    // A fading voice already counts as not playing, though VoiceCount still includes it.
    return v && !v->stopping && !v->finished;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    const int ch = outputChannels_;
    std::lock_guard lock(mutex_);
    scratch_.assign(static_cast<size_t>(frames) * ch, 0.0f);
    for (auto& v : voices_) {
        const AudioClip& clip = *v.clip;
        const int64_t total = clip.frameCount();
        const int srcCh = clip.channels;
        const float from = v.appliedGain;
        const float to = v.stopping ? 0.0f : v.gain;
        const float scale = 1.0f / 32768.0f;
        for (int i = 0; i < frames; ++i) {
            // Tested before a frame is read, so a voice that ends exactly with a buffer is removed
            // by the next Mix.
            if (v.position >= static_cast<double>(total)) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The fraction is kept so the loop stays in time: with 100 frames, position 100.5
                // becomes 0.5.
                v.position = std::fmod(v.position, static_cast<double>(total));
            }
            const int64_t i0 = static_cast<int64_t>(v.position);
            int64_t i1 = i0 + 1;
            if (i1 >= total) i1 = v.loop ? 0 : i0;  // a loop blends into its own start
            // Position 2.25 takes 0.75 of frame 2 and 0.25 of frame 3.
            const float t = static_cast<float>(v.position - static_cast<double>(i0));
            // Over 4 frames a fade from 1 to 0 applies 1, 0.75, 0.5 and 0.25; the next buffer
            // would start at 0, so there is no jump.
            const float g = (from + (to - from) * (static_cast<float>(i) / frames)) * scale;
            float left = clip.samples[i0 * srcCh] * (1.0f - t) + clip.samples[i1 * srcCh] * t;
            float right = left;
            if (srcCh == 2) right = clip.samples[i0 * 2 + 1] * (1.0f - t) + clip.samples[i1 * 2 + 1] * t;
            if (ch == 1) {
                scratch_[i] += 0.5f * (left + right) * g;
            } else {
                scratch_[2 * i] += left * g;
                scratch_[2 * i + 1] += right * g;
            }
            v.position += v.step;
        }
        v.appliedGain = to;
        v.mixed = true;
        if (v.stopping) v.finished = true;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& x) { return x.finished; }), voices_.end());
    for (size_t i = 0; i < scratch_.size(); ++i) {
        // A soft knee above 0.9 keeps many overlapping coins from cracking.
        float s = scratch_[i];
        float a = std::fabs(s);
        // A level of 1.1 becomes 0.9 + 0.1 * tanh(2), about 0.996; levels up to 0.9 pass
        // unchanged.
        if (a > 0.9f) s = std::copysign(0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f), s);
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    }
}

}  // namespace engine
