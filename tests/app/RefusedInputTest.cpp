// Options, stored values and data folders that the game must not take: each is refused, or falls
// back, with a message that says what is wrong, and the player's save is left as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "PlayedFolder.h"

namespace {

using namespace apptest;
using nlohmann::json;

/// Reads the JSON file, lets `change` edit it, writes it back.
void EditJson(const fs::path& file, const std::function<void(json&)>& change) {
    // A file that is not valid JSON makes parse throw here, before the stream below has emptied
    // it. The stream there is a temporary, so the new text is flushed and closed by the end of its
    // statement and a game started next reads a whole file.
    json doc = json::parse(testsupport::ReadFile(file));
    change(doc);
    std::ofstream(file, std::ios::trunc) << doc.dump();
}

// Each case is a start of its own with no usable data folder named, so a start that went ahead
// would fall back to the default place, which the test moves into an empty scratch folder.
TEST(RefusedInputTest, BadOptionsAreRefusedBeforeAnythingIsTouched) {
    struct OptionCase {
        // The text goes into a shell command as it stands: '' reaches the program as an empty
        // argument, while the case ending in a bare --data-dir passes no value at all. Both must
        // give the same message.
        std::string args;
        const char* message;
    };
    // The number 99999999999999999999 has only digits but is above the largest unsigned 64-bit
    // value, 18446744073709551615, so it tests overflow, where -1 tests the sign.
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
        // Both variables are set because XDG_DATA_HOME takes precedence over the default under
        // HOME. The "share" folder is not created here, so even making it would leave the home
        // folder non-empty and fail the check below.
        auto r = testsupport::RunAirport(c.args, "env HOME=" + Quote(home) + " XDG_DATA_HOME=" + Quote(home / "share"));
        // These tests expect 2 for refused options and unusable game data, and 1 for a folder in
        // use or a missing display.
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(home)) << "the refused start created files";
        fs::remove_all(home);
    }
}

// The codes are near misses as well as an unknown one: wrong case, a trailing space, and two valid
// codes joined by a line break. A stored code must therefore match a whole entry exactly.
TEST(RefusedInputTest, AStoredLanguageThatIsNotOneOfTheNineFallsBack) {
    for (const char* code : {"xx", "en", "ZH", "CN ", "EN\nFR"}) {
        SCOPED_TRACE(code);
        fs::path d = CopyOfPlayedFolder();
        {
            // The inner block closes the store before the game opens the same database file.
            engine::PreferenceStore store((d / "prefs.sqlite3").string());
            ASSERT_TRUE(store.Set("mLanguage", code));
        }
        auto r = testsupport::RunAirport("--headless --frames 300 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        std::string log = testsupport::ReadFile(d / "airport.log");
        // Only the text after the code is searched for, so the check does not depend on how the
        // log shows a value such as the one with a line break.
        EXPECT_NE(log.find("is not one of EN, CN, FR, DE, JP, KR, NED, AR, RU; CN is used instead"), std::string::npos) << log;
        // The fallback is also written back: the store held the bad code before the run and holds
        // CN after it.
        EXPECT_EQ(StoreValue(d, "mLanguage"), "CN");
        // The Chinese text means "key not found". Its absence shows that the fallback language was
        // really in use for looking up texts.
        EXPECT_EQ(log.find("key 没有找到"), std::string::npos) << "texts were missing";
        fs::remove_all(d.parent_path());
    }
}

// Every case breaks one thing in its own copy of the game data and starts the game on a folder
// with saved progress, so that there is a save to compare afterwards.
TEST(RefusedInputTest, ABrokenDataFolderStopsTheLoadingAndNamesWhatIsMissing) {
    struct DataCase {
        const char* name;
        // Receives the root of the scratch copy and may delete or rewrite anything below it.
        std::function<void(const fs::path& assets)> breakIt;
        const char* message;
    };
    // Row and point numbers in the messages count from 0, like the JSON arrays: the edit of t[1]
    // is reported as "row index 1" and path[2] as "point index 2". The value 1e308 still fits a
    // double, so it parses and has to be caught by the range check.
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
        {"a negative cost", [](const fs::path& a) { EditJson(a / "Configs/BottomButtonJson.json", [](json& t) { t[1]["Cost_Speed"] = "-9000"; }); },
         "table Configs/BottomButtonJson, row index 1, column \"Cost_Speed\": \"-9000\" is below 0"},
        {"a negative plane price", [](const fs::path& a) { EditJson(a / "Configs/PlaneIncreaseInfo.json", [](json& t) { t[4]["Cost_Plane2"] = "-1"; }); },
         "table Configs/PlaneIncreaseInfo, row index 4, column \"Cost_Plane2\": \"-1\" is below 0"},
        {"a language cell holding a number",
         [](const fs::path& a) { EditJson(a / "Configs/Language.json", [](json& t) { t["unti"][0]["FR"] = 5; }); },
         "table Configs/Language, row index 0, column \"FR\": holds a JSON number where a text is expected"},
        {"one flight-line file removed", [](const fs::path& a) { fs::remove(a / "Configs/PlaneRealPathJson/Map0/Map0_1.json"); },
         "table Configs/DeblockPlaneTrailData, row index 0, column \"Line0_1\": the city \"Map0\" has no flight line \"1\""},
        {"a coordinate of 1e308",
         [](const fs::path& a) { EditJson(a / "Configs/PlaneRealPathJson/Map0/Map0_0.json", [](json& t) { t["path"][2]["x"] = 1e308; }); },
         "file Configs/PlaneRealPathJson/Map0/Map0_0, point index 2: \"x\" is 1e+308, outside -1000000 to 1000000"},
        {"a city's monster routes removed", [](const fs::path& a) { fs::remove_all(a / "Configs/MonsterPositionJson/Map1"); },
         "no monster routes for the city \"Map1\""},
        {"the investment steps emptied", [](const fs::path& a) { std::ofstream(a / "Configs/resetProfitPower.json") << "[]"; },
         "table Configs/resetProfitPower holds no row"},
        {"the panel templates removed", [](const fs::path& a) { fs::remove_all(a / "Prefabs/UI"); },
         "the panel template Prefabs/UI/UIMain_Airport/UIMain_Airport.json, which the game opens, is missing"},
        {"one panel template removed", [](const fs::path& a) { fs::remove_all(a / "Prefabs/UI/UISettingPanel"); },
         "the panel template Prefabs/UI/UISettingPanel/UISettingPanel.json, which the game opens, is missing"},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path root = testsupport::FreshFolder("airport-assets");
        fs::path assets = root / "data";
        // The recursive option is needed for the nested folders that the cases change.
        fs::copy(AIRPORT_SOURCE_DATA_DIR, assets, fs::copy_options::recursive);
        c.breakIt(assets);
        fs::path d = CopyOfPlayedFolder();
        // Has to be read before the run, since it is the reference for the comparison after it.
        const auto before = StoreEntries(d);
        auto r = testsupport::RunAirport("--headless --frames 600 --assets " + Quote(assets) + " --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 2) << r.output;
        // The prefix is joined to the message, so the expected fault must be the very reason the
        // loading stopped, not just a text somewhere in the output.
        EXPECT_NE(r.output.find(std::string("Loading stopped: ") + c.message), std::string::npos) << r.output;
        EXPECT_EQ(testsupport::ReadFile(d / "airport.log").find("game started in"), std::string::npos);
        // Whole maps are compared, so an added or removed key fails as well as a changed value.
        EXPECT_TRUE(StoreEntries(d) == before) << "the save was changed";
        fs::remove_all(root);
        fs::remove_all(d.parent_path());
    }
}

// The two starts share one copy of the data and one save folder, and the damage adds up: first the
// sounds go, then the scene list too. The playable start has to come first.
TEST(RefusedInputTest, DataTheGameCanDoWithoutOrNotStartWithSaysSoInEnglish) {
    fs::path root = testsupport::FreshFolder("airport-assets");
    fs::path assets = root / "data";
    fs::copy(AIRPORT_SOURCE_DATA_DIR, assets, fs::copy_options::recursive);
    // No sounds: the game plays, silently, and says so once.
    fs::remove_all(assets / "Sounds");
    fs::path d = testsupport::FreshFolder("airport-nosound") / "data";
    auto r = testsupport::RunAirport("--headless --frames 600 --assets " + Quote(assets) + " --data-dir " + Quote(d));
    EXPECT_EQ(r.status, 0) << r.output;
    std::string log = testsupport::ReadFile(d / "airport.log");
    const std::string warning = "no sound clips in the data folder's Sounds (missing or empty): the game plays silently";
    // Must be an assertion that ends the test: were the warning absent, find and rfind below would
    // both return npos and compare equal.
    ASSERT_NE(log.find(warning), std::string::npos) << log;
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << "said more than once";
    // The Chinese text means "the music list has no such key". Missing sounds must not bring up
    // this message for single clips.
    EXPECT_EQ(log.find("音乐列表不存在Key"), std::string::npos) << log;
    EXPECT_NE(log.find("game started in"), std::string::npos) << log;
    // No scene list: nothing can start, and the message names the file.
    fs::remove(assets / "Scenes/BuildSettings.json");
    auto none = testsupport::RunAirport("--headless --frames 600 --assets " + Quote(assets) + " --data-dir " + Quote(d));
    EXPECT_EQ(none.status, 2) << none.output;
    // Looked for in the output of this run, because the log folder was already used by the first
    // start.
    EXPECT_NE(none.output.find("Scenes/BuildSettings.json, the list of the game's scenes, is missing"), std::string::npos) << none.output;
    fs::remove_all(root);
    fs::remove_all(d.parent_path());
}

// SDL's offscreen and dummy drivers start without a screen, so the game has to refuse them itself.
// The third case leaves DISPLAY as it is, which makes the driver alone the reason.
TEST(RefusedInputTest, AWindowedStartWithoutADisplaySaysSoAndEnds) {
    for (const char* environment : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                                    "env SDL_VIDEODRIVER=dummy"}) {
        SCOPED_TRACE(environment);
        fs::path d = testsupport::FreshFolder("airport-nodisplay") / "data";
        // A start that would run on unseen must end on its own, well before the timeout.
        auto r = testsupport::RunCommand(std::string("timeout 60 ") + environment + " SDL_AUDIODRIVER=dummy " + AIRPORT_BINARY_DIR +
                                         "/airport --data-dir " + Quote(d));
        // The timeout command exits with 124 when it has to stop the program, so a 1 also proves
        // that the game ended by itself.
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("no display: use --headless or --screenshot"), std::string::npos) << r.output;
        fs::remove_all(d.parent_path());
    }
}

}  // namespace
