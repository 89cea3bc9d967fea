// The game's sound front: the clip table by name, playing a clip as an effect, as music or as an
// interface sound, and the three global volumes (master, music, effects) kept in the preferences.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "platform/SoundDemoAudioData.h"

namespace CommonWorkFlow::SoundManager {

class MSoundManager : public engine::Component {
    ENGINE_COMPONENT("MSoundManager")
public:
    /// Clip name -> clip and latest playback; filled once per process.
    static inline std::map<std::string, SoundDemoAudioData, std::less<>> soundDemoAudioDatas;

    /// Preference keys of the three volumes (floats 0 to 1).
    static constexpr const char* kGlobalVolumeKey = "GlobalVolume";
    static constexpr const char* kGlobalMusicKey = "GlobalBGM";
    static constexpr const char* kGlobalSoundKey = "GlobalSound";

    void Awake() override { AddAllSoundDemoAudioData(); }

    /// Loads every clip of the sound folder, each under its own name.
    static void AddAllSoundDemoAudioData();
    /// Adds one clip under a name; false (and the first clip kept) when the name is taken.
    static bool AddSoundDemoAudioData(std::string_view _strID, std::shared_ptr<const engine::AudioClip> _dataAudioClip);

    static void PlaySound(std::string_view _strID, float vol);
    /// Plays as music, looping; it replaces the music that is playing.
    static void PlayMusic(std::string_view _strID, float vol);
    static void PlayUISound(std::string_view _strID, float vol);

    static void GlobalVolumeChanged(float _value);
    static void GlobalMusicVolumeChanged(float _value);
    static void GlobalSoundVolumeChanged(float _value);
    /// All three volumes to 0 (master, music, effects, in that order).
    static void StopAllSound();
    /// All three volumes to 1.
    static void OpenAllSound();
    static void SwitchBGM(float value) { GlobalMusicVolumeChanged(value); }
    static void SwitchSound(float value) { GlobalSoundVolumeChanged(value); }
    /// True only when the stored master volume is exactly 1; a missing key counts as 0 (off).
    static bool isAllVolumeOn();

    /// The game's first-frame sound step: music "bgm1" at volume 1, and all sound on or off by the
    /// stored master volume. A fresh installation therefore starts silent.
    static void StartGameMusic();

private:
    enum class As { Sound, Music, UISound };
    static void Play(As as, std::string_view name, float vol);
};

}  // namespace CommonWorkFlow::SoundManager
