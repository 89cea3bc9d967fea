// Options, stored values and data folders that the game must not take: each is refused, or falls
// back, with a message that says what is wrong, and the player's save is left as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "PlayedFolder.h"

namespace {

using namespace apptest;

// Each command line runs in its own process and must satisfy three checks together: status 2, the
// message for that mistake, and an empty home folder afterwards. Only the first two cases mention
// --data-dir, so the rest would use the default data folder if they were accepted.
TEST(RefusedInputTest, BadOptionsAreRefusedBeforeAnythingIsTouched) {
    struct OptionCase {
        std::string args;
        const char* message;
    };
    // 99999999999999999999 has twenty digits and is larger than 18446744073709551615, the largest
    // unsigned 64-bit value, so it must be refused, not wrapped or cut to a smaller number. An
    // option given '' and the same option standing last with no value are separate cases that must
    // produce the same message.
    const OptionCase cases[] = {
        {"--headless --frames 10 --data-dir ''", "--data-dir needs a folder"},
        {"--headless --frames 10 --data-dir", "--data-dir needs a folder"},
        {"--headless --frames 99999999999999999999", "--frames needs a whole number of frames"},
        {"--headless --frames -1", "--frames needs a whole number of frames"},
        {"--headless --frames 10 --seed 99999999999999999999", "--seed needs a whole number"},
        {"--real-clock --frames 10", "--real-clock goes with --headless"},
        {"--headless --frames 10 --assets ''", "--assets needs a folder"},
        {"--export-save ''", "--export-save needs a file"},
        {"--export-save a.json --import-save b.json", "cannot be used together"},
        {"--headless --language xx", "--language needs one of EN, CN"},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.args);
        // Where the default data folder would be: nothing may appear there.
        fs::path home = testsupport::FreshFolder("airport-home");
        // Both variables are redirected because a set XDG_DATA_HOME takes precedence over HOME,
        // and one inherited from the caller would lead the game elsewhere. The share folder lies
        // inside home and is not created here, so one emptiness check covers both places.
        auto r = testsupport::RunAirport(c.args, "env HOME=" + Quote(home) + " XDG_DATA_HOME=" + Quote(home / "share"));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(home)) << "the refused start created files";
        fs::remove_all(home);
    }
}

// The stored code has to match exactly: lower case, a trailing space and two valid codes joined by
// a line break all count as unknown.
TEST(RefusedInputTest, AStoredLanguageThatIsNotOneOfTheNineFallsBack) {
    for (const char* code : {"xx", "en", "ZH", "CN ", "EN\nFR"}) {
        SCOPED_TRACE(code);
        fs::path d = CopyOfPlayedFolder();
        {
            // The inner block ends this store object's life before the game process opens the same
            // file.
            engine::PreferenceStore store((d / "prefs.sqlite3").string());
            ASSERT_TRUE(store.Set("mLanguage", code));
        }
        auto r = testsupport::RunAirport("--headless --frames 300 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        std::string log = testsupport::ReadFile(d / "airport.log");
        EXPECT_NE(log.find("is not one of EN, CN, FR, DE, JP, KR, NED, AR, RU; CN is used instead"), std::string::npos) << log;
        // The fallback is also written back, so the refused code is gone from the store after one
        // run.
        EXPECT_EQ(StoreValue(d, "mLanguage"), "CN");
        EXPECT_EQ(log.find("key 没有找到"), std::string::npos) << "texts were missing";
        fs::remove_all(d.parent_path());
    }
}

TEST(RefusedInputTest, ABrokenDataFolderStopsTheLoadingAndNamesWhatIsMissing) {
    struct DataCase {
        const char* name;
        // Receives the root of a private copy of the game data and damages it before the game
        // starts.
        std::function<void(const fs::path& assets)> breakIt;
        const char* message;
    };
    // The first case writes "[]", which is still valid JSON, so the failure comes from the missing
    // row and not from parsing. The temporary stream is closed at the end of its statement, so the
    // new content is on disk before the game reads it.
    const DataCase cases[] = {
        {"unlock table holding no rows", [](const fs::path& a) { std::ofstream(a / "Configs/MapAndStationData.json") << "[]"; },
         "table Configs/MapAndStationData has no row for the city \"Map0\""},
        {"a city's flight-line folder removed", [](const fs::path& a) { fs::remove_all(a / "Configs/PlaneRealPathJson/Map1"); },
         "no flight lines for the city \"Map1\""},
        {"a city's tower positions removed", [](const fs::path& a) { fs::remove(a / "Configs/StationPostionJson/Map2.json"); },
         "no tower positions for the city \"Map2\""},
        {"the background art folder removed", [](const fs::path& a) { fs::remove_all(a / "TexturesOnLoad/Backgrounds"); },
         "the art TexturesOnLoad/Backgrounds/City0_Ground, which the scene Game shows, is missing"},
        {"the interface art folder removed", [](const fs::path& a) { fs::remove_all(a / "TexturesOnLoad/UITextures"); },
         "the art folder TexturesOnLoad/UITextures is missing or empty"},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path root = testsupport::FreshFolder("airport-assets");
        fs::path assets = root / "data";
        // Every case gets a fresh copy, since breakIt deletes or overwrites files: damage would
        // otherwise add up from case to case and reach the source data.
        fs::copy(AIRPORT_SOURCE_DATA_DIR, assets, fs::copy_options::recursive);
        c.breakIt(assets);
        fs::path d = CopyOfPlayedFolder();
        const auto before = StoreEntries(d);
        auto r = testsupport::RunAirport("--headless --frames 600 --assets " + Quote(assets) + " --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(std::string("Loading stopped: ") + c.message), std::string::npos) << r.output;
        // The copied folder starts without a log, so whatever stands in airport.log was written by
        // this run.
        EXPECT_EQ(testsupport::ReadFile(d / "airport.log").find("game started in"), std::string::npos);
        EXPECT_TRUE(StoreEntries(d) == before) << "the save was changed";
        fs::remove_all(root);
        fs::remove_all(d.parent_path());
    }
}

TEST(RefusedInputTest, AWindowedStartWithoutADisplaySaysSoAndEnds) {
    // The offscreen and dummy drivers of SDL start without a display, so a successful SDL start
    // alone does not prove that anybody can see the game. The last environment leaves the display
    // variables as they are, and the driver name alone must lead to the refusal.
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                                    "env SDL_VIDEODRIVER=dummy"}) {
        SCOPED_TRACE(environment);
        fs::path d = testsupport::FreshFolder("airport-nodisplay") / "data";
        // A start that would run on unseen must end on its own, well before the timeout.
        auto r = testsupport::RunCommand(std::string("timeout 60 ") + environment + " SDL_AUDIODRIVER=dummy " + AIRPORT_BINARY_DIR +
                                         "/airport --data-dir " + Quote(d));
        // The timeout command reports 124 when it has to stop a program, so status 1 also shows
        // that the game ended by itself.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("no display: use --headless or --screenshot"), std::string::npos) << r.output;
        fs::remove_all(d.parent_path());
    }
}

}  // namespace
