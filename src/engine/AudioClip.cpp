// WAV decoding, header-only loading with decoding on first play, and the clip cache.
#include "engine/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Reads PCM WAV data into 16-bit samples along two paths that share ParseLayout. Decode converts a
// whole image at once, while Load goes through LoadHeader, which notes only where the samples lie
// and leaves ReadSamples to fetch them later. The pending_ flag tells which state a clip is in.
// Cached clips are shared by all callers of Load, and the map is touched only under CacheMutex.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

// Gives false back so that a parser can record its reason and leave in one statement; a null error
// drops the reason.
bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Where a WAV image keeps its format and its sample data.
struct WavLayout {
    int channels = 0, rate = 0, bits = 0;
    size_t dataOffset = 0, dataSize = 0;
};

// `have` bytes of the image are at hand, of `total`; chunks that go on past them set `incomplete`.
bool ParseLayout(const uint8_t* b, size_t have, size_t total, WavLayout& out, std::string* error, bool* incomplete = nullptr) {
    if (incomplete) *incomplete = false;
    if (have < 12 || std::string_view(reinterpret_cast<const char*>(b), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(b + 8), 4) != "WAVE")
        return Fail(error, "not a RIFF/WAVE file");
    int format = 0;
    bool haveFmt = false, haveData = false, ranOut = false;
    size_t pos = 12;
    while (true) {
        // A chunk header takes 8 bytes. Running out of them is the normal end of a complete image,
        // but not of a partly read one.
        if (pos + 8 > have) {
            ranOut = have < total;  // the chunks go on past what was read
            break;
        }
        std::string_view id(reinterpret_cast<const char*>(b + pos), 4);
        size_t size = Le32(b + pos + 4);
        size_t body = pos + 8;
        // Measured against the total, not the bytes at hand, so a data chunk reaching far beyond a
        // header-only read is still accepted. The check above keeps body within have, so this
        // cannot wrap while have is at most total.
        size_t avail = total - body;
        if (id == "fmt ") {
            if (size < 16 || size > avail) return Fail(error, "broken fmt chunk");
            // The sub-format read below ends 26 bytes into the chunk. With only part of the file
            // at hand, even a 16-byte chunk this close to the end of the read counts as cut off.
            if (body + 26 > have && have < total) {
                ranOut = true;
                break;
            }
            format = Le16(b + body);
            out.channels = Le16(b + body + 2);
            out.rate = static_cast<int>(Le32(b + body + 4));
            out.bits = Le16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
            if (format == 0xFFFE && size >= 26) format = Le16(b + body + 24);
            haveFmt = true;
        } else if (id == "data") {
            out.dataOffset = body;
            out.dataSize = std::min(size, avail);  // a cut-off file still plays what it has
            haveData = true;
            // The walk ends at the first data chunk, so a fmt chunk placed after it is reported as
            // missing.
            break;
        }
        if (size > avail) break;
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26, not 25.
        pos = body + size + (size & 1);
    }
    // Tested before the missing-chunk errors, since the chunk may lie in the part not yet read;
    // LoadHeader relies on this flag to read the whole file instead.
    if (ranOut) {
        if (incomplete) *incomplete = true;
        return Fail(error, "header cut off");
    }
    if (!haveFmt) return Fail(error, "no fmt chunk");
    if (!haveData) return Fail(error, "no data chunk");
    if (format != 1) return Fail(error, "only PCM WAV files are supported");
    if (out.channels != 1 && out.channels != 2) return Fail(error, "only mono and stereo are supported");
    if (out.bits != 16 && out.bits != 8) return Fail(error, "only 8-bit and 16-bit samples are supported");
    if (out.rate < 1000 || out.rate > 384000) return Fail(error, "implausible sample rate");
    return true;
}

// Rounds down to whole frames: 1003 bytes of 16-bit stereo give 501 samples, then 250 frames, so
// 500. The layout must have passed ParseLayout, which rules out zero divisors.
size_t SampleCount(const WavLayout& w) { return w.dataSize / static_cast<size_t>(w.bits / 8) / w.channels * w.channels; }

// The size of samples decides how much is read, so the caller must size it first and supply that
// many samples in data. 8-bit input is unsigned around 128: 0 becomes -32768, 128 becomes 0 and
// 255 becomes 32512.
void ConvertSamples(const uint8_t* data, int bits, std::vector<int16_t>& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (bits == 16)
            samples[i] = static_cast<int16_t>(Le16(data + 2 * i));
        else
            samples[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) << 8);
    }
}

// The whole file in one read.
bool ReadFile(const fs::path& file, std::vector<uint8_t>& bytes, size_t limit = SIZE_MAX) {
    // Opened at the end so that tellg yields the file size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(std::min(static_cast<size_t>(size), limit));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const std::vector<uint8_t>& bytes, std::string* error) {
    WavLayout w;
    if (!ParseLayout(bytes.data(), bytes.size(), bytes.size(), w, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = w.rate;
    clip->channels = w.channels;
    clip->samples.resize(SampleCount(w));
    ConvertSamples(bytes.data() + w.dataOffset, w.bits, clip->samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const fs::path& file) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
        Log::Error("sound clip cannot be read: " + file.string());
        return nullptr;
    }
    std::string why;
    auto clip = Decode(file.stem().string(), bytes, &why);
    if (!clip) Log::Error("sound clip " + file.string() + " is unusable: " + why);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadHeader(const fs::path& file) {
    // The format and the data chunk come first in every file we make; a file with long chunks
    // before them is read whole.
    constexpr size_t kHeaderBytes = 4096;
    std::vector<uint8_t> head;
    std::error_code ec;
    // The full size is needed beside the partial read, so ParseLayout can tell a short file from
    // one that was merely not read to its end.
    const auto total = fs::file_size(file, ec);
    if (ec || !ReadFile(file, head, kHeaderBytes)) {
        Log::Error("sound clip cannot be read: " + file.string());
        return nullptr;
    }
    WavLayout w;
    std::string why;
    bool incomplete = false;
    if (!ParseLayout(head.data(), head.size(), static_cast<size_t>(total), w, &why, &incomplete)) {
        // The clip from this route is already decoded and never pending, so ReadSamples returns at
        // once for it.
        if (incomplete) return LoadFile(file);
        Log::Error("sound clip " + file.string() + " is unusable: " + why);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->sampleRate = w.rate;
    clip->channels = w.channels;
    clip->file_ = file;
    clip->dataOffset_ = w.dataOffset;
    clip->dataBytes_ = w.dataSize;
    clip->bits_ = w.bits;
    clip->pendingFrames_ = static_cast<int64_t>(SampleCount(w) / static_cast<size_t>(w.channels));
    // Set after the fields that describe the stored frames; the release pairs with the acquire
    // loads in frameCount and ReadSamples.
    clip->pending_.store(true, std::memory_order_release);
    return clip;
}

void AudioClip::ReadSamples() const {
    if (!pending_.load(std::memory_order_acquire)) return;
    std::vector<int16_t> decoded(static_cast<size_t>(pendingFrames_) * static_cast<size_t>(channels));
    std::vector<uint8_t> bytes(static_cast<size_t>(dataBytes_));
    std::ifstream in(file_, std::ios::binary);
    if (!in.seekg(static_cast<std::streamoff>(dataOffset_)) ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        bytes.size() < decoded.size() * static_cast<size_t>(bits_ / 8)) {
        Log::Error("sound clip cannot be read: " + file_.string());
        // The flag is still cleared below, so a failed read is logged once and not retried; the
        // clip then reports zero frames.
        decoded.clear();
    } else {
        ConvertSamples(bytes.data(), bits_, decoded);
    }
    // The samples must be in place before pending_ goes false, because frameCount then counts them
    // instead of using pendingFrames_.
    samples = std::move(decoded);
    pending_.store(false, std::memory_order_release);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    auto file = Resources::FilePath(path, {".wav"});
    if (!file) {
        Log::Error("sound clip not found: " + std::string(path));
        return nullptr;
    }
    // Keyed by the file itself, so a test that points the data folder elsewhere gets its own clips.
    const std::string key = file->lexically_normal().string();
    {
        // The lock covers just the lookup and is released before the file is read, so a slow disk
        // does not hold up other lookups.
        std::lock_guard lock(CacheMutex());
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    }
    auto clip = LoadHeader(*file);
    if (!clip) return nullptr;  // not cached, so a repaired file is picked up on the next try
    std::lock_guard lock(CacheMutex());
    // If another thread stored the same file in the meantime, emplace keeps that entry and this
    // clip is dropped, so both callers share one object.
    return Cache().emplace(key, clip).first->second;
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    // Two dots anywhere refuse the folder, even inside a longer name such as a..b.
    if (folder.empty() || folder.front() == '/' || folder.find("..") != std::string_view::npos) {
        Log::Warning("sound folder refused: " + std::string(folder));
        return out;
    }
    std::error_code ec;
    fs::path dir = Resources::Root() / std::string(folder);
    if (!fs::is_directory(dir, ec)) {
        Log::Debug("sound folder not found: " + dir.string());  // the caller says what that means
        return out;
    }
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav") stems.push_back(entry.path().stem().string());
    // Directory iteration has no specified order, so sorting is what makes the result repeatable.
    std::sort(stems.begin(), stems.end());
    // Each clip goes through the cache, and one that fails to load is left out, so the result can
    // be shorter than the list of names.
    for (const auto& stem : stems)
        if (auto clip = Load(std::string(folder) + "/" + stem)) out.push_back(std::move(clip));
    return out;
}

void AudioClip::ClearCache() {
    std::lock_guard lock(CacheMutex());
    // A later Load of the same file builds a new object, so it can exist beside an older clip that
    // is still held.
    Cache().clear();
}

}  // namespace engine
