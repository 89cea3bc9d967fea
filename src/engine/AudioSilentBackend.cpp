// Silent playback bookkeeping.
#include "engine/AudioSilentBackend.h"

#include "engine/Time.h"

namespace engine {

int AudioSilentBackend::Start(std::shared_ptr<const AudioClip> clip, float /*gain*/, bool loop) {
    const int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    // Forget playbacks that have ended so a long session does not collect them.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
    if (clip && clip->frameCount() > 0) voices_[id] = Voice{Time::unscaledTime(), clip->length(), loop};
    return id;
}

void AudioSilentBackend::SetLoop(int voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !IsPlaying(voice)) return;
    if (it->second.loop && !loop) {
        // Ends at the close of the pass it is in, as a looping voice does when it stops looping.
        double elapsed = Time::unscaledTime() - it->second.startTime;
        double passes = static_cast<int64_t>(elapsed / it->second.length);
        it->second.startTime += passes * it->second.length;
    }
    it->second.loop = loop;
}

bool AudioSilentBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Time::unscaledTime() - it->second.startTime < it->second.length;
}

}  // namespace engine
