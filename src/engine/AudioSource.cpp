// AudioSource playback through the sound front.
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace engine {

// Plays a clip through Audio and keeps the handle of the latest playback, so later volume and loop
// changes reach it while it sounds. Volume is held between 0 and 1. The handle may be null, so the
// methods test it before use.
void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (playback_) playback_->SetVolume(volume_);
}

void AudioSource::SetLoop(bool v) {
    loop_ = v;
    if (playback_) playback_->SetLoop(v);
}

void AudioSource::Play() {
    // Comes before the clip test, so Play without a clip still ends the previous playback.
    Stop();
    if (!clip) return;
    int id = music ? Audio::PlayMusic(clip, volume_, loop_) : Audio::PlaySound(clip, volume_, loop_);
    playback_ = Audio::GetAudio(id);
}

// The handle is not kept, so Stop and later volume changes do not reach a one-shot.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> other, float volumeScale) {
    if (other) Audio::PlaySound(std::move(other), volume_ * volumeScale, false);
}

void AudioSource::Stop() {
    if (playback_) playback_->Stop();
    playback_.reset();
}

bool AudioSource::isPlaying() const { return playback_ && playback_->isPlaying(); }

// A setting that is absent or of the wrong type leaves the present value alone.
void AudioSource::Configure(const Settings& settings) {
    if (!settings.is_object()) return;
    if (auto it = settings.find("clip"); it != settings.end() && it->is_string()) {
        std::string path = it->get<std::string>();
        // A bare "cash_1" becomes "Sounds/cash_1"; a name with a slash is used as given.
        if (path.find('/') == std::string::npos) path = std::string(kSoundFolder) + "/" + path;
        clip = AudioClip::Load(path);
    }
    if (auto it = settings.find("volume"); it != settings.end() && it->is_number()) SetVolume(it->get<float>());
    if (auto it = settings.find("loop"); it != settings.end() && it->is_boolean()) loop_ = it->get<bool>();
    if (auto it = settings.find("playOnAwake"); it != settings.end() && it->is_boolean()) playOnAwake = it->get<bool>();
    if (auto it = settings.find("music"); it != settings.end() && it->is_boolean()) music = it->get<bool>();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace engine
