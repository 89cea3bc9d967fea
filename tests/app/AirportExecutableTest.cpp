// The game executable: options, and a headless run through the loading into the game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "core/GameLauncher.h"
#include "engine/PlayerPrefs.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunAirport;

// Makes a folder of its own under the system's temp directory, named with a random number, so that
// no run starts from the save of another. It must exist before the game is started on it, and each
// test removes it itself once it has read what it needs.
fs::path FreshDir() {
    std::random_device rd;
    fs::path d = fs::temp_directory_path() / ("airport-exe-" + std::to_string(rd()));
    fs::create_directories(d);
    return d;
}

TEST(AirportExecutableTest, HelpAndVersionExitCleanly) {
    testsupport::CommandResult help = RunAirport("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    testsupport::CommandResult version = RunAirport("--version");
    EXPECT_EQ(version.status, 0);
    // Only the program name and the space after it are checked, so a new version number does not
    // break the test.
    EXPECT_NE(version.output.find("airport "), std::string::npos);
}

// Every option of the README's option table is listed by --help.
TEST(AirportExecutableTest, HelpListsEveryOptionTheReadmeNames) {
    std::ifstream readme(fs::path(AIRPORT_SOURCE_DATA_DIR).parent_path() / "README.md");
    ASSERT_TRUE(readme.good());
    const std::string help = GameLauncher::Usage();
    int options = 0;
    for (std::string line; std::getline(readme, line);) {
        // With position 0, rfind only tries the start of the line, so this keeps just the table
        // rows whose first cell opens with an option.
        if (line.rfind("| `--", 0) != 0) continue;
        // The row's lead-in is three characters long, so the name starts at index 3 and ends
        // before the next space or backtick: for "| `--frames N`" the end is at 11, which gives
        // the 8 characters of "--frames".
        const std::string option = line.substr(3, line.find_first_of(" `", 3) - 3);
        ++options;
        // The spaces around the name make it match whole: "--frame" would not be satisfied by
        // "--frames".
        EXPECT_NE(help.find("  " + option + " "), std::string::npos) << option << " is missing from --help";
    }
    // Without this count, a README whose table is laid out differently would pass with nothing
    // compared.
    EXPECT_GT(options, 0) << "the README has no option table";
}

// scripts/run --help answers at once: in a copy of the scripts and the README alone, with nothing to
// build and no package tool at hand, it still lists every option of the game.
TEST(AirportExecutableTest, RunScriptHelpListsTheOptionsWithoutBuilding) {
    const fs::path source = fs::path(AIRPORT_SOURCE_DATA_DIR).parent_path();
    const fs::path copy = FreshDir();
    fs::create_directories(copy / "scripts");
    fs::copy_file(source / "scripts" / "run", copy / "scripts" / "run");
    fs::copy_file(source / "README.md", copy / "README.md");
    // The short PATH hides tools installed outside the system's own folders, so the script has to
    // answer from the README beside it.
    const testsupport::CommandResult r = testsupport::RunCommand("PATH=/usr/bin:/bin " + (copy / "scripts" / "run").string() + " --help");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(copy / "build")) << "it started a build";
    const std::string usage = GameLauncher::Usage();
    // The first search has no line break in it because the usage may open with an option; the
    // later ones need it, so a double dash inside a description is not taken for an option.
    // Starting at + 1 steps past the match just handled.
    for (std::size_t at = usage.find("  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
        // The match begins at the line break or the indent, so the name is looked for again from
        // there: in "\n  --seed N" it starts at 3 and the space is at 9, which leaves the 6
        // characters of "--seed".
        const std::size_t start = usage.find("--", at);
        const std::string option = usage.substr(start, usage.find(' ', start) - start);
        EXPECT_NE(r.output.find("  " + option + " "), std::string::npos) << option << " is missing from scripts/run --help";
    }
    fs::remove_all(copy);
}

TEST(AirportExecutableTest, HeadlessRunLoadsIntoTheGameAndExitsZero) {
    fs::path dir = FreshDir();
    testsupport::CommandResult r = RunAirport("--headless --frames 600 --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // Both files have to be in the folder given by --data-dir, which shows that the option is
    // followed and not just accepted.
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir / "airport.log"));
    fs::remove_all(dir);
}

TEST(AirportExecutableTest, TheHeadlessStartLoadsNoLibraryItNeverUses) {
    // The loader lists every shared library it opens; a run with no request, no sound device, no
    // text drawn and no picture decoded needs none of these (each is opened on its first use).
    fs::path dir = FreshDir();
    // LD_DEBUG=libs makes the glibc loader report its library searches and initialiser calls on
    // the error stream, so the check depends on the captured output holding that stream too.
    testsupport::CommandResult r = RunAirport("--headless --frames 1 --data-dir " + dir.string(), "LD_DEBUG=libs");
    EXPECT_EQ(r.status, 0) << r.output;
    // The loader writes this phrase as it initialises a library. Where it is absent, not finding a
    // name below would prove nothing, so the test is skipped.
    if (r.output.find("calling init") == std::string::npos) GTEST_SKIP() << "this system's loader does not list its libraries";
    for (const char* unused : {"libcurl", "libSDL2_mixer", "libSDL2_ttf", "libSDL2_image", "libfontconfig", "libfreetype", "libharfbuzz"})
        EXPECT_EQ(r.output.find(unused), std::string::npos) << unused << " is loaded";
    EXPECT_NE(r.output.find("libSDL2-2.0"), std::string::npos) << "the listing names what is loaded";
    fs::remove_all(dir);
}

TEST(AirportExecutableTest, PacedRunLogsItsFrameStatistics) {
    // On the real clock 75 frames take a second and a quarter: one line of statistics, in the log file.
    fs::path dir = FreshDir();
    testsupport::CommandResult r = RunAirport("--headless --real-clock --frame-stats --frames 75 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream log(dir / "airport.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    std::smatch m;
    // The groups are the frames, the seconds and the late frames; the late ones are not checked,
    // since they depend on the machine. This has to be an ASSERT because m[1] and m[2] are read
    // next.
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(frame stats: (\d+) frames in ([\d.]+) s, (\d+) late, [\d.]+ ms of work per frame)")))
        << text;
    // The bounds are loose on purpose of load: at 60 a second about 60 frames are due in the first
    // second, and half of that still passes.
    EXPECT_GE(std::stoi(m[1]), 30);
    EXPECT_GE(std::stod(m[2]), 1.0);
    fs::remove_all(dir);
}

TEST(AirportExecutableTest, BrokenDataStopsTheHeadlessRunWithAnError) {
    fs::path dir = FreshDir();
    fs::path assets = dir / "data";
    // The game gets a copy of the data, since a file is deleted from it and the source folder
    // serves the other tests.
    fs::copy(AIRPORT_SOURCE_DATA_DIR, assets, fs::copy_options::recursive);
    fs::remove(assets / "Configs/PlaneItemProfit.json");
    testsupport::CommandResult r = RunAirport("--headless --frames 600 --assets " + assets.string() + " --data-dir " + (dir / "save").string());
    EXPECT_NE(r.status, 0);
    // The output must name the missing table, so that a run failing for another reason does not
    // pass.
    EXPECT_NE(r.output.find("PlaneItemProfit"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(LaunchOptionsTest, ParsesEveryOptionAndRefusesBadValues) {
    std::ostringstream out, err;
    int code = -1;
    auto o = GameLauncher::ParseArgs({"airport", "--headless", "--frames", "12", "--seed", "99", "--data-dir", "/tmp/d",
                                      "--size", "720x1280", "--screenshot", "shot.png", "--language", "NED"},
                                     out, err, code);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_FALSE(o->paced);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->seed, 99u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_EQ(o->language, "NED");
    EXPECT_FALSE(o->realClock);

    EXPECT_FALSE(o->frameStats);

    auto paced = GameLauncher::ParseArgs({"airport", "--real-clock", "--headless", "--frame-stats"}, out, err, code);
    ASSERT_TRUE(paced);
    EXPECT_TRUE(paced->frameStats);
    EXPECT_TRUE(paced->headless);
    EXPECT_TRUE(paced->paced) << "headless on the real clock is paced at 60";

    // The first element spells out its type so that the braced list has one to deduce. The cases
    // are a missing value, a negative and a non-numeric count, a size with one number, a
    // well-formed but tiny size, an unknown option, digits followed by a letter, and two language
    // codes that are refused.
    for (std::vector<std::string> bad : {std::vector<std::string>{"airport", "--frames"}, {"airport", "--frames", "-3"},
                                         {"airport", "--frames", "ten"}, {"airport", "--size", "12"}, {"airport", "--size", "10x10"},
                                         {"airport", "--what"}, {"airport", "--seed", "1x"}, {"airport", "--language", "xx"},
                                         {"airport", "--language", "en"}}) {
        std::ostringstream o2, e2;
        // Starts at 0 so that the 2 expected below can only have come from ParseArgs.
        int c = 0;
        EXPECT_FALSE(GameLauncher::ParseArgs(bad, o2, e2, c)) << bad.back();
        EXPECT_EQ(c, 2) << bad.back();
        EXPECT_NE(e2.str().find("Usage"), std::string::npos);
    }
}

// The same seed gives the same game: two headless runs of ten minutes end in the same saved state.
TEST(AirportExecutableTest, TheSameSeedPlaysTheSameGame) {
    auto savedUserData = [](const fs::path& dir) {
        engine::PreferenceStore store((dir / "prefs.sqlite3").string());
        return store.Get("UserData").value_or("");
    };
    std::vector<std::string> saves;
    for (int run = 0; run < 2; ++run) {
        fs::path dir = FreshDir();
        // 36000 frames at 60 a second are 600 seconds. Each run has a new folder, otherwise the
        // second would continue the first one's save.
        testsupport::CommandResult r = RunAirport("--headless --frames 36000 --seed 11 --data-dir " + dir.string());
        ASSERT_EQ(r.status, 0) << r.output;
        // The save is read after the process has ended and before its folder is removed.
        saves.push_back(savedUserData(dir));
        fs::remove_all(dir);
    }
    // A missing key reads as an empty string, and two empty strings are equal, so this makes sure
    // there is a real save to compare.
    EXPECT_NE(saves[0].find("currentMoney"), std::string::npos) << saves[0];
    // The texts are compared whole, so anything in the save that came from the wall clock or an
    // unseeded random number would fail here.
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
