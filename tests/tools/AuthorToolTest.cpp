// airport-author over design sources: the shipped path files are exactly what it writes, recovery
// gives the design sources back, bad or unsafe input writes nothing, stale files go.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "tools/DesignSource.h"
#include "tools/PathAuthor.h"

namespace fs = std::filesystem;
using testsupport::FilesBelow;
using testsupport::ReadFile;

namespace {

// Calls the path author inside the test process and judges it by exit code, message text and the
// files left on disk. Some tests read the shipped data and hold build and recovery to it byte for
// byte, writing to temporary folders. Others start from a small generated design, change a detail
// and see whether the tool refuses it, repairs it or cleans up after it. A build reads design JSON
// from one folder and writes below Configs in the other. Exit code 0 means success, 1 refused work
// and 2 a call that makes no sense.
const fs::path kShippedData = AIRPORT_SOURCE_DATA_DIR;

void WriteAll(const fs::path& file, const std::string& text) {
    // Opening a stream does not create folders, so they are made first. The unnamed stream closes
    // at the end of its statement, which puts the text on disk before a following build reads it.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// The path files the tool owns inside a Configs folder.
std::vector<std::string> PathFiles(const fs::path& configs) {
    std::vector<std::string> out;
    for (const char* folder : {"PlaneEditorPathJson", "PlaneRealPathJson", "StationPostionJson", "MonsterPositionJson",
                               "MonsterEditorPathJson"})
        for (const std::string& f : FilesBelow(configs / folder)) out.push_back(std::string(folder) + "/" + f);
    // Added without looking at the disk, so a missing table shows up when contents are compared,
    // not in the list of names.
    out.push_back("DeblockPlaneTrailData.json");
    return out;
}

/// A small valid design: one line per tower and two monster routes, on straight curves.
DesignSource SmallDesign(const std::string& city) {
    DesignSource d;
    d.city = city;
    // One position per airline level; a list that is one short is refused, as a case below checks.
    for (int i = 0; i < Design::kAirlineLevels; ++i) d.stationPositions.push_back({static_cast<float>(i) * 0.1f, 0});
    for (int t = 0; t < 3; ++t) {
        DesignLine l;
        l.key = std::to_string(10 + t);
        l.tower = t;
        // Towers 0, 1 and 2 get keys 10, 11 and 12 and open at levels 1, 4 and 7, the numbers the
        // table test looks up.
        l.opensAt = 1 + 3 * t;
        l.curve.anchors = {{0, static_cast<float>(t)}, {2, static_cast<float>(t)}, {2, static_cast<float>(t) + 1}};
        // Station points on the line's own spaced points, as snap leaves them.
        auto spaced = Design::BuildCurve(l.curve).CalculateEvenlySpacedPoints(0.2f, 1.0f);
        // Index 5 is five steps of 0.2, about one unit along the curve. Neither station is the
        // first point, which validation refuses.
        l.stations = {spaced[5], spaced[spaced.size() - 3]};
        d.lines.push_back(l);
    }
    for (int m = 0; m < 2; ++m) {
        DesignMonster r;
        r.key = std::to_string(m);
        r.curve.closed = true;
        r.curve.anchors = {{0, 0}, {1, 0}, {1, 1}};
        d.monsters.push_back(r);
    }
    return d;
}

// The test framework makes a new fixture for each test, so both streams start empty there. Within
// one test they keep gathering text, so a loop that looks for a message has to clear err first.
class AuthorToolTest : public testsupport::EngineFixture {
protected:
    // The two folders lie side by side, so anything found below data was put there by a build and
    // is not a design source.
    PathAuthor::Folders Temp() {
        return {TempDir() / "data", TempDir() / "design"};
    }
    int Build(const PathAuthor::Folders& f) { return PathAuthor::Build(f, out, err); }
    std::ostringstream out, err;
};

}  // namespace

TEST_F(AuthorToolTest, ShippedPathFilesAreExactlyWhatTheToolWrites) {
    // The design is read from the source tree but the output goes to a temporary folder, so the
    // shipped files stay as they are for the comparison.
    PathAuthor::Folders folders{TempDir() / "data", kShippedData / "Design"};
    ASSERT_EQ(Build(folders), 0) << err.str();
    const fs::path written = folders.data / "Configs";
    const fs::path shipped = kShippedData / "Configs";
    auto files = PathFiles(written);
    EXPECT_EQ(PathFiles(shipped), files) << "the shipped folders hold other files than the tool writes";
    // With more than 81 names required, the loop below cannot pass by having nothing to compare.
    ASSERT_GT(files.size(), 3u * 27u);
    for (const std::string& f : files) EXPECT_EQ(ReadFile(shipped / f), ReadFile(written / f)) << f << " differs; run airport-author build";
}

TEST_F(AuthorToolTest, RecoveryGivesBackTheShippedDesignSources) {
    PathAuthor::Folders folders{kShippedData, TempDir() / "design"};
    ASSERT_EQ(PathAuthor::Recover(folders, {}, false, out, err), 0) << err.str();
    auto recovered = FilesBelow(folders.design);
    EXPECT_EQ(recovered, (std::vector<std::string>{"Map0.json", "Map1.json", "Map2.json", "Map3.json", "Map4.json", "Map5.json", "Map6.json"}));
    for (const std::string& f : recovered) EXPECT_EQ(ReadFile(folders.design / f), ReadFile(kShippedData / "Design" / f)) << f;
    // The exit code alone is not enough here: recovering the shipped data must also leave nothing
    // on the error stream.
    EXPECT_EQ(err.str(), "");
}

TEST_F(AuthorToolTest, RecoverDoesNotReplaceADesignSourceWithoutForce) {
    PathAuthor::Folders folders{kShippedData, TempDir() / "design"};
    WriteAll(folders.design / "Map1.json", "my work");
    // The refusal must leave the file's text alone and name the option that overrides it; the same
    // call with force then replaces the text.
    EXPECT_EQ(PathAuthor::Recover(folders, {"Map1"}, false, out, err), 1);
    EXPECT_EQ(ReadFile(folders.design / "Map1.json"), "my work");
    EXPECT_NE(err.str().find("--force"), std::string::npos);
    EXPECT_EQ(PathAuthor::Recover(folders, {"Map1"}, true, out, err), 0);
    EXPECT_EQ(ReadFile(folders.design / "Map1.json"), ReadFile(kShippedData / "Design/Map1.json"));
}

TEST_F(AuthorToolTest, LineOpeningTableListsTheOpenLinesPerTowerAndLevel) {
    std::string table = PathAuthor::DeblockTable({SmallDesign("Map7")});
    auto rows = nlohmann::json::parse(table);
    // One design gives one row per level, so row i holds level i + 1.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0]["Map"], "Map7");
    EXPECT_EQ(rows[0]["StationLv"], "1");
    // A column names the tower, then the slot among its open lines, and -1 marks an empty slot.
    // Tower 1's line opens at level 4, so row 0 has -1 in Line1_0 and row 3 has 11.
    EXPECT_EQ(rows[0]["Line0_0"], "10");
    EXPECT_EQ(rows[0]["Line1_0"], "-1");   // opens at level 4
    EXPECT_EQ(rows[3]["Line1_0"], "11");
    EXPECT_EQ(rows[6]["Line2_0"], "12");   // opens at level 7
    EXPECT_EQ(rows[20]["StationLv"], "21");
    EXPECT_EQ(rows[20]["Line2_8"], "-1");
    // Map and StationLv, then three towers of nine slots each.
    EXPECT_EQ(rows[20].size(), 2u + 27u);
}

TEST_F(AuthorToolTest, UnsafeOrBrokenDesignsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(DesignSource&)> change;
        const char* message;
    };
    // Each case makes one kind of change to a valid design and gives a piece of the message
    // expected for it, so a refusal for another reason fails the test.
    const std::vector<Case> cases = {
        {"city with a separator", [](DesignSource& d) { d.city = "../Map7"; }, "refused"},
        {"city with ..", [](DesignSource& d) { d.city = ".."; }, "refused"},
        {"empty city", [](DesignSource& d) { d.city = ""; }, "refused"},
        {"city with _", [](DesignSource& d) { d.city = "Map_7"; }, "refused"},
        {"line key leaving the folder", [](DesignSource& d) { d.lines[0].key = "../../1"; }, "refused"},
        {"line key with a separator", [](DesignSource& d) { d.lines[0].key = "1/2"; }, "refused"},
        {"empty line key", [](DesignSource& d) { d.lines[0].key = ""; }, "refused"},
        {"route key with a separator", [](DesignSource& d) { d.monsters[0].key = "a\\b"; }, "refused"},
        {"repeated key", [](DesignSource& d) { d.lines[1].key = d.lines[0].key; }, "used twice"},
        {"station off its line", [](DesignSource& d) { d.lines[0].stations[0].y += 0.3f; }, "snap"},
        {"station on the first point", [](DesignSource& d) { d.lines[0].stations[0] = {0, 0}; }, "never reaches"},
        {"tower out of range", [](DesignSource& d) { d.lines[0].tower = 3; }, "tower"},
        {"opening level out of range", [](DesignSource& d) { d.lines[0].opensAt = 22; }, "opensAt"},
        {"missing station positions", [](DesignSource& d) { d.stationPositions.pop_back(); }, "stationPositions"},
        {"ten lines on a tower", [](DesignSource& d) {
             // Nine copies join the line tower 0 already has, which makes ten. They get keys 100
             // to 108, so the rule against repeated keys is not what refuses them.
             for (int i = 0; i < 9; ++i) { d.lines.push_back(d.lines[0]); d.lines.back().key = std::to_string(100 + i); }
         }, "more than 9"},
    };
    // The unchanged design must pass, otherwise the refusals below would say nothing about the
    // changes.
    ASSERT_TRUE(Design::Validate(SmallDesign("Map7"), "Map7").empty());
    for (const Case& c : cases) {
        auto folders = Temp();
        fs::remove_all(folders.data);
        DesignSource good = SmallDesign("Map7");
        // A good design lies beside the bad one. Since the data folder must stay empty, one bad
        // design has to stop the output of the good one too.
        WriteAll(folders.design / "Map7.json", Design::Write(good));
        DesignSource bad = SmallDesign("Map8");
        c.change(bad);
        // The file is called Map8.json whatever the case does to the city, so it is the name
        // inside the file that gets tested.
        WriteAll(folders.design / "Map8.json", Design::Write(bad));
        // Without this, a message left from an earlier case could satisfy the search.
        err.str("");
        EXPECT_EQ(Build(folders), 1) << c.name;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
        EXPECT_TRUE(FilesBelow(folders.data).empty()) << c.name << ": something was written";
        fs::remove_all(folders.design);
    }
}

TEST_F(AuthorToolTest, MalformedDesignTextIsReportedWithItsPlace) {
    auto folders = Temp();
    // The texts fail at different depths: the syntax, a member missing from a line, an incomplete
    // list entry and a member the format does not know.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"{", "not valid JSON"},
        {R"({"city":"Map7","stationPositions":[],"lines":[{"key":"1"}],"monsters":[]})", "line 1: member \"tower\" is missing"},
        {R"({"city":"Map7","stationPositions":[{"x":1}],"lines":[],"monsters":[]})", "stationPositions 0"},
        {R"({"city":"Map7","stationPositions":[],"lines":[],"monsters":[],"extra":1})", "unknown member \"extra\""},
    };
    for (const auto& [text, message] : texts) {
        WriteAll(folders.design / "Map7.json", text);
        err.str("");
        EXPECT_EQ(Build(folders), 1) << text;
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
    // One check after the loop is enough, because nothing clears the data folder between the
    // texts.
    EXPECT_TRUE(FilesBelow(folders.data).empty());
}

TEST_F(AuthorToolTest, SnapMovesStationPointsOntoTheLineSoBuildSucceeds) {
    auto folders = Temp();
    DesignSource d = SmallDesign("Map7");
    const engine::Vector2 onLine = d.lines[1].stations[0];
    // 0.35 lies between the two tolerances tried below, so 0.2 must refuse the move and 0.5 must
    // accept it.
    d.lines[1].stations[0].y += 0.35f;  // dragged off the line
    WriteAll(folders.design / "Map7.json", Design::Write(d));
    EXPECT_EQ(Build(folders), 1);
    EXPECT_EQ(PathAuthor::Snap(folders, {"Map7"}, 0.2f, out, err), 1);  // too far for this tolerance
    EXPECT_EQ(PathAuthor::Snap(folders, {"Map7"}, 0.5f, out, err), 0) << err.str();
    EXPECT_EQ(Build(folders), 0) << err.str();
    std::string error;
    auto snapped = Design::Parse(ReadFile(folders.design / "Map7.json"), error);
    ASSERT_TRUE(snapped) << error;
    // Snapping need not restore the exact old point; the bound leaves room for a neighbour one 0.2
    // step away.
    EXPECT_LT(engine::Vector2::Distance(snapped->lines[1].stations[0], onLine), 0.25f);
    // Exact equality also requires that writing and parsing the JSON return the same floats.
    EXPECT_EQ(snapped->lines[0].stations, d.lines[0].stations);  // already on their line
    // A name that leaves the folder is a bad call, so it gives 2, not the 1 of a snap that fails.
    EXPECT_EQ(PathAuthor::Snap(folders, {"../Map7"}, 0.5f, out, err), 2);
}

TEST_F(AuthorToolTest, RebuildRemovesFilesOfDroppedLinesAndRoutesOnly) {
    auto folders = Temp();
    DesignSource d = SmallDesign("Map7");
    WriteAll(folders.design / "Map7.json", Design::Write(d));
    ASSERT_EQ(Build(folders), 0) << err.str();
    const fs::path configs = folders.data / "Configs";
    // A file the tool did not write, placed in a folder it cleans; the second build must leave it
    // there.
    WriteAll(configs / "PlaneRealPathJson/Map7/notes.txt", "kept");
    d.lines.pop_back();
    d.monsters.pop_back();
    WriteAll(folders.design / "Map7.json", Design::Write(d));
    ASSERT_EQ(Build(folders), 0) << err.str();
    EXPECT_EQ(FilesBelow(configs / "PlaneRealPathJson"),
              (std::vector<std::string>{"Map7/Map7_10.json", "Map7/Map7_11.json", "Map7/notes.txt"}));
    EXPECT_EQ(FilesBelow(configs / "PlaneEditorPathJson"), (std::vector<std::string>{"Map7/Map7_10.json", "Map7/Map7_11.json"}));
    EXPECT_EQ(FilesBelow(configs / "MonsterPositionJson"), (std::vector<std::string>{"Map7/Map7_0.json"}));
    EXPECT_EQ(FilesBelow(configs / "MonsterEditorPathJson"), (std::vector<std::string>{"Map7/Map7_0.json"}));
}

TEST_F(AuthorToolTest, CommandLine) {
    EXPECT_EQ(PathAuthor::Run({"--help"}, TempDir(), out, err), 0);
    EXPECT_NE(out.str().find("no path separators"), std::string::npos);
    // From here on the calls are wrong in themselves: no command, an unknown one, an option
    // without its value, an unknown option and a name with a separator. Each gives 2.
    EXPECT_EQ(PathAuthor::Run({}, TempDir(), out, err), 2);
    EXPECT_EQ(PathAuthor::Run({"paint"}, TempDir(), out, err), 2);
    EXPECT_EQ(PathAuthor::Run({"build", "--data"}, TempDir(), out, err), 2);
    EXPECT_EQ(PathAuthor::Run({"build", "--bogus"}, TempDir(), out, err), 2);
    EXPECT_EQ(PathAuthor::Run({"recover", "a/b"}, TempDir(), out, err), 2);
    // The design folder defaults to Design/ inside the data folder.
    WriteAll(TempDir() / "Design/Map7.json", Design::Write(SmallDesign("Map7")));
    EXPECT_EQ(PathAuthor::Run({"check"}, TempDir(), out, err), 0) << err.str();
    // Checking goes through the same design but must not create any output; the build after it
    // does.
    EXPECT_FALSE(fs::exists(TempDir() / "Configs"));
    EXPECT_EQ(PathAuthor::Run({"build"}, TempDir(), out, err), 0) << err.str();
    // Key 12 belongs to the last line of the small design, and the file name joins city and key.
    EXPECT_TRUE(fs::exists(TempDir() / "Configs/PlaneRealPathJson/Map7/Map7_12.json"));
}
