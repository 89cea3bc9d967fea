// The sound package the game plays through: music, effects and interface sounds at a volume, each
// returning a playback id; handles by id; three global volumes (master, music, effects). The device
// is opened on first use; without one everything plays silently.
#pragma once

#include <memory>

#include "engine/AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/AudioPlayback.h"

namespace engine {

class Audio {
public:
    /// Plays a clip as music; a new music playback replaces the one that is playing.
    static int PlayMusic(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
    /// Plays a clip as a sound effect.
    static int PlaySound(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
    /// Plays a clip as an interface sound (button clicks); the effects volume applies to it too.
    static int PlayUISound(std::shared_ptr<const AudioClip> clip, float volume = 1.0f);
    /// The handle of a playback; none for an unknown id (0 is never used) or one long finished.
    static std::shared_ptr<AudioPlayback> GetAudio(int id);

    static float globalVolume() { return globalVolume_; }
    static void SetGlobalVolume(float value);
    static float globalMusicVolume() { return globalMusicVolume_; }
    static void SetGlobalMusicVolume(float value);
    static float globalSoundsVolume() { return globalSoundsVolume_; }
    static void SetGlobalSoundsVolume(float value);

    /// Stops every playback.
    static void StopAll();

    /// The backend in use, opening the device on first use.
    static AudioBackend& Backend();
    static bool IsSilent() { return Backend().IsSilent(); }
    /// Uses this backend from now on (headless runs, tests); playbacks of the old one end.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    /// Closes the device and forgets every playback; the next play opens it again. The volumes stay.
    static void Shutdown();

private:
    friend class AudioPlayback;
    static int Play(AudioKind kind, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    static float GainOf(const AudioPlayback& p);
    static void Refresh(AudioPlayback& p);
    static void RefreshAll();
    static bool Owns(const AudioPlayback& p);

    static inline float globalVolume_ = 1.0f;
    static inline float globalMusicVolume_ = 1.0f;
    static inline float globalSoundsVolume_ = 1.0f;
};

}  // namespace engine
