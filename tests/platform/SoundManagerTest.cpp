// The game's sound front: the clip table, playing by name, the three remembered volumes and the
// start-of-game rule (a fresh installation starts silent; only a stored master volume of 1 is on).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/Audio.h"
#include "engine/AudioSilentBackend.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "platform/MSoundManager.h"
#include "support/EngineFixture.h"

namespace {

using CommonWorkFlow::SoundManager::MSoundManager;
using engine::Audio;
using engine::PlayerPrefs;

// Runs the sound front on a silent backend with all three volumes at 1 and the shipped clips
// loaded. The clip table and the volumes are static and outlive a test, so SetUp puts them into a
// known state and TearDown empties the table.
class SoundManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Time::Reset();
        // Entries left in the table would make the load below refuse their names and keep the old
        // clips and playback handles.
        MSoundManager::soundDemoAudioDatas.clear();
        Audio::UseBackend(std::make_unique<engine::AudioSilentBackend>());
        Audio::SetGlobalVolume(1);
        Audio::SetGlobalMusicVolume(1);
        Audio::SetGlobalSoundsVolume(1);
        MSoundManager::AddAllSoundDemoAudioData();
    }
    void TearDown() override {
        // The table goes first, so that it no longer holds playback handles when the audio is shut
        // down.
        MSoundManager::soundDemoAudioDatas.clear();
        Audio::Shutdown();
        EngineFixture::TearDown();
    }
    static std::shared_ptr<engine::AudioPlayback> Latest(const char* name) {
        // The handle is null until the clip is first played, and a name missing from the table
        // throws.
        return MSoundManager::soundDemoAudioDatas.at(name).audio;
    }
    static void ExpectAllVolumes(float value) {
        // The store keeps the volumes as text, and whole values are written without decimals. This
        // helper knows only "1" and "0", so it suits the on and off states and no volume between
        // them.
        EXPECT_EQ(PlayerPrefs::GetString("GlobalVolume"), value == 1.0f ? "1" : "0");
        EXPECT_EQ(PlayerPrefs::GetString("GlobalBGM"), value == 1.0f ? "1" : "0");
        EXPECT_EQ(PlayerPrefs::GetString("GlobalSound"), value == 1.0f ? "1" : "0");
        EXPECT_EQ(Audio::globalVolume(), value);
        EXPECT_EQ(Audio::globalMusicVolume(), value);
        EXPECT_EQ(Audio::globalSoundsVolume(), value);
    }
};

TEST_F(SoundManagerTest, EveryClipTheGamePlaysIsShippedAndLoadedUnderItsName) {
    for (const char* name : {"bgm1", "bgm2", "cash_1", "cash_2", "cash_3", "cash_4", "cash_collet", "boom1", "boom2", "click"}) {
        auto it = MSoundManager::soundDemoAudioDatas.find(name);
        // This has to stop the test at once, since the iterator is used in the next lines.
        ASSERT_NE(it, MSoundManager::soundDemoAudioDatas.end()) << name;
        ASSERT_TRUE(it->second.audioclip) << name;
        EXPECT_EQ(it->second.audioclip->name, name);
        EXPECT_GT(it->second.audioclip->length(), 0.03) << name;
        EXPECT_EQ(it->second.audio, nullptr) << name << " has not been played yet";
    }
}

TEST_F(SoundManagerTest, ATakenNameKeepsItsFirstClip) {
    auto original = MSoundManager::soundDemoAudioDatas.at("cash_1").audioclip;
    engine::LogCapture log;
    // A different clip is offered under the taken name, so a replacement would show in the
    // comparison below.
    EXPECT_FALSE(MSoundManager::AddSoundDemoAudioData("cash_1", MSoundManager::soundDemoAudioDatas.at("boom1").audioclip));
    EXPECT_EQ(MSoundManager::soundDemoAudioDatas.at("cash_1").audioclip, original);
    EXPECT_TRUE(log.Contains("cash_1"));
    // A second manager loading the folder again changes nothing either.
    size_t before = MSoundManager::soundDemoAudioDatas.size();
    MSoundManager::AddAllSoundDemoAudioData();
    EXPECT_EQ(MSoundManager::soundDemoAudioDatas.size(), before);
    EXPECT_EQ(MSoundManager::soundDemoAudioDatas.at("cash_1").audioclip, original);
    // Only the name has to be new: the same clip may stand in the table twice.
    EXPECT_TRUE(MSoundManager::AddSoundDemoAudioData("extra", original));
}

TEST_F(SoundManagerTest, UnknownNamesAreLoggedAndPlayNothingInEveryForm) {
    // This music is started on the audio package directly and its handle kept here, so a bad name
    // that stopped or replaced the music would show on it.
    auto music = Audio::GetAudio(Audio::PlayMusic(MSoundManager::soundDemoAudioDatas.at("bgm1").audioclip, 1.0f, true));
    engine::LogCapture log;
    MSoundManager::PlaySound("nope", 1.0f);
    EXPECT_EQ(log.Count("音乐列表不存在Key:nope"), 1);
    // Music and interface sounds are not checked by their callers; a bad name must not crash or
    // cut the music that plays.
    MSoundManager::PlayMusic("bgm9", 1.0f);
    MSoundManager::PlayUISound("", 1.0f);
    // The search text is only the start of the entry, so it matches all three calls: "nope",
    // "bgm9" and the empty name.
    EXPECT_EQ(log.Count("音乐列表不存在Key:"), 3);
    // A failed lookup must not leave an empty entry behind, as indexing a map with an unknown name
    // would.
    EXPECT_EQ(MSoundManager::soundDemoAudioDatas.count("nope"), 0u);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundManagerTest, PlayingKeepsTheLatestHandleAndMusicLoopsAndReplacesMusic) {
    // Playing a clip twice gives two playbacks with their own ids. The table keeps just the later
    // one, so the first is held here to compare them.
    MSoundManager::PlaySound("cash_2", 0.6f);
    auto first = Latest("cash_2");
    MSoundManager::PlaySound("cash_2", 0.6f);
    auto second = Latest("cash_2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->id(), second->id());
    EXPECT_EQ(Audio::GetAudio(second->id()), second);
    EXPECT_FLOAT_EQ(second->volume(), 0.6f);
    EXPECT_FALSE(second->loop());
    EXPECT_EQ(second->kind(), engine::AudioKind::Sound);

    MSoundManager::PlayMusic("bgm1", 1.0f);
    auto calm = Latest("bgm1");
    ASSERT_TRUE(calm);
    EXPECT_TRUE(calm->loop());
    EXPECT_EQ(calm->kind(), engine::AudioKind::Music);
    engine::Time::BeginFrame(120.0f);  // far beyond the clip's length
    EXPECT_TRUE(calm->isPlaying());

    // The monster arrives: "bgm2" takes over without anyone stopping "bgm1"; and back again.
    MSoundManager::PlayMusic("bgm2", 1.0f);
    EXPECT_FALSE(calm->isPlaying());
    EXPECT_TRUE(Latest("bgm2")->isPlaying());
    MSoundManager::PlayMusic("bgm1", 1.0f);
    EXPECT_FALSE(Latest("bgm2")->isPlaying());
    EXPECT_TRUE(Latest("bgm1")->isPlaying());
    // Going back to "bgm1" starts a new playback and does not resume the stopped one.
    EXPECT_NE(Latest("bgm1"), calm);

    MSoundManager::PlayUISound("click", 1.0f);
    EXPECT_EQ(Latest("click")->kind(), engine::AudioKind::UISound);
}

TEST_F(SoundManagerTest, EachVolumeOperationSetsItsPackageVolumeAndItsKey) {
    // Both functions are plain pointers, so one loop can pair each operation with the package
    // volume it has to change.
    struct Case {
        const char* label;
        void (*op)(float);
        const char* key;
        float (*package)();
    };
    const Case cases[] = {
        {"master", MSoundManager::GlobalVolumeChanged, "GlobalVolume", Audio::globalVolume},
        {"music", MSoundManager::GlobalMusicVolumeChanged, "GlobalBGM", Audio::globalMusicVolume},
        {"effects", MSoundManager::GlobalSoundVolumeChanged, "GlobalSound", Audio::globalSoundsVolume},
        {"SwitchBGM", MSoundManager::SwitchBGM, "GlobalBGM", Audio::globalMusicVolume},
        {"SwitchSound", MSoundManager::SwitchSound, "GlobalSound", Audio::globalSoundsVolume},
    };
    for (const auto& c : cases) {
        // With an empty store and all volumes at 1, whatever is found afterwards was written by
        // this one operation.
        PlayerPrefs::DeleteAll();
        Audio::SetGlobalVolume(1);
        Audio::SetGlobalMusicVolume(1);
        Audio::SetGlobalSoundsVolume(1);
        c.op(0.25f);
        // The default of -1 cannot be mistaken for the expected value, so a key that was never
        // written fails.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), 0.25f) << c.label;
        EXPECT_FLOAT_EQ(c.package(), 0.25f) << c.label;
        // Each HasKey adds 0 or 1, so a sum of 1 together with the check above means that the
        // operation wrote its own key and neither of the others.
        int keys = PlayerPrefs::HasKey("GlobalVolume") + PlayerPrefs::HasKey("GlobalBGM") + PlayerPrefs::HasKey("GlobalSound");
        EXPECT_EQ(keys, 1) << c.label << " touched another key";
    }

    MSoundManager::OpenAllSound();
    ExpectAllVolumes(1.0f);
    MSoundManager::StopAllSound();
    ExpectAllVolumes(0.0f);
}

TEST_F(SoundManagerTest, OnlyAStoredMasterVolumeOfExactlyOneCountsAsOn) {
    struct Case {
        const char* stored;  ///< nullptr: key missing
        bool on;
    };
    // The stored text is compared as a number, so "1.0" counts like "1". There is no tolerance and
    // no threshold: 0.99999 and 2 are both off, and so is text that is no number.
    const Case cases[] = {{nullptr, false}, {"0", false}, {"0.5", false}, {"0.99999", false}, {"1", true},
                          {"1.0", true},    {"2", false}, {"loud", false}};
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("GlobalVolume", c.stored);
        EXPECT_EQ(MSoundManager::isAllVolumeOn(), c.on) << (c.stored ? c.stored : "missing");
    }
    // The music and effects keys play no part.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat("GlobalBGM", 1.0f);
    PlayerPrefs::SetFloat("GlobalSound", 1.0f);
    EXPECT_FALSE(MSoundManager::isAllVolumeOn());
}

TEST_F(SoundManagerTest, StartOfGameRuleFromAFreshInstallThroughTheSettingsSwitch) {
    std::string file = (TempDir() / "prefs.sqlite3").string();
    // A store in a file lets Close and a second Open play the part of a restart, with the values
    // read back from disk.
    ASSERT_TRUE(PlayerPrefs::Open(file));

    // First start: no key, so the music starts but everything is switched off and remembered so.
    MSoundManager::StartGameMusic();
    ASSERT_TRUE(Latest("bgm1"));
    EXPECT_TRUE(Latest("bgm1")->isPlaying());
    EXPECT_TRUE(Latest("bgm1")->loop());
    ExpectAllVolumes(0.0f);

    // The player switches sound on in the settings; the next start (after a restart) plays.
    MSoundManager::OpenAllSound();
    PlayerPrefs::Close();
    // The package volumes are set again by hand because the process goes on, whereas a real
    // restart would not carry them over.
    Audio::SetGlobalVolume(1);
    Audio::SetGlobalMusicVolume(1);
    Audio::SetGlobalSoundsVolume(1);
    ASSERT_TRUE(PlayerPrefs::Open(file));
    MSoundManager::StartGameMusic();
    ExpectAllVolumes(1.0f);

    // Switched off again: the next start stays silent.
    MSoundManager::StopAllSound();
    MSoundManager::StartGameMusic();
    ExpectAllVolumes(0.0f);

    // A master volume of 0.5 counts as off, and the start writes 0 to all three keys.
    PlayerPrefs::SetFloat("GlobalVolume", 0.5f);
    PlayerPrefs::SetFloat("GlobalBGM", 0.5f);
    // The effects key is left at 1 on purpose: the master volume decides for all three, so this
    // one must drop to 0 as well.
    PlayerPrefs::SetFloat("GlobalSound", 1.0f);
    MSoundManager::StartGameMusic();
    ExpectAllVolumes(0.0f);
}

TEST_F(SoundManagerTest, OnARealDeviceTheFirstStartIsSilentUntilSoundIsSwitchedOn) {
    const auto raw = TempDir() / "device.raw";
    // SDL's disk driver writes the device output to a file instead of playing it. The variables
    // must be set before the audio opens its device, and the shutdown below drops the silent
    // backend so that the next start opens one.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    Audio::Shutdown();
    auto bytes = [&] {
        // With an error code the size query does not throw while the file does not exist yet, and
        // it counts as 0 bytes.
        std::error_code ec;
        auto s = std::filesystem::file_size(raw, ec);
        return ec ? size_t{0} : static_cast<size_t>(s);
    };
    auto waitFor = [&](size_t size) {
        // The wait ends after at most 500 steps of 10 ms, about 5 seconds, whether or not the size
        // was reached. The sample count is checked further down.
        for (int i = 0; i < 500 && bytes() < size; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };

    MSoundManager::StartGameMusic();
    ASSERT_FALSE(Audio::IsSilent());
    waitFor(4 * 44100);  // a second of device output
    // The size is taken before the sound is switched on, so all output up to this point was made
    // while the volumes were 0.
    const size_t switchedOnAt = bytes();
    MSoundManager::OpenAllSound();
    // Two more seconds of output: 44100 frames a second with 4 bytes each, two channels of 16
    // bits, make 352800 bytes.
    waitFor(switchedOnAt + 4 * 2 * 44100);
    // The device is closed before the file is read, so that nothing is still being written to it.
    Audio::Shutdown();
    // The environment belongs to the whole process, so later tests must not find the disk driver
    // still chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes make one sample, and an odd byte at the end is dropped. Copying the bytes avoids
    // reading a char buffer through a pointer of another type.
    std::vector<int16_t> samples(data.size() / 2);
    std::memcpy(samples.data(), data.data(), samples.size() * 2);
    // Halving the byte position gives the sample index. 2 * 44100 samples are one second in two
    // channels, half of what was waited for, so the check does not depend on the exact end of the
    // file.
    ASSERT_GT(samples.size(), switchedOnAt / 2 + 2 * 44100);
    int before = 0, after = 0;
    // The samples are widened to int before abs, since the magnitude of -32768 does not fit into
    // 16 bits.
    for (size_t i = 0; i < switchedOnAt / 2; ++i) before = std::max(before, std::abs(static_cast<int>(samples[i])));
    for (size_t i = switchedOnAt / 2; i < samples.size(); ++i) after = std::max(after, std::abs(static_cast<int>(samples[i])));
    // Exactly 0 is required, not merely quiet: a single sample other than 0 before the switch
    // fails the test.
    EXPECT_EQ(before, 0) << "the fresh start leaked sound";
    EXPECT_GT(after, 10000) << "the music did not come in after switching sound on";
}

}  // namespace
