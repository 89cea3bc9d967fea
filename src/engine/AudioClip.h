// A sound clip decoded from a 16-bit (or 8-bit) PCM WAV file, and the process-wide clip cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;                 ///< file name without extension ("cash_1")
    int sampleRate = 0;               ///< frames per second
    int channels = 0;                 ///< 1 (mono) or 2 (stereo)
    std::vector<int16_t> samples;     ///< interleaved frames

    int64_t frameCount() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }

    /// Decodes a WAV image; a clear reason in `error` and none when it is not a PCM WAV we can play.
    static std::shared_ptr<AudioClip> Decode(std::string name, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// Reads and decodes a file; logs and returns none when it is missing or broken.
    static std::shared_ptr<const AudioClip> LoadFile(const std::filesystem::path& file);

    /// A clip by resource path without extension ("Sounds/bgm1"), decoded once per file and then kept.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    /// Every .wav clip directly in a resource folder, in name order.
    static std::vector<std::shared_ptr<const AudioClip>> LoadAll(std::string_view folder);
    /// Forgets the cached clips (tests that swap the data folder); clips in use stay alive.
    static void ClearCache();
};

/// The folder below the data folder that holds the game's clips.
inline constexpr const char* kSoundFolder = "Sounds";

}  // namespace engine
