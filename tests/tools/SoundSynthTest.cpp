// The clip generator: every clip renders the same way every time, is audible and unclipped, has the
// shape asked of it (short effects that end at rest, music loops of 15-30 s), and the shipped files
// in data/Sounds are what the generator writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/AudioClip.h"
#include "support/EngineFixture.h"
#include "tools/SoundSynth.h"

namespace {

double Rms(const std::vector<int16_t>& s) {
    double sum = 0.0;
    for (int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / s.size());
}

/// Renders once per test run; the recipes are slow enough in a debug build to be worth it.
const SynthClip& Rendered(const std::string& name) {
    static std::map<std::string, SynthClip> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, *SoundSynth::Render(name)).first;
    return it->second;
}

class SoundSynthTest : public testsupport::EngineFixture {};

TEST_F(SoundSynthTest, EveryClipIsDeterministicAudibleUnclippedAndShapedForItsUse) {
    for (const std::string& name : SoundSynth::ClipNames()) {
        SCOPED_TRACE(name);
        const SynthClip* a = &Rendered(name);
        auto b = SoundSynth::Render(name);
        ASSERT_TRUE(b);
        EXPECT_EQ(a->samples, b->samples);
        EXPECT_EQ(a->name, name);

        int peak = 0;
        for (int16_t v : a->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 12000);
        EXPECT_LT(peak, 32000) << "no sample at full scale";
        EXPECT_GT(Rms(a->samples), 1500.0);

        const bool music = name.rfind("bgm", 0) == 0;
        if (music) {
            EXPECT_EQ(a->sampleRate, 22050);
            EXPECT_GE(a->length(), 15.0);
            EXPECT_LE(a->length(), 30.0);
            // Rendered as a ring, the loop point is no bigger a step than the music makes anyway.
            int seam = std::abs(a->samples.back() - a->samples.front());
            int largest = 0;
            for (size_t i = 1; i < a->samples.size(); ++i)
                largest = std::max(largest, std::abs(a->samples[i] - a->samples[i - 1]));
            EXPECT_LE(seam, largest);
        } else {
            EXPECT_EQ(a->sampleRate, 44100);
            EXPECT_LE(a->length(), 1.5);
            EXPECT_EQ(a->samples.back(), 0) << "effects end at rest";
            EXPECT_LT(std::abs(a->samples.front()), 300) << "effects start without a click";
        }
    }
    EXPECT_FALSE(SoundSynth::Render("cash_5"));
}

TEST_F(SoundSynthTest, TheCoinsAndTheExplosionsAreDistinctClips) {
    const std::vector<std::vector<std::string>> families = {{"cash_1", "cash_2", "cash_3", "cash_4", "cash_collet"},
                                                            {"boom1", "boom2"},
                                                            {"bgm1", "bgm2"}};
    for (const auto& family : families)
        for (size_t i = 0; i < family.size(); ++i)
            for (size_t j = i + 1; j < family.size(); ++j) {
                const auto& a = Rendered(family[i]).samples;
                const auto& b = Rendered(family[j]).samples;
                // Normalised correlation over the common length: well apart from a copy (1).
                double ab = 0, aa = 0, bb = 0;
                for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
                    ab += static_cast<double>(a[k]) * b[k];
                    aa += static_cast<double>(a[k]) * a[k];
                    bb += static_cast<double>(b[k]) * b[k];
                }
                EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb), 0.5) << family[i] << " vs " << family[j];
            }
}

TEST_F(SoundSynthTest, WavImagesDecodeBackToTheRenderedSamples) {
    auto clip = SoundSynth::Render("click");
    ASSERT_TRUE(clip);
    auto bytes = SoundSynth::EncodeWav(*clip);
    EXPECT_EQ(bytes.size(), 44 + 2 * clip->samples.size());
    std::string why;
    auto decoded = engine::AudioClip::Decode("click", bytes, &why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(decoded->sampleRate, clip->sampleRate);
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->samples, clip->samples);
}

TEST_F(SoundSynthTest, ShippedClipsAreWhatTheGeneratorWrites) {
    const auto folder = std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Sounds";
    for (const std::string& name : SoundSynth::ClipNames()) {
        SCOPED_TRACE(name);
        auto shipped = engine::AudioClip::LoadFile(folder / (name + ".wav"));
        ASSERT_TRUE(shipped) << "run airport-soundgen to regenerate data/Sounds";
        const SynthClip* fresh = &Rendered(name);
        ASSERT_EQ(shipped->sampleRate, fresh->sampleRate);
        ASSERT_EQ(shipped->samples.size(), fresh->samples.size());
        // Another maths library may round a last bit differently; anything more is a stale file.
        int worst = 0;
        for (size_t i = 0; i < fresh->samples.size(); ++i)
            worst = std::max(worst, std::abs(shipped->samples[i] - fresh->samples[i]));
        EXPECT_LE(worst, 2);
    }
}

TEST_F(SoundSynthTest, WritingRefusesUnknownNamesBeforeTouchingAnyFile) {
    auto dir = TempDir() / "out";
    std::string error;
    EXPECT_FALSE(SoundSynth::WriteClips(dir, {"click", "kazoo"}, &error));
    EXPECT_NE(error.find("kazoo"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "click.wav"));

    ASSERT_TRUE(SoundSynth::WriteClips(dir, {"click", "cash_1"}, &error)) << error;
    std::ifstream in(dir / "click.wav", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, SoundSynth::EncodeWav(*SoundSynth::Render("click")));
    EXPECT_TRUE(std::filesystem::exists(dir / "cash_1.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "click.wav.tmp"));
}

}  // namespace
