// Design-time synthesiser of the game's sound clips (coins, explosions, the button click and the two
// music loops). Output is fixed: every noise source has its own fixed seed, so the same build writes
// the same files. airport-soundgen writes them as 16-bit mono WAV files into data/Sounds/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SynthClip {
    std::string name;
    int sampleRate = 0;
    std::vector<int16_t> samples;  ///< mono

    double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

class SoundSynth {
public:
    /// Every clip the game plays, in the order they are written.
    static const std::vector<std::string>& ClipNames();
    /// One clip by name; none for a name that is not ours.
    static std::optional<SynthClip> Render(std::string_view name);
    /// A 16-bit mono PCM WAV image of the clip.
    static std::vector<uint8_t> EncodeWav(const SynthClip& clip);
    /// Renders the named clips (all when `names` is empty) into `folder` as <name>.wav.
    /// False with the reason in `error` on an unknown name or a file that cannot be written.
    static bool WriteClips(const std::filesystem::path& folder, const std::vector<std::string>& names, std::string* error);
};
