// Opening and closing the SDL audio device; the device thread calls Feed. Our own mixer does all the
// mixing, so SDL's plain audio device is all that is needed: no codec library is loaded.
#include "engine/AudioSdlBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/StderrCapture.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms per buffer
}  // namespace

AudioSdlBackend::AudioSdlBackend(int rate, int channels, std::string name) : mixer_(rate, channels), name_(std::move(name)) {}

std::unique_ptr<AudioSdlBackend> AudioSdlBackend::Open(std::string* why) {
    // Without a sound card the ALSA library prints its search to the terminal; those lines go to the
    // log's file only, and the caller says once that the game plays silently.
    StderrCapture capture;
    std::unique_ptr<AudioSdlBackend> opened = OpenDevice(why);
    for (const std::string& line : capture.Finish()) Log::Debug("audio: " + line);
    return opened;
}

std::unique_ptr<AudioSdlBackend> AudioSdlBackend::OpenDevice(std::string* why) {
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
    std::unique_ptr<AudioSdlBackend> backend(new AudioSdlBackend(kRate, kChannels, "SDL/" + driverName));
    // No format changes allowed: SDL converts for the device, so the mixer always writes s16 stereo.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kChunkFrames;
    want.callback = &AudioSdlBackend::Feed;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("audio device cannot be opened: " + error);
    }
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

AudioSdlBackend::~AudioSdlBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback, so the mixer outlives it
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
