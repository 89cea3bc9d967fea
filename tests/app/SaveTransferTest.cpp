// Moving a game between machines: --export-save writes the progress as one versioned document,
// --import-save checks a document whole, keeps the replaced game in the store and changes nothing
// when the document is broken or foreign.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include <sys/stat.h>

#include "PlayedFolder.h"
#include "core/SaveTransfer.h"

namespace {

using namespace apptest;
using nlohmann::json;

/// The store entries an import replaces, as JSON where they hold JSON.
std::map<std::string, std::string> Progress(const fs::path& folder) {
    // Values are copied as stored, with no parsing. The award, the leave time and the
    // SaveBeforeImport_ entries are left out, so a test that cares about those has to read them by
    // name.
    std::map<std::string, std::string> out;
    // rfind with start 0 can only match at the very beginning, so it works as a prefix test:
    // "GlobalBGM" passes, a key with "Global" further in does not.
    for (auto& [key, value] : StoreEntries(folder))
        if (key == "UserData" || key == "BuffData" || key == "mLanguage" || key.rfind("Global", 0) == 0) out[key] = value;
    return out;
}

/// Imports `text` into `folder`: refused with `message` and "nothing was changed", the store as `before`.
void ExpectImportRefused(const fs::path& folder, const std::map<std::string, std::string>& before, const std::string& text,
                         const char* message) {
    // The file lies beside the data folder, not in it, so writing it cannot disturb the store that
    // is compared below.
    fs::path file = folder.parent_path() / "refused.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game process reads it. Truncating matters because one test calls this many
    // times with the same path.
    std::ofstream(file, std::ios::trunc) << text;
    auto r = testsupport::RunAirport("--import-save " + Quote(file) + " --data-dir " + Quote(folder));
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing was changed"), std::string::npos) << r.output;
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both stores with
    // their whole save documents.
    EXPECT_TRUE(StoreEntries(folder) == before) << "the store changed";
}

// The round trip runs through three separate game processes: one exports the prepared copy, one
// imports into a new folder, and one plays on from the result.
TEST(SaveTransferTest, AnExportImportedOnAFreshFolderGivesTheSameSavedState) {
    fs::path root = testsupport::FreshFolder("airport-transfer");
    fs::path from = CopyOfPlayedFolder();
    {
        // The store object lives only inside this block, so the test has let go of the database
        // before the game process opens the same file.
        engine::PreferenceStore store((from / "prefs.sqlite3").string());
        // One boost is at 0 on purpose: the comparison further down expects the whole object back,
        // including a boost that has run out.
        ASSERT_TRUE(store.Set("BuffData", R"({"Double_BuffRemainTime":120,"Speed_BuffRemainTime":0,"Special_BuffRemainTime":30})"));
        ASSERT_TRUE(store.Set("mLanguage", "FR"));
        ASSERT_TRUE(store.Set("GlobalBGM", "0.25"));
        ASSERT_TRUE(store.Set("OffLineAwardPending", "4290"));
    }
    // The blank in the name checks that a path with spaces reaches the game as one argument.
    fs::path file = root / "my save.json";
    auto exported = testsupport::RunAirport("--export-save " + Quote(file) + " --data-dir " + Quote(from));
    // An assertion, not an expectation: without a written file the parse on the next line would
    // only throw and hide the program's own message.
    ASSERT_EQ(exported.status, 0) << exported.output;
    json doc = json::parse(testsupport::ReadFile(file));
    EXPECT_EQ(doc["format"], "airport-tycoon-save");
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["mLanguage"], "FR");
    // The store holds the volume as the text "0.25" while the document holds a number. The import
    // has to turn it back into the same text, which the loop below compares literally.
    EXPECT_EQ(doc["volumes"]["GlobalBGM"], 0.25);
    // Both sides are compared as parsed JSON, so spacing and member order do not count. In the
    // exported document the player data is a nested object, not a string with JSON inside.
    EXPECT_EQ(doc["UserData"], json::parse(StoreValue(from, "UserData")));
    EXPECT_EQ(doc["OffLineAwardPending"], "4290") << "an award offered and not yet paid belongs to the game";

    // The test only names this folder and does not create it, so the import has to cope with a
    // data folder that does not exist yet.
    fs::path to = root / "fresh";
    auto imported = testsupport::RunAirport("--import-save " + Quote(file) + " --data-dir " + Quote(to));
    ASSERT_EQ(imported.status, 0) << imported.output;
    auto a = Progress(from), b = Progress(to);
    // Equal sizes are needed besides the loop, which walks only the exported keys and would miss
    // an entry that the import added.
    ASSERT_EQ(a.size(), b.size());
    for (auto& [key, value] : a) {
        // With exceptions turned off, a text such as FR gives a discarded value instead of a
        // throw. That is no object, so it is compared as plain text, and so is "0.25", which
        // parses as a number.
        auto parsed = json::parse(value, nullptr, false);
        if (parsed.is_object()) EXPECT_EQ(json::parse(b[key]), parsed) << key;
        else EXPECT_EQ(b[key], value) << key;
    }
    // Checked by name because Progress leaves this entry out.
    EXPECT_EQ(StoreValue(to, "OffLineAwardPending"), "4290");
    EXPECT_FALSE(StoreEntries(to).count("SaveBeforeImport_1")) << "a fresh folder has nothing to keep";

    // The imported game plays on from where the exported one was.
    auto played = testsupport::RunAirport("--headless --frames 300 --data-dir " + Quote(to));
    ASSERT_EQ(played.status, 0) << played.output;
    // Not an exact match: the 300 frames may have earned something, but the total must not fall
    // below what was exported.
    EXPECT_GE(SavedLifetimeEarnings(to), SavedLifetimeEarnings(from));
    fs::remove_all(root);
    // The played copy sits in a parent folder of its own, outside root, so both trees have to be
    // removed.
    fs::remove_all(from.parent_path());
}

TEST(SaveTransferTest, AnImportOverAGameKeepsTheReplacedOne) {
    fs::path d = CopyOfPlayedFolder();
    // Read before any import, as the text the first kept entry must hold later.
    const std::string replaced = StoreValue(d, "UserData");
    {
        engine::PreferenceStore store((d / "prefs.sqlite3").string());
        ASSERT_TRUE(store.Set("OffLineAwardPending", "777"));
    }
    fs::path file = d.parent_path() / "other.json";
    // The smallest document used here that is accepted: no boosts, no language, no volumes and no
    // award. What it leaves out shows whether the old game's entries are cleared or linger.
    std::ofstream(file) << R"({"format":"airport-tycoon-save","version":1,"UserData":{"currentMoney":"42","gameCityData":[{"currentCity":"Map0","UnLock":true}]}})";
    // The first round keeps the played game as SaveBeforeImport_1, the second keeps the game that
    // round one imported as SaveBeforeImport_2. Importing twice shows that a new copy takes the
    // next number.
    for (int n = 1; n <= 2; ++n) {
        auto r = testsupport::RunAirport("--import-save " + Quote(file) + " --data-dir " + Quote(d));
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("SaveBeforeImport_" + std::to_string(n)), std::string::npos) << r.output;
    }
    // Read after both imports, so it also proves that the second one did not overwrite the first
    // kept game.
    json first = json::parse(StoreValue(d, "SaveBeforeImport_1"));
    // Compared with a string: the kept entry holds the player data as the exact stored text,
    // unlike an exported file, where it is a nested object.
    EXPECT_EQ(first["UserData"], replaced);
    EXPECT_TRUE(first.contains("GatherImdex"));
    EXPECT_EQ(first["OffLineAwardPending"], "777");
    EXPECT_EQ(json::parse(StoreValue(d, "UserData"))["currentMoney"], "42");
    EXPECT_EQ(StoreValue(d, "BuffData"), "") << "the imported game has no boosts running";
    EXPECT_EQ(StoreValue(d, "GatherImdex"), "") << "the leave time was the replaced game's";
    EXPECT_EQ(StoreValue(d, "OffLineAwardPending"), "") << "and so was its unpaid offline award";
    fs::remove_all(d.parent_path());
}

TEST(SaveTransferTest, ABrokenOrForeignFileChangesNothing) {
    const std::string user = R"({"currentMoney":"5","gameCityData":[{"currentCity":"Map0"}]})";
    // The argument goes behind the player data in the outer object, so it must be empty or start
    // with a comma. With ,"mLanguage":"Klingon" the result is a complete document whose only fault
    // is the language.
    auto save = [&](const std::string& members) {
        return R"({"format":"airport-tycoon-save","version":1,"UserData":)" + user + members + "}";
    };
    struct BrokenCase {
        const char* name;
        std::string text;
        const char* message;
    };
    // The expected messages also pin the order of the checks. The file of another program has no
    // player data either, yet is refused for its format; the one without a version has no cities,
    // yet is refused for the version. The cut at 60 characters ends inside the first key of the
    // player data, right after {"cur.
    const BrokenCase cases[] = {
        {"empty file", "", "not valid JSON"},
        {"cut off", save("").substr(0, 60), "not valid JSON"},
        {"an array", "[1,2,3]", "not a JSON object"},
        {"another program's file", R"({"format":"other-game","version":1})", "not an Airport Tycoon save"},
        {"no format", R"({"UserData":{}})", "not an Airport Tycoon save"},
        {"a newer version", R"({"format":"airport-tycoon-save","version":2,"UserData":{}})", "made by a newer version of the game"},
        {"no version", R"({"format":"airport-tycoon-save","UserData":{}})", "\"version\" is missing"},
        {"no player document", R"({"format":"airport-tycoon-save","version":1})", "\"UserData\" is missing"},
        {"no cities", R"({"format":"airport-tycoon-save","version":1,"UserData":{"currentMoney":"5"}})", "\"gameCityData\" is missing"},
        {"money that is no number", R"({"format":"airport-tycoon-save","version":1,"UserData":{"currentMoney":"lots","gameCityData":[{}]}})",
         "\"currentMoney\" holds \"lots\""},
        {"a city that is no object", R"({"format":"airport-tycoon-save","version":1,"UserData":{"gameCityData":[7]}})", "not a JSON object"},
        {"boosts of the wrong kind", save(R"(,"BuffData":{"Double_BuffRemainTime":"soon"})"), "\"Double_BuffRemainTime\" holds"},
        {"an unknown language", save(R"(,"mLanguage":"Klingon")"), "\"mLanguage\" is not one of"},
        {"a volume past 1", save(R"(,"volumes":{"GlobalBGM":3})"), "volume \"GlobalBGM\" is not a number from 0 to 1"},
        {"an unknown volume", save(R"(,"volumes":{"Loudness":1})"), "unknown member \"Loudness\""},
        {"an offline award that is no amount", save(R"(,"OffLineAwardPending":"much")"),
         "\"OffLineAwardPending\" is not a whole number from 0"},
    };
    // One folder serves all cases, which works because each must leave the store as it found it. A
    // case that did change it would make the later ones fail too.
    fs::path d = CopyOfPlayedFolder();
    const auto before = StoreEntries(d);
    for (const BrokenCase& c : cases) {
        // The helper's failures all point at the same few lines; the trace adds which case was
        // running.
        SCOPED_TRACE(c.name);
        ExpectImportRefused(d, before, c.text, c.message);
    }
    auto missing = testsupport::RunAirport("--import-save " + Quote(d.parent_path() / "nowhere.json") + " --data-dir " + Quote(d));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("there is no file"), std::string::npos) << missing.output;
    fs::path huge = d.parent_path() / "huge.json";
    // Creates the empty file first, since resize_file works only on one that exists.
    std::ofstream(huge).close();
    // One byte past the limit, the smallest size that is too large. Growing the file fills it with
    // zero bytes, so the test need not write the content itself.
    fs::resize_file(huge, SaveTransfer::kMaxFileBytes + 1);
    auto big = testsupport::RunAirport("--import-save " + Quote(huge) + " --data-dir " + Quote(d));
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.output.find("is no save of this game"), std::string::npos) << big.output;
    // The last two imports did not go through ExpectImportRefused, so the store is compared once
    // more for them.
    EXPECT_TRUE(StoreEntries(d) == before);
    fs::remove_all(d.parent_path());
}

// Values in range of their type but not of the game: each import is refused with its reason.
TEST(SaveTransferTest, AnImportOutOfTheGamesRangeIsRefusedWithItsReason) {
    // A save whose first city has `city`'s members, followed by the city objects `more`.
    const auto save = [](const std::string& user, const std::string& city, const std::string& more = "") {
        // The three parts differ in their commas: `user` must end with one, `city` gets one put in
        // front, and `more` must start with one. A city part of "currentStationLevel":0 gives
        // {"currentCity":"Map0","UnLock":true,"currentStationLevel":0}.
        return R"({"format":"airport-tycoon-save","version":1,"UserData":{"currentMoney":"5",)" + user +
               R"("gameCityData":[{"currentCity":"Map0","UnLock":true)" + (city.empty() ? "" : "," + city) + "}" + more + "]}}";
    };
    std::string many;
    // With the fixed first city this makes 1 + 102 = 103 entries. They repeat Map0 and go past the
    // known cities, yet the expected message is about the number, so the count has to be checked
    // before the names.
    for (int i = 0; i < 102; ++i) many += R"(,{"currentCity":"Map)" + std::to_string(i) + R"("})";
    struct RangeCase {
        const char* name;
        std::string text;
        const char* message;
    };
    // Several cases sit right beside a limit, such as 21 for a range ending at 20 or 1501 for one
    // ending at 1500. The negative money is written out in full because `save` fixes the money at
    // "5". Entry numbers in the messages count from 0, so the city after the first is entry 1.
    const RangeCase cases[] = {
        {"Airline level 2147483647", save("", R"("currentStationLevel":2147483647)"), "\"currentStationLevel\" holds 2147483647, outside 1 to 21"},
        {"Airline level 0", save("", R"("currentStationLevel":0)"), "\"currentStationLevel\" holds 0, outside 1 to 21"},
        {"Profit level past its table", save("", R"("currentProfitLevel":21)"), "\"currentProfitLevel\" holds 21, outside 1 to 20"},
        {"Speed level below 1", save("", R"("currentSpeedLevel":-1)"), "\"currentSpeedLevel\" holds -1, outside 1 to 20"},
        {"user level past the level table", save(R"("currentUserLevel":1501,)", ""), "\"currentUserLevel\" holds 1501, outside 1 to 1500"},
        {"negative money", R"({"format":"airport-tycoon-save","version":1,"UserData":{"currentMoney":"-1000","gameCityData":[{"currentCity":"Map0"}]}})",
         "\"currentMoney\" holds \"-1000\", below 0"},
        {"negative lifetime earnings", save(R"("timeLifeEarnMoney":"-1",)", ""), "\"timeLifeEarnMoney\" holds \"-1\", below 0"},
        {"a negative multiplier", save(R"("resetProfitMutil":-100,)", ""), "\"resetProfitMutil\" holds -100, not a JSON number above 0"},
        {"a million planes", save("", R"("contenPlaneLevelArray0":{"contentPlaneLevelItem0":1000000})"),
         "\"contentPlaneLevelItem0\" holds 1000000, outside 0 to 3"},
        {"an unknown city", save("", "", R"(,{"currentCity":"Atlantis"})"),
         "gameCityData entry 1 names the city \"Atlantis\", which the game does not have"},
        {"a city twice", save("", "", R"(,{"currentCity":"Map0"})"), "gameCityData entry 1 names the city \"Map0\" a second time"},
        {"102 cities", save("", "", many), "\"gameCityData\" holds 103 cities; the game has 7"},
    };
    fs::path d = CopyOfPlayedFolder();
    const auto before = StoreEntries(d);
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectImportRefused(d, before, c.text, c.message);
    }
    // The highest values the game's tables hold are taken.
    fs::path file = d.parent_path() / "top.json";
    // The counterpart to the refusals: without it, an import that refused everything would pass
    // the table above. The line break inside the raw string is ordinary JSON white space.
    std::ofstream(file) << save(R"("currentUserLevel":1500,)", R"("currentStationLevel":21,"currentProfitLevel":20,"currentSpeedLevel":20,
        "contenPlaneLevelArray0":{"contentPlaneLevelItem0":3,"contentPlaneLevelItem1":3,"contentPlaneLevelItem2":3})");
    auto r = testsupport::RunAirport("--import-save " + Quote(file) + " --data-dir " + Quote(d));
    EXPECT_EQ(r.status, 0) << r.output;
    // Reading the value back shows that the top level was stored unchanged, not merely accepted
    // and lowered.
    EXPECT_EQ(json::parse(StoreValue(d, "UserData"))["currentUserLevel"], 1500);
    fs::remove_all(d.parent_path());
}

TEST(SaveTransferTest, ThereIsNothingToExportWithoutASavedGame) {
    fs::path root = testsupport::FreshFolder("airport-noexport");
    // Two ways of having no game: a folder that does not exist, and a store that was opened but
    // never given an entry. Only the second is set up in the loop.
    for (const fs::path& d : {root / "missing", root / "empty"}) {
        if (d.filename() == "empty") {
            fs::create_directories(d);
            engine::PreferenceStore store((d / "prefs.sqlite3").string());
        }
        auto r = testsupport::RunAirport("--export-save " + Quote(root / "out.json") + " --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("no saved game"), std::string::npos) << r.output;
        // Both rounds name the same output path, so a file left by the first refusal would also
        // show up in the second.
        EXPECT_FALSE(fs::exists(root / "out.json"));
    }
    EXPECT_FALSE(fs::exists(root / "missing")) << "an export creates no data folder";
    fs::remove_all(root);
}

// An export replaces a regular file or writes a new one, and nothing else: a link, a folder or a
// special file given as target stays exactly as it was.
TEST(SaveTransferTest, AnExportRefusesATargetThatIsNoRegularFile) {
    fs::path d = CopyOfPlayedFolder();
    fs::path root = d.parent_path();
    const fs::path victim = root / "victim.txt";
    std::ofstream(victim) << "keep me";
    // `make` puts the target in place and returns its path. It runs in the loop just before the
    // export, not while the table is built, so each case starts from its own fresh target.
    struct TargetCase {
        const char* name;
        std::function<fs::path()> make;
        const char* refusal;  ///< what the message says; null when the export is written
    };
    // The pipe has no reader, and opening such a pipe for writing normally blocks. The export
    // therefore has to look at the kind of target before it opens it, or this case would hang.
    const TargetCase cases[] = {
        {"a new name", [&] { return root / "new.json"; }, nullptr},
        {"a regular file", [&] { std::ofstream(root / "old.json") << "old"; return root / "old.json"; }, nullptr},
        {"a link to a file", [&] { fs::create_symlink(victim, root / "link.json"); return root / "link.json"; }, "a symbolic link"},
        {"a dangling link", [&] { fs::create_symlink(root / "nowhere", root / "dangling.json"); return root / "dangling.json"; },
         "a symbolic link"},
        {"a folder", [&] { fs::create_directory(root / "folder.json"); return root / "folder.json"; }, "a folder"},
        {"a named pipe", [&] { ::mkfifo((root / "pipe.json").c_str(), 0644); return root / "pipe.json"; }, "a device or other special file"},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = c.make();
        // symlink_status looks at the link itself, where status would follow it and report the
        // victim's type. For a new name it gives "not found", which is not used, as that case ends
        // before the comparison.
        const auto typeBefore = fs::symlink_status(target).type();
        auto r = testsupport::RunAirport("--export-save " + Quote(target) + " --data-dir " + Quote(d));
        if (!c.refusal) {
            EXPECT_EQ(r.status, 0) << r.output;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            // For the old file this also proves the replacement, since its former content "old" is
            // no JSON and would make the parse throw.
            EXPECT_EQ(json::parse(testsupport::ReadFile(target))["format"], "airport-tycoon-save");
            continue;
        }
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(std::string("is ") + c.refusal), std::string::npos) << r.output;
        EXPECT_EQ(fs::symlink_status(target).type(), typeBefore) << "the target was replaced";
    }
    // The link's type alone would not show a write that went through it, so the content behind it
    // is checked as well.
    EXPECT_EQ(testsupport::ReadFile(victim), "keep me");
    EXPECT_FALSE(fs::exists(root / "nowhere")) << "a write followed the dangling link";
    // Runs after all the cases, so it covers temporary files of written and of refused exports
    // alike.
    for (const auto& e : fs::directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos) << e.path() << " left behind";
    fs::remove_all(root);
}

}  // namespace
