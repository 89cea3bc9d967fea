// A sound clip decoded from a 16-bit (or 8-bit) PCM WAV file, and the process-wide clip cache. Clips
// of the cache read only their file's header until something plays them: a run without a sound device
// never decodes a sample.
#pragma once

#include <atomic>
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
    /// Interleaved frames. A clip of the cache has them once ReadSamples() ran (a player calls it).
    mutable std::vector<int16_t> samples;

    int64_t frameCount() const {
        if (channels <= 0) return 0;
        return pending_.load(std::memory_order_acquire) ? pendingFrames_ : static_cast<int64_t>(samples.size()) / channels;
    }
    double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }

    /// Decodes the frames of a cached clip from its file, once (main thread); other clips have them. A
    /// file that has gone or changed meanwhile is logged and leaves the clip empty.
    void ReadSamples() const;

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

private:
    /// The frames are still in the file: where they are and how they are stored.
    mutable std::atomic<bool> pending_{false};
    int64_t pendingFrames_ = 0;
    std::filesystem::path file_;
    uint64_t dataOffset_ = 0;
    uint64_t dataBytes_ = 0;
    int bits_ = 16;

    static std::shared_ptr<const AudioClip> LoadHeader(const std::filesystem::path& file);
};

/// The folder below the data folder that holds the game's clips.
inline constexpr const char* kSoundFolder = "Sounds";

}  // namespace engine
