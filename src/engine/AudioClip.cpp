// WAV decoding and the clip cache.
#include "engine/AudioClip.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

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

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const std::vector<uint8_t>& bytes, std::string* error) {
    const size_t n = bytes.size();
    const uint8_t* b = bytes.data();
    if (n < 12 || std::string_view(reinterpret_cast<const char*>(b), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(b + 8), 4) != "WAVE") {
        Fail(error, "not a RIFF/WAVE file");
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFmt = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        std::string_view id(reinterpret_cast<const char*>(b + pos), 4);
        size_t size = Le32(b + pos + 4);
        size_t body = pos + 8;
        size_t avail = n - body;
        if (id == "fmt ") {
            if (size < 16 || size > avail) { Fail(error, "broken fmt chunk"); return nullptr; }
            format = Le16(b + body);
            channels = Le16(b + body + 2);
            rate = static_cast<int>(Le32(b + body + 4));
            bits = Le16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
            if (format == 0xFFFE && size >= 26) format = Le16(b + body + 24);
            haveFmt = true;
        } else if (id == "data") {
            data = b + body;
            dataSize = std::min(size, avail);  // a cut-off file still plays what it has
            break;
        }
        if (size > avail) break;
        pos = body + size + (size & 1);
    }
    if (!haveFmt) { Fail(error, "no fmt chunk"); return nullptr; }
    if (!data) { Fail(error, "no data chunk"); return nullptr; }
    if (format != 1) { Fail(error, "only PCM WAV files are supported"); return nullptr; }
    if (channels != 1 && channels != 2) { Fail(error, "only mono and stereo are supported"); return nullptr; }
    if (bits != 16 && bits != 8) { Fail(error, "only 8-bit and 16-bit samples are supported"); return nullptr; }
    if (rate < 1000 || rate > 384000) { Fail(error, "implausible sample rate"); return nullptr; }

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    clip->channels = channels;
    const size_t bytesPerSample = static_cast<size_t>(bits / 8);
    const size_t count = dataSize / bytesPerSample / channels * channels;
    clip->samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (bits == 16)
            clip->samples[i] = static_cast<int16_t>(Le16(data + 2 * i));
        else
            clip->samples[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) << 8);
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("sound clip cannot be read: " + file.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto clip = Decode(file.stem().string(), bytes, &why);
    if (!clip) Log::Error("sound clip " + file.string() + " is unusable: " + why);
    return clip;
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
        std::lock_guard lock(CacheMutex());
        if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    }
    auto clip = LoadFile(*file);
    if (!clip) return nullptr;  // not cached, so a repaired file is picked up on the next try
    std::lock_guard lock(CacheMutex());
    return Cache().emplace(key, clip).first->second;
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> out;
    if (folder.empty() || folder.front() == '/' || folder.find("..") != std::string_view::npos) {
        Log::Warning("sound folder refused: " + std::string(folder));
        return out;
    }
    std::error_code ec;
    fs::path dir = Resources::Root() / std::string(folder);
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("sound folder not found: " + dir.string());
        return out;
    }
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav") stems.push_back(entry.path().stem().string());
    std::sort(stems.begin(), stems.end());
    for (const auto& stem : stems)
        if (auto clip = Load(std::string(folder) + "/" + stem)) out.push_back(std::move(clip));
    return out;
}

void AudioClip::ClearCache() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

}  // namespace engine
