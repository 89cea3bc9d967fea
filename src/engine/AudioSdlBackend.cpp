// Opening and closing the SDL_mixer device; the device thread calls Feed.
#include "engine/AudioSdlBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms per buffer
}  // namespace

AudioSdlBackend::AudioSdlBackend(int rate, int channels, std::string name) : mixer_(rate, channels), name_(std::move(name)) {}

std::unique_ptr<AudioSdlBackend> AudioSdlBackend::Open(std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("no audio driver: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string driverName = driver ? driver : "";
    if (driverName.empty() || driverName == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("no audio device (driver \"" + driverName + "\")");
    }
    // No format changes allowed: SDL converts for the device, so the mixer always writes s16 stereo.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("audio device cannot be opened: " + error);
    }
    Mix_AllocateChannels(0);  // every voice goes through our mixer
    std::unique_ptr<AudioSdlBackend> backend(new AudioSdlBackend(kRate, kChannels, "SDL_mixer/" + driverName));
    Mix_HookMusic(&AudioSdlBackend::Feed, backend.get());
    return backend;
}

AudioSdlBackend::~AudioSdlBackend() {
    Mix_HookMusic(nullptr, nullptr);  // waits for a running callback, so the mixer outlives it
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSdlBackend::Feed(void* self, unsigned char* stream, int len) {
    auto* backend = static_cast<AudioSdlBackend*>(self);
    const int frameBytes = static_cast<int>(sizeof(int16_t)) * backend->mixer_.outputChannels();
    const int frames = len / frameBytes;
    backend->mixer_.Mix(reinterpret_cast<int16_t*>(stream), frames);
    if (frames * frameBytes < len) std::memset(stream + frames * frameBytes, 0, static_cast<size_t>(len - frames * frameBytes));
}

}  // namespace engine
