// The host's sound layer: WAV decoding and the clip cache, the software mixer, the playback front
// and its volumes, the AudioSource component, the silent fallback, and real output on SDL's disk driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSilentBackend.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"
#include "tools/SoundSynth.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioMixer;

std::shared_ptr<const AudioClip> Constant(int16_t value, int frames, int rate = 44100, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = "constant";
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.assign(static_cast<size_t>(frames) * channels, value);
    return c;
}

/// A minimal WAV image with a given format block and data.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data, bool withData = true) {
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // One byte at a time: GCC 12 warns (-Wstringop-overflow, a false positive) on inserting the range.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    put(0, 4);
    tag("WAVE");
    tag("LIST");  // an unrelated chunk first: the reader has to skip it
    put(3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    if (withData) {
        tag("data");
        put(static_cast<uint32_t>(data.size()), 4);
        b.insert(b.end(), data.begin(), data.end());
    }
    return b;
}

class AudioTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::Reset();
        Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
        Audio::SetGlobalVolume(1);
        Audio::SetGlobalMusicVolume(1);
        Audio::SetGlobalSoundsVolume(1);
    }
    void TearDown() override {
        Audio::Shutdown();
        AudioClip::ClearCache();
        EngineFixture::TearDown();
    }
};

// ---- decoding and cache ----

TEST_F(AudioTest, DecodesPcmWavFilesAndRefusesOthersWithAReason) {
    std::string why;
    auto mono16 = AudioClip::Decode("m", Wav(1, 1, 22050, 16, {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}), &why);
    ASSERT_TRUE(mono16) << why;
    EXPECT_EQ(mono16->sampleRate, 22050);
    EXPECT_EQ(mono16->samples, (std::vector<int16_t>{-32768, 32767, 1}));

    auto stereo8 = AudioClip::Decode("s", Wav(1, 2, 8000, 8, {0, 255, 128, 128}), &why);
    ASSERT_TRUE(stereo8) << why;
    EXPECT_EQ(stereo8->frameCount(), 2);
    EXPECT_EQ(stereo8->samples, (std::vector<int16_t>{-32768, 127 << 8, 0, 0}));

    struct Bad {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Bad> bad = {
        {"empty", {}, "RIFF"},
        {"text", std::vector<uint8_t>(40, 'x'), "RIFF"},
        {"float samples", Wav(3, 1, 44100, 32, {0, 0, 0, 0}), "PCM"},
        {"24-bit", Wav(1, 1, 44100, 24, {0, 0, 0}), "16-bit"},
        {"six channels", Wav(1, 6, 44100, 16, {}), "stereo"},
        {"no data chunk", Wav(1, 1, 44100, 16, {}, false), "data"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "rate"},
    };
    for (const auto& c : bad) {
        why.clear();
        EXPECT_EQ(AudioClip::Decode("x", c.bytes, &why), nullptr) << c.label;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.label << ": " << why;
    }

    // A file cut off inside its data still gives the whole frames it has.
    auto cut = Wav(1, 2, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    cut.resize(cut.size() - 3);
    auto partial = AudioClip::Decode("cut", cut, &why);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->samples, (std::vector<int16_t>{1, 2}));
}

TEST_F(AudioTest, ClipsAreCachedPerFileAndABrokenOrMissingFileIsLoggedNotKept) {
    auto dir = TempDir();
    std::filesystem::create_directories(dir / "Sounds");
    SynthClip small{"b_tone", 8000, std::vector<int16_t>(80, 1000)};
    auto writeFile = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / "Sounds" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    writeFile("b_tone.wav", SoundSynth::EncodeWav(small));
    small.name = "a_tone";
    writeFile("a_tone.wav", SoundSynth::EncodeWav(small));
    writeFile("broken.wav", {'R', 'I', 'F', 'F'});
    writeFile("notes.txt", {'h', 'i'});
    engine::Resources::SetRoot(dir);

    engine::LogCapture log;
    auto first = AudioClip::Load("Sounds/a_tone");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "a_tone");
    EXPECT_EQ(AudioClip::Load("Sounds/a_tone"), first);  // decoded once

    EXPECT_EQ(AudioClip::Load("Sounds/nothing"), nullptr);
    EXPECT_TRUE(log.Contains("sound clip not found: Sounds/nothing"));
    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken.wav is unusable"));
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);

    auto all = AudioClip::LoadAll("Sounds");
    ASSERT_EQ(all.size(), 2u);  // the broken file and the text are left out
    EXPECT_EQ(all[0]->name, "a_tone");
    EXPECT_EQ(all[1]->name, "b_tone");
    EXPECT_TRUE(AudioClip::LoadAll("../").empty());

    // The broken file, once repaired, is picked up: failures are not cached.
    writeFile("broken.wav", SoundSynth::EncodeWav(small));
    EXPECT_TRUE(AudioClip::Load("Sounds/broken"));
}

TEST_F(AudioTest, CachedClipsReadOnlyTheirHeaderUntilTheyPlay) {
    auto dir = TempDir();
    std::filesystem::create_directories(dir / "Sounds");
    auto writeFile = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / "Sounds" / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };
    // 16-bit mono, 4 frames; and a clip whose chunks before the data outgrow a header read.
    writeFile("tone.wav", Wav(1, 1, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0}));
    std::vector<uint8_t> padded = Wav(1, 2, 8000, 8, {200, 56, 128, 128}, false);
    const std::vector<uint8_t> big(10000, 7);
    std::vector<uint8_t> tail = {'J', 'U', 'N', 'K', 0x10, 0x27, 0, 0};  // 10000 bytes
    tail.insert(tail.end(), big.begin(), big.end());
    tail.insert(tail.end(), {'d', 'a', 't', 'a', 4, 0, 0, 0, 200, 56, 128, 128});
    padded.insert(padded.end(), tail.begin(), tail.end());
    writeFile("padded.wav", padded);
    engine::Resources::SetRoot(dir);

    auto tone = AudioClip::Load("Sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->frameCount(), 4);
    EXPECT_DOUBLE_EQ(tone->length(), 4.0 / 8000);
    EXPECT_TRUE(tone->samples.empty()) << "nothing decoded before it plays";
    // Silent playback needs only the length.
    int id = Audio::PlaySound(tone);
    EXPECT_TRUE(Audio::GetAudio(id)->isPlaying());
    EXPECT_TRUE(tone->samples.empty());
    // A mixer decodes it on start, and what it plays is the file's frames.
    AudioMixer mixer(8000, 1);
    mixer.Start(tone, 1.0f, false);
    EXPECT_EQ(tone->samples, (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(tone->frameCount(), 4);
    std::vector<int16_t> out(4);
    mixer.Mix(out.data(), 4);
    EXPECT_EQ(out, (std::vector<int16_t>{1, 2, 3, 4}));

    auto wide = AudioClip::Load("Sounds/padded");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->channels, 2);
    EXPECT_EQ(wide->frameCount(), 2);
    wide->ReadSamples();
    EXPECT_EQ(wide->samples, (std::vector<int16_t>{72 << 8, -72 << 8, 0, 0}));

    // The file went away between loading and playing: logged, and the clip plays nothing.
    writeFile("gone.wav", Wav(1, 1, 8000, 16, {1, 0, 2, 0}));
    auto gone = AudioClip::Load("Sounds/gone");
    ASSERT_TRUE(gone);
    std::filesystem::remove(dir / "Sounds" / "gone.wav");
    engine::LogCapture log;
    AudioMixer other(8000, 1);
    other.Start(gone, 1.0f, false);
    EXPECT_TRUE(log.Contains("sound clip cannot be read"));
    EXPECT_EQ(gone->frameCount(), 0);
    EXPECT_EQ(other.VoiceCount(), 0);
}

// ---- mixer ----

TEST_F(AudioTest, MixerResamplesMapsMonoToStereoAndAppliesTheGain) {
    AudioMixer mixer(44100, 2);
    // 100 frames at 22050 Hz last 200 output frames at 44100 Hz.
    int voice = mixer.Start(Constant(16384, 100, 22050), 0.5f, false);
    std::vector<int16_t> out(2 * 256);
    mixer.Mix(out.data(), 256);
    EXPECT_EQ(out[0], 8192);
    EXPECT_EQ(out[1], 8192);
    EXPECT_EQ(out[2 * 190], 8192);
    EXPECT_EQ(out[2 * 201], 0);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.VoiceCount(), 0);

    // Two voices add up; far beyond full scale the soft knee holds them below clipping.
    for (int i = 0; i < 4; ++i) mixer.Start(Constant(30000, 1000), 1.0f, false);
    mixer.Mix(out.data(), 256);
    EXPECT_GT(out[0], 29000);
    EXPECT_LE(out[0], 32767);
}

TEST_F(AudioTest, MixerLoopingStoppingAndLateLoopChanges) {
    AudioMixer mixer(44100, 1);
    std::vector<int16_t> out(512);

    // A clip told to loop after it started keeps playing past its end (music is set up this way).
    int music = mixer.Start(Constant(10000, 300), 1.0f, false);
    mixer.SetLoop(music, true);
    mixer.Mix(out.data(), 512);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_EQ(out[400], 10000);

    // Stop fades over the next buffer instead of cutting, then the voice is gone.
    mixer.Stop(music);
    EXPECT_FALSE(mixer.IsPlaying(music));
    mixer.Mix(out.data(), 512);
    EXPECT_GT(out[10], 9700);
    EXPECT_NEAR(out[256], 5000, 30);
    EXPECT_LT(out[511], 30);
    EXPECT_EQ(mixer.VoiceCount(), 0);

    // A gain set before the voice was first heard applies at once: no fade from the old value.
    int quiet = mixer.Start(Constant(10000, 5000), 1.0f, true);
    mixer.SetGain(quiet, 0.0f);
    mixer.Mix(out.data(), 512);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0);
    // Later gain changes glide across one buffer.
    mixer.SetGain(quiet, 1.0f);
    mixer.Mix(out.data(), 512);
    EXPECT_LT(out[5], 500);
    EXPECT_GT(out[500], 9500);

    // Clips without frames give an id that never plays.
    EXPECT_FALSE(mixer.IsPlaying(mixer.Start(Constant(1, 0), 1.0f, true)));
}

TEST_F(AudioTest, MixerMakesRoomByDroppingTheOldestEffectButKeepsTheMusic) {
    AudioMixer mixer(44100, 2);
    const int music = mixer.Start(Constant(100, 44100), 1.0f, true);
    std::vector<int> ids;
    for (int i = 0; i < AudioMixer::kMaxVoices + 3; ++i) ids.push_back(mixer.Start(Constant(100, 44100), 1.0f, false));
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(ids[0]));
    EXPECT_FALSE(mixer.IsPlaying(ids[3]));
    EXPECT_TRUE(mixer.IsPlaying(ids[4]));
    EXPECT_TRUE(mixer.IsPlaying(ids.back()));
}

// ---- front ----

/// Records what the front asks of a backend.
class RecordingBackend final : public engine::AudioBackend {
public:
    struct Voice {
        float gain;
        bool loop;
        bool playing;
    };
    std::map<int, Voice>* voices;
    explicit RecordingBackend(std::map<int, Voice>* v) : voices(v) {}
    const char* Name() const override { return "recording"; }
    bool IsSilent() const override { return false; }
    int Start(std::shared_ptr<const AudioClip>, float gain, bool loop) override {
        int id = static_cast<int>(voices->size()) + 1;
        (*voices)[id] = {gain, loop, true};
        return id;
    }
    void SetGain(int v, float g) override { (*voices)[v].gain = g; }
    void SetLoop(int v, bool l) override { (*voices)[v].loop = l; }
    void Stop(int v) override { (*voices)[v].playing = false; }
    void StopAll() override {
        for (auto& [id, v] : *voices) v.playing = false;
    }
    bool IsPlaying(int v) const override { return voices->count(v) && voices->at(v).playing; }
};

TEST_F(AudioTest, FrontGainIsOwnVolumeTimesGroupTimesMasterAndFollowsChanges) {
    std::map<int, RecordingBackend::Voice> voices;
    Audio::UseBackend(std::make_unique<RecordingBackend>(&voices));
    auto clip = Constant(1000, 1000);
    Audio::SetGlobalVolume(0.5f);
    Audio::SetGlobalMusicVolume(0.8f);
    Audio::SetGlobalSoundsVolume(0.25f);

    auto music = Audio::GetAudio(Audio::PlayMusic(clip, 1.0f));
    auto effect = Audio::GetAudio(Audio::PlaySound(clip, 0.6f));
    auto click = Audio::GetAudio(Audio::PlayUISound(clip, 1.0f));
    ASSERT_TRUE(music && effect && click);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.6f * 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(voices[3].gain, 0.125f);  // interface sounds follow the effects volume

    Audio::SetGlobalVolume(0.0f);
    EXPECT_EQ(voices[1].gain, 0.0f);
    EXPECT_EQ(voices[2].gain, 0.0f);
    Audio::SetGlobalVolume(1.0f);
    Audio::SetGlobalMusicVolume(7.0f);  // out of range is clamped
    EXPECT_EQ(Audio::globalMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(voices[1].gain, 1.0f);
    effect->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(voices[2].gain, 0.25f);

    music->SetLoop(true);
    EXPECT_TRUE(voices[1].loop);
    EXPECT_EQ(music->kind(), engine::AudioKind::Music);
    EXPECT_EQ(click->kind(), engine::AudioKind::UISound);
}

TEST_F(AudioTest, NewMusicReplacesThePlayingMusicButNotTheEffects) {
    auto clip = Constant(1000, 44100 * 5);
    auto first = Audio::GetAudio(Audio::PlayMusic(clip, 1.0f, true));
    auto effect = Audio::GetAudio(Audio::PlaySound(clip, 1.0f));
    auto second = Audio::GetAudio(Audio::PlayMusic(clip, 1.0f, true));
    ASSERT_TRUE(first && effect && second);
    EXPECT_NE(first->id(), second->id());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(effect->isPlaying());

    EXPECT_EQ(Audio::GetAudio(0), nullptr);
    EXPECT_EQ(Audio::PlaySound(nullptr, 1.0f), 0);

    Audio::StopAll();
    EXPECT_FALSE(second->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    // Handles outlive a device change and then simply report "not playing".
    auto kept = Audio::GetAudio(Audio::PlaySound(clip, 1.0f));
    Audio::Shutdown();
    EXPECT_FALSE(kept->isPlaying());
    kept->Stop();
    kept->SetLoop(true);
}

TEST_F(AudioTest, SilentBackendPlaysForTheClipLengthOnTheUnscaledClock) {
    auto clip = Constant(1000, 44100 / 2);  // half a second
    auto once = Audio::GetAudio(Audio::PlaySound(clip, 1.0f));
    auto looping = Audio::GetAudio(Audio::PlaySound(clip, 1.0f, true));
    engine::Time::SetTimeScale(0.0f);  // a paused game still hears its sounds end
    engine::Time::BeginFrame(0.3f);
    EXPECT_TRUE(once->isPlaying());
    engine::Time::BeginFrame(0.3f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    // Stopping the loop lets the current pass finish: 0.6 s in, the pass ends at 1.0 s.
    looping->SetLoop(false);
    engine::Time::BeginFrame(0.3f);
    EXPECT_TRUE(looping->isPlaying());
    engine::Time::BeginFrame(0.2f);
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioTest, WithoutADeviceTheFrontFallsBackToSilenceWithOneInfoLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::Shutdown();
    engine::LogCapture log;
    auto clip = Constant(1000, 4410);
    int id = Audio::PlaySound(clip, 1.0f);
    Audio::PlaySound(clip, 1.0f);
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_STREQ(Audio::Backend().Name(), "silent");
    EXPECT_NE(id, 0);
    EXPECT_TRUE(Audio::GetAudio(id)->isPlaying());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Info);
    EXPECT_NE(log.Entries()[0].text.find("silent"), std::string::npos);

    // A driver that does not exist fails the same way.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio::Shutdown();
    EXPECT_TRUE(Audio::IsSilent());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// ---- AudioSource ----

TEST_F(AudioTest, AudioSourcePlaysItsClipAndStopsWithItsObject) {
    auto* obj = engine::GameObject::Create("speaker");
    auto* source = obj->AddComponent<engine::AudioSource>();
    source->Configure({{"clip", "cash_1"}, {"volume", 0.5}, {"loop", true}});
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name, "cash_1");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    engine::Time::BeginFrame(5.0f);
    EXPECT_TRUE(source->isPlaying());  // looping
    source->SetLoop(false);
    engine::Time::BeginFrame(5.0f);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    obj->SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    // Play on awake: plays whenever the object is switched on.
    source->playOnAwake = true;
    obj->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    engine::AudioSource empty;
    empty.Play();  // no clip: nothing, no crash
    EXPECT_FALSE(empty.isPlaying());
}

// ---- real output ----

/// Opens SDL's disk driver into a temporary file, written much faster than real time.
class DiskAudio {
public:
    explicit DiskAudio(const std::filesystem::path& file) : file_(file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        Audio::Shutdown();
    }
    ~DiskAudio() {
        Audio::Shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    /// Waits until the device has written at least `frames` stereo frames.
    void WaitFrames(size_t frames) const {
        for (int i = 0; i < 500 && Size() < frames * 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    size_t Size() const {
        std::error_code ec;
        auto s = std::filesystem::file_size(file_, ec);
        return ec ? 0 : static_cast<size_t>(s);
    }
    /// Samples written so far (s16 stereo at 44100 Hz).
    std::vector<int16_t> Samples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> out(bytes.size() / 2);
        std::memcpy(out.data(), bytes.data(), out.size() * 2);
        return out;
    }

private:
    std::filesystem::path file_;
};

int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST_F(AudioTest, DiskDriverReceivesTheCoinSoundAndNothingWhenMuted) {
    auto coin = AudioClip::Load("Sounds/cash_1");
    ASSERT_TRUE(coin);
    {
        DiskAudio disk(TempDir() / "out.raw");
        engine::LogCapture log;
        int id = Audio::PlaySound(coin, 1.0f);
        ASSERT_FALSE(Audio::IsSilent()) << "disk driver did not open";
        EXPECT_NE(std::string(Audio::Backend().Name()).find("disk"), std::string::npos);
        EXPECT_TRUE(log.Contains("audio: playing through SDL/disk"));
        disk.WaitFrames(44100);  // one second: the clip (0.55 s) has played out
        EXPECT_FALSE(Audio::GetAudio(id) && Audio::GetAudio(id)->isPlaying());
        Audio::Shutdown();
        auto samples = disk.Samples();
        ASSERT_GE(samples.size(), 2u * 44100);
        // The clip peaks at 0.7 of full scale; both channels carry it.
        EXPECT_GT(Peak(samples), 15000);
        int left = 0, right = 0;
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            left = std::max(left, std::abs(static_cast<int>(samples[i])));
            right = std::max(right, std::abs(static_cast<int>(samples[i + 1])));
        }
        EXPECT_EQ(left, right);
    }
    {
        DiskAudio disk(TempDir() / "muted.raw");
        Audio::SetGlobalVolume(0.0f);
        Audio::PlaySound(coin, 1.0f);
        Audio::PlayMusic(coin, 1.0f, true);
        disk.WaitFrames(44100);
        Audio::Shutdown();
        auto samples = disk.Samples();
        ASSERT_GE(samples.size(), 2u * 44100);
        EXPECT_EQ(Peak(samples), 0);
    }
}

}  // namespace
