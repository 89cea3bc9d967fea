// The sound front: opens the backend lazily, keeps the playbacks by id and applies the volumes.
#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/AudioSdlBackend.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Holds the one process-wide sound state behind the static Audio calls: the backend, the playbacks
// by id and a weak link to the current music. Play opens the backend when needed, starts a voice
// and files the playback under a new id. A handle reaches its voice through Owns, which compares
// the epoch stamped at the start with the current one. Replacing or closing the backend raises the
// epoch, so older handles report not playing and no longer touch the device.
struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    uint64_t epoch = 0;  ///< grows with every backend, so stale voices are recognised
    std::map<int, std::shared_ptr<AudioPlayback>> playbacks;
    std::weak_ptr<AudioPlayback> music;
    int nextId = 1;

    // This body runs before the members are destroyed. Releasing the pointer therefore keeps the
    // backend's destructor from running against an SDL that has already shut down.
    ~AudioState() {
        // At process end SDL may already be gone; only close a device that is still there.
        if (backend && !backend->IsSilent() && !SDL_WasInit(SDL_INIT_AUDIO)) (void)backend.release();
    }
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Only NaN differs from itself; it becomes silence here, since clamp would let it through.
float Clamp01(float v) { return v != v ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void Install(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = State();
    s.playbacks.clear();
    s.music.reset();
    s.backend.reset();  // close the old device before a new one opens
    s.backend = std::move(backend);
    ++s.epoch;
}

}  // namespace

// Always yields a backend. Once the silent one is installed, the device is not tried again until
// Shutdown or UseBackend changes the state.
AudioBackend& Audio::Backend() {
    AudioState& s = State();
    if (!s.backend) {
        std::string why;
        std::unique_ptr<AudioBackend> device = AudioSdlBackend::Open(&why);
        if (device) {
            Log::Info(std::string("audio: playing through ") + device->Name());
            Install(std::move(device));
        } else {
            Log::Info("audio: " + why + "; sound is silent");
            Install(std::make_unique<AudioSilentBackend>());
        }
    }
    return *s.backend;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) { Install(std::move(backend)); }

// Leaves no backend behind, so the next Play opens one afresh.
void Audio::Shutdown() {
    AudioState& s = State();
    s.playbacks.clear();
    s.music.reset();
    s.backend.reset();
    ++s.epoch;
}

// A voice number means something only to the backend that issued it, so this test has to pass
// before voice_ is used.
bool Audio::Owns(const AudioPlayback& p) { return State().backend && p.backendEpoch_ == State().epoch; }

// Interface sounds follow the sounds volume. Music at 0.5 with a music volume of 0.8 and a global
// volume of 0.5 gives 0.2.
float Audio::GainOf(const AudioPlayback& p) {
    const float group = p.kind_ == AudioKind::Music ? globalMusicVolume_ : globalSoundsVolume_;
    return Clamp01(p.volume_) * group * globalVolume_;
}

void Audio::Refresh(AudioPlayback& p) {
    if (Owns(p)) State().backend->SetGain(p.voice_, GainOf(p));
}

void Audio::RefreshAll() {
    for (auto& [id, p] : State().playbacks) Refresh(*p);
}

int Audio::Play(AudioKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        Log::Warning("audio: play asked without a clip");
        return 0;
    }
    // Has to come before the epoch is stamped below: a first call installs the backend and raises
    // the epoch.
    AudioBackend& backend = Backend();
    AudioState& s = State();
    // Ended playbacks leave the table (their handles, held elsewhere, still answer "not playing").
    for (auto it = s.playbacks.begin(); it != s.playbacks.end();)
        it = it->second->isPlaying() ? std::next(it) : s.playbacks.erase(it);
    // Only one music track plays at a time. The stopped one stays in the table until a later Play
    // sweeps it out.
    if (kind == AudioKind::Music)
        if (auto old = s.music.lock()) old->Stop();

    // Ids begin at 1, because 0 is the answer to a play without a clip.
    const int id = s.nextId++;
    if (s.nextId <= 0) s.nextId = 1;
    auto p = std::make_shared<AudioPlayback>(id, kind, std::move(clip), Clamp01(volume), loop);
    p->backendEpoch_ = s.epoch;
    p->voice_ = backend.Start(p->clip_, GainOf(*p), loop);
    s.playbacks[id] = p;
    if (kind == AudioKind::Music) s.music = p;
    return id;
}

int Audio::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    return Play(AudioKind::Music, std::move(clip), volume, loop);
}

int Audio::PlaySound(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    return Play(AudioKind::Sound, std::move(clip), volume, loop);
}

int Audio::PlayUISound(std::shared_ptr<const AudioClip> clip, float volume) {
    return Play(AudioKind::UISound, std::move(clip), volume, false);
}

// May return a playback that has already ended, since entries are swept only when something new is
// played.
std::shared_ptr<AudioPlayback> Audio::GetAudio(int id) {
    auto& table = State().playbacks;
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

void Audio::SetGlobalVolume(float value) {
    globalVolume_ = Clamp01(value);
    RefreshAll();
}

void Audio::SetGlobalMusicVolume(float value) {
    globalMusicVolume_ = Clamp01(value);
    RefreshAll();
}

void Audio::SetGlobalSoundsVolume(float value) {
    globalSoundsVolume_ = Clamp01(value);
    RefreshAll();
}

void Audio::StopAll() {
    AudioState& s = State();
    // Tests the pointer instead of calling Backend(), which would open a device just to silence
    // it. The epoch stays, so handles held elsewhere still match this backend.
    if (s.backend) s.backend->StopAll();
    s.playbacks.clear();
    s.music.reset();
}

// The value is stored even when the handle no longer owns a voice; only the push to the device is
// skipped. SetLoop works the same way.
void AudioPlayback::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    Audio::Refresh(*this);
}

void AudioPlayback::SetLoop(bool loop) {
    loop_ = loop;
    if (Audio::Owns(*this)) State().backend->SetLoop(voice_, loop);
}

// Ownership is tested first, so a stale voice number is not passed to a newer backend.
bool AudioPlayback::isPlaying() const { return Audio::Owns(*this) && State().backend->IsPlaying(voice_); }

void AudioPlayback::Stop() {
    if (Audio::Owns(*this)) State().backend->Stop(voice_);
}

}  // namespace engine
