// Sound table, playing by name and the remembered volumes.
#include "platform/MSoundManager.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace CommonWorkFlow::SoundManager {

void MSoundManager::AddAllSoundDemoAudioData() {
    auto clips = engine::AudioClip::LoadAll(engine::kSoundFolder);
    // The game plays on without them; one line says so, rather than one for every sound it skips.
    if (clips.empty())
        engine::Log::Warning(std::string("no sound clips in the data folder's ") + engine::kSoundFolder +
                             " (missing or empty): the game plays silently");
    for (auto& clip : clips) AddSoundDemoAudioData(clip->name, clip);
}

bool MSoundManager::AddSoundDemoAudioData(std::string_view _strID, std::shared_ptr<const engine::AudioClip> _dataAudioClip) {
    auto [it, added] = soundDemoAudioDatas.try_emplace(std::string(_strID), SoundDemoAudioData{std::move(_dataAudioClip), nullptr});
    if (!added) engine::Log::Warning("sound table already holds " + std::string(_strID) + "; the new clip is ignored");
    return added;
}

void MSoundManager::Play(As as, std::string_view name, float vol) {
    auto it = soundDemoAudioDatas.find(name);
    if (it == soundDemoAudioDatas.end()) {
        // Unknown names are logged and skipped for every form, so a missing clip never stops the game;
        // with no clips at all the start already said the game plays silently.
        if (!soundDemoAudioDatas.empty()) engine::Log::Error("音乐列表不存在Key:" + std::string(name));
        return;
    }
    SoundDemoAudioData& entry = it->second;
    int id = 0;
    switch (as) {
        case As::Sound: id = engine::Audio::PlaySound(entry.audioclip, vol); break;
        case As::Music: id = engine::Audio::PlayMusic(entry.audioclip, vol); break;
        case As::UISound: id = engine::Audio::PlayUISound(entry.audioclip, vol); break;
    }
    entry.audio = engine::Audio::GetAudio(id);
    if (as == As::Music && entry.audio) entry.audio->SetLoop(true);
}

void MSoundManager::PlaySound(std::string_view _strID, float vol) { Play(As::Sound, _strID, vol); }
void MSoundManager::PlayMusic(std::string_view _strID, float vol) { Play(As::Music, _strID, vol); }
void MSoundManager::PlayUISound(std::string_view _strID, float vol) { Play(As::UISound, _strID, vol); }

void MSoundManager::GlobalVolumeChanged(float _value) {
    engine::Audio::SetGlobalVolume(_value);
    engine::PlayerPrefs::SetFloat(kGlobalVolumeKey, _value);
}

void MSoundManager::GlobalMusicVolumeChanged(float _value) {
    engine::Audio::SetGlobalMusicVolume(_value);
    engine::PlayerPrefs::SetFloat(kGlobalMusicKey, _value);
}

void MSoundManager::GlobalSoundVolumeChanged(float _value) {
    engine::Audio::SetGlobalSoundsVolume(_value);
    engine::PlayerPrefs::SetFloat(kGlobalSoundKey, _value);
}

void MSoundManager::StopAllSound() {
    GlobalVolumeChanged(0.0f);
    GlobalMusicVolumeChanged(0.0f);
    GlobalSoundVolumeChanged(0.0f);
}

void MSoundManager::OpenAllSound() {
    GlobalVolumeChanged(1.0f);
    GlobalMusicVolumeChanged(1.0f);
    GlobalSoundVolumeChanged(1.0f);
}

bool MSoundManager::isAllVolumeOn() { return engine::PlayerPrefs::GetFloat(kGlobalVolumeKey, 0.0f) == 1.0f; }

void MSoundManager::StartGameMusic() {
    // The volumes are set before the music starts, not after: the device thread may mix a buffer in
    // between, and a player who switched sound off would hear a blip of music at every start.
    if (isAllVolumeOn())
        OpenAllSound();
    else
        StopAllSound();
    PlayMusic("bgm1", 1.0f);
}

}  // namespace CommonWorkFlow::SoundManager
