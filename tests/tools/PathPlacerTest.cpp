// The path tool's save and load operations: the four file forms byte for byte, the station-index
// rule with its log lines, the tower-position and monster files, reading back, and refused names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/LineRenderer.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "tools/PathCreator.h"
#include "tools/PathJson.h"
#include "tools/PathPlacer.h"
#include "tools/RenderingController.h"

namespace fs = std::filesystem;
using testsupport::FilesBelow;
using testsupport::ReadFile;
using engine::Vector2;

namespace {

// Puts the creator, the renderer and the placer on one object, with each output folder below the
// test's temporary directory. A save takes its curve and station points from the creator, and its
// city and line key from the placer.
class PathPlacerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data = TempDir() / "data";
        configs = data / "Configs";
        engine::Resources::SetRoot(data);
        auto* obj = engine::GameObject::Create("PathTool");
        auto* canvasObj = engine::GameObject::Create("Canvas", obj->transform());
        creator = obj->AddComponent<PathCreator>();
        render = obj->AddComponent<RenderingController>();
        // The canvas is a child of the tool object and the parent of the point markers, so the
        // tests count its children to count markers.
        render->canvas = canvasObj->transform();
        placer = obj->AddComponent<PathPlacer>();
        // The editing and line folders must differ because both files of a line are named
        // Map9_4.json.
        placer->path = (configs / "PlaneEditorPathJson").string() + "/";
        placer->realPath = (configs / "PlaneRealPathJson").string() + "/";
        placer->stationPath = (configs / "StationPostionJson").string() + "/";
        placer->monsterPath = (configs / "MonsterPositionJson").string() + "/";
        placer->MapName = "Map9";
        // The key is text, not a number. City and key together give Map9/Map9_4.json below a
        // folder.
        placer->PlaneLineIndex = "4";
        // A straight line from (0, 0) to (2, 0): spaced points every 0.2 up to 1.8.
        creator->path.SavePath({{0, 0}, {0.5f, 0}, {1.5f, 0}, {2, 0}});
    }

    fs::path data, configs;
    // The fixture never deletes these; they are set in SetUp and belong to the objects created
    // there.
    PathCreator* creator = nullptr;
    RenderingController* render = nullptr;
    PathPlacer* placer = nullptr;
};

// The expected line file for the fixture's curve. Ten points run from index 0 at x = 0 to index 9,
// and the end point (2, 0) is not among them. The last x reads 1.8000001 because single-precision
// steps add up to one float above 1.8. Indices 1 and 8 are the points at 0.2 and 1.6, and unlike
// the editing file this one ends with a line break.
const char* const kLineFile =
    R"({"path":[{"x":0.0,"y":0.0},{"x":0.2,"y":0.0},{"x":0.4,"y":0.0},{"x":0.6,"y":0.0},{"x":0.8,"y":0.0},)"
    R"({"x":1.0,"y":0.0},{"x":1.2,"y":0.0},{"x":1.4,"y":0.0},{"x":1.6,"y":0.0},{"x":1.8000001,"y":0.0}],)"
    R"("CurrentCity":"Map9","AirlineIndex":"4","stationList":[1,8]})"
    "\n";

}  // namespace

TEST_F(PathPlacerTest, SaveFingerPathWritesBothFilesByteForByte) {
    // Both lie slightly off the line but within 0.1 of a spaced point: the first is about 0.014
    // from (0.2, 0), index 1, the second about 0.054 from (1.6, 0), index 8.
    creator->stationPoints = {{0.21f, 0.01f}, {1.62f, -0.05f}};
    engine::LogCapture log;
    EXPECT_TRUE(placer->SaveFingerPath());

    // The editing file: curve points, key, station points; no line break at the end.
    EXPECT_EQ(ReadFile(configs / "PlaneEditorPathJson/Map9/Map9_4.json"),
              R"({"paths":[{"path":{"x":0.0,"y":0.0}},{"path":{"x":0.5,"y":0.0}},{"path":{"x":1.5,"y":0.0}},)"
              R"({"path":{"x":2.0,"y":0.0}}],"partId":"4","stationList":[{"x":0.21,"y":0.01},{"x":1.62,"y":-0.05}]})");
    EXPECT_EQ(ReadFile(configs / "PlaneRealPathJson/Map9/Map9_4.json"), kLineFile);
    // The readers map the same files back by member name.
    auto line = PathJson::ParsePathVec2(kLineFile);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->path->size(), 10u);
    EXPECT_EQ(line->CurrentCity, "Map9");
    EXPECT_EQ(*line->stationList, (std::vector<std::int32_t>{1, 8}));
    auto editing = PathJson::ParseTotalPlanePath(ReadFile(configs / "PlaneEditorPathJson/Map9/Map9_4.json"));
    ASSERT_TRUE(editing.has_value());
    EXPECT_EQ(editing->partId, "4");
    EXPECT_EQ(editing->stationList, (std::vector<Vector2>{{0.21f, 0.01f}, {1.62f, -0.05f}}));

    // Each match logs the station point, then the spaced point it was matched to, with two
    // decimals.
    EXPECT_TRUE(log.Contains("(0.21, 0.01) ! (0.20, 0.00)"));
    EXPECT_TRUE(log.Contains("(1.62, -0.05) ! (1.60, 0.00)"));
    EXPECT_FALSE(log.Contains("存储出错"));
    // A successful save uses up the station points, so they must be set again before the next one.
    EXPECT_TRUE(creator->stationPoints.empty());
    // The finger list holds the four curve points of the editing file, not the ten spaced ones.
    ASSERT_EQ(placer->finger.size(), 4u);
    EXPECT_EQ(placer->finger[3].path, (Vector2{2, 0}));
}

// A false result here does not mean that nothing was written: both files are still produced, and a
// station point without a match is simply left out of the index list. In the first case (0.4,
// 0.15) is 0.15 from index 2 and drops out, while (1, 0) gives 5.
TEST_F(PathPlacerTest, StationPointsOffTheCurveOrMissingAreLoggedAndStillWritten) {
    struct Case {
        const char* name;
        std::vector<Vector2> stations;
        const char* stationList;  ///< expected member of the game's file
        int missing;              ///< "存储出错" lines
        int none;                 ///< "没有配置站点" lines
    };
    const std::vector<Case> cases = {
        {"one of two is 0.15 off the line", {{0.4f, 0.15f}, {1.0f, 0.0f}}, R"("stationList":[5])", 1, 0},
        {"exactly 0.1 from a point is not closer than 0.1", {{0.4f, 0.1f}}, R"("stationList":[])", 1, 0},
        {"no station points at all", {}, R"("stationList":[])", 0, 2},
    };
    for (const Case& c : cases) {
        creator->stationPoints = c.stations;
        // A new capture for each case keeps its counts to that one save.
        engine::LogCapture log;
        EXPECT_FALSE(placer->SaveFingerPath()) << c.name;
        std::string line = ReadFile(configs / "PlaneRealPathJson/Map9/Map9_4.json");
        EXPECT_NE(line.find(c.stationList), std::string::npos) << c.name << ": " << line;
        EXPECT_EQ(log.Count("存储出错"), c.missing) << c.name;
        EXPECT_EQ(log.Count("没有配置站点"), c.none) << c.name;
        EXPECT_TRUE(fs::exists(configs / "PlaneEditorPathJson/Map9/Map9_4.json")) << c.name;
    }
}

TEST_F(PathPlacerTest, CurvePassingTwiceGivesTheEarlierIndex) {
    // Out along y = 0 and back along y = 0.02: both passes come within 0.1 of (1, 0.01).
    creator->path.SavePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3.2f, 0}, {3.2f, 0.02f}, {3, 0.02f}, {2, 0.02f},
                            {1, 0.02f}, {0, 0.02f}});
    // The same point twice gives the same index twice; duplicates are not merged. On the way out x
    // = 1 is reached after five steps of 0.2, hence 5, although the way back passes just as close.
    creator->stationPoints = {{1.0f, 0.01f}, {1.0f, 0.01f}};
    EXPECT_TRUE(placer->SaveFingerPath());
    std::string line = ReadFile(configs / "PlaneRealPathJson/Map9/Map9_4.json");
    EXPECT_NE(line.find(R"("stationList":[5,5])"), std::string::npos) << line;
}

TEST_F(PathPlacerTest, ExistingFilesAreOverwrittenWhole) {
    fs::create_directories(configs / "PlaneRealPathJson/Map9");
    // The old content is far longer than the new, so a write that did not truncate would leave a
    // tail of x. The temporary stream closes at the end of this statement, before the save starts.
    std::ofstream(configs / "PlaneRealPathJson/Map9/Map9_4.json") << std::string(5000, 'x');
    creator->stationPoints = {{0.2f, 0}, {1.6f, 0}};
    EXPECT_TRUE(placer->SaveFingerPath());
    EXPECT_EQ(ReadFile(configs / "PlaneRealPathJson/Map9/Map9_4.json"), kLineFile);
}

// This file is kept per city, so its name has no line key and no city subfolder. Saving moves the
// positions out of the creator and clears their markers; loading fills both again.
TEST_F(PathPlacerTest, TowerPositionsAreSavedOnceAndReadBack) {
    creator->stationPosition = {{-1.5f, 2.25f}, {3, -4}};
    render->AddStationPositionRenderPrefabs({-1.5f, 2.25f});
    EXPECT_TRUE(placer->SaveStationPosiion());
    const std::string expected = R"({"paths":[{"path":{"x":-1.5,"y":2.25}},{"path":{"x":3.0,"y":-4.0}}]})" "\n";
    EXPECT_EQ(ReadFile(configs / "StationPostionJson/Map9.json"), expected);
    EXPECT_TRUE(creator->stationPosition.empty());
    EXPECT_TRUE(render->stationPostionList.empty());

    engine::LogCapture log;
    // An empty list is refused before the file is touched, so a second save cannot replace the
    // stored positions with nothing.
    EXPECT_FALSE(placer->SaveStationPosiion());  // the list was emptied by the first save
    EXPECT_EQ(log.Count("没有记录据点位置"), 1);
    EXPECT_EQ(ReadFile(configs / "StationPostionJson/Map9.json"), expected);

    EXPECT_TRUE(placer->LoadStationPosition());
    EXPECT_EQ(creator->stationPosition, (std::vector<Vector2>{{-1.5f, 2.25f}, {3, -4}}));
    EXPECT_EQ(render->stationPostionList.size(), 2u);

    // No file exists for this city. The failed load logs once and leaves the two positions loaded
    // before in place.
    placer->MapName = "Map8";
    EXPECT_FALSE(placer->LoadStationPosition());
    EXPECT_EQ(log.Count("路径错误"), 1);
    EXPECT_EQ(creator->stationPosition.size(), 2u);
}

TEST_F(PathPlacerTest, MonsterRouteHasTheLineFormWithAnEmptyStationList) {
    placer->PlaneLineIndex = "1";
    creator->stationPoints = {{0.2f, 0}};  // not used by a monster route
    EXPECT_TRUE(placer->SaveMonsterItemPosiion());
    std::string expected = kLineFile;
    // The 38 characters cover exactly the two members from "AirlineIndex" to the closing bracket
    // of [1,8], so the final brace and line break stay. The length must change with the search
    // text.
    expected.replace(expected.find(R"("AirlineIndex":"4","stationList":[1,8])"), 38,
                     R"("AirlineIndex":"1","stationList":[])");
    EXPECT_EQ(ReadFile(configs / "MonsterPositionJson/Map9/Map9_1.json"), expected);
    // The route save leaves the station points alone, whereas a successful line save clears them.
    EXPECT_EQ(creator->stationPoints.size(), 1u);
}

TEST_F(PathPlacerTest, RecoverPathPutsTheEditingFileBack) {
    creator->path.AddSegment({3, 1});
    // A copy, because the path is overwritten below before the comparison.
    const auto saved = creator->path._points();
    creator->stationPoints = {{0.2f, 0}, {1.6f, 0}};
    ASSERT_TRUE(placer->SaveFingerPath());

    // Four equal points far from the saved curve, so a recovery that changed nothing would show.
    creator->path.SavePath({{9, 9}, {9, 9}, {9, 9}, {9, 9}});
    ASSERT_TRUE(placer->RecoverPath());
    EXPECT_EQ(creator->path._points(), saved);
    EXPECT_EQ(creator->stationPoints, (std::vector<Vector2>{{0.2f, 0}, {1.6f, 0}}));
    EXPECT_EQ(render->canvas->childCount(), 2);  // one marker per station point
    ASSERT_TRUE(placer->_PlaneData.has_value());
    EXPECT_EQ(placer->_PlaneData->partId, "4");

    // Another line without an editing file: nothing of line 4 is put in its place.
    placer->PlaneLineIndex = "5";
    creator->path.SavePath({{7, 7}, {7, 7}, {7, 7}, {7, 7}});
    creator->stationPoints.clear();
    engine::LogCapture log;
    // The missing file has to be noticed before anything is assigned: curve, station points and
    // the data read earlier all keep their values.
    EXPECT_FALSE(placer->RecoverPath());
    EXPECT_EQ(creator->path[0], (Vector2{7, 7}));
    EXPECT_TRUE(creator->stationPoints.empty());
    EXPECT_EQ(placer->_PlaneData->partId, "4");  // the data read before stays as it was
}

TEST_F(PathPlacerTest, RenderingDrawsTheSpacedPointsAndCleaningRemovesEverything) {
    placer->_lineColor = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
    placer->Rendering();
    ASSERT_NE(placer->lineRenderer, nullptr);
    // The line is drawn through the ten spaced points, not the four curve points, so index 1 is at
    // x = 0.2.
    EXPECT_EQ(placer->lineRenderer->positionCount(), 10);
    EXPECT_EQ(placer->lineRenderer->positions[1], (engine::Vector3{0.2f, 0, 0}));
    EXPECT_EQ(placer->lineRenderer->startColor, placer->_lineColor);
    EXPECT_EQ(placer->lineRenderer->endColor, placer->_lineColor);
    render->AddRenderPrefabs(Vector2{1, 1});
    render->AddRenderPrefabs(Vector2{2, 2});
    // The marker is found by its position; the one at (2, 2) stays.
    render->RemoveRenderStationPrefabs({1, 1});
    // Run a frame before counting, so that the removal has taken effect.
    Frames(1);
    EXPECT_EQ(render->canvas->childCount(), 1);
    placer->CleanLineRender();
    Frames(1);
    EXPECT_EQ(render->canvas->childCount(), 0);
    EXPECT_EQ(render->transform()->childCount(), 1);  // only the canvas itself is left
}

TEST_F(PathPlacerTest, UnsafeNamesAreRefusedAndNothingIsWritten) {
    // City and key are checked alike. Separators, dots, an empty key and an embedded zero byte are
    // all refused; the last needs the explicit length 2, since a plain literal would end at the
    // zero.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"../Map9", "4"}, {"Map9/..", "4"}, {"..", "4"}, {"a\\b", "4"}, {"Map9", "../../x"}, {"Map9", ""},
        {"Map9", "4/5"}, {"Map.9", "4"}, {"Map9", std::string("4\0", 2)},
    };
    for (const auto& [city, key] : names) {
        placer->MapName = city;
        placer->PlaneLineIndex = key;
        // Both lists are filled so that a refusal can only come from the name, not from missing
        // points.
        creator->stationPoints = {{0.2f, 0}};
        creator->stationPosition = {{1, 1}};
        engine::LogCapture log;
        EXPECT_FALSE(placer->SaveFingerPath()) << city << " " << key;
        EXPECT_FALSE(placer->SaveMonsterItemPosiion()) << city << " " << key;
        EXPECT_FALSE(placer->LoadFingerPath(city, key)) << city << " " << key;
        // At least one line for each of the three calls above.
        EXPECT_GE(log.Count("refused"), 3) << city << " " << key;
        EXPECT_EQ(creator->stationPoints.size(), 1u) << "nothing is lost on a refused save";
    }
    placer->MapName = "../evil";
    // The position left from the loop is still there, so this save too fails on its city name
    // alone, and it keeps the list.
    EXPECT_FALSE(placer->SaveStationPosiion());
    EXPECT_EQ(creator->stationPosition.size(), 1u);
    EXPECT_TRUE(FilesBelow(TempDir()).empty());

    // An empty city name stops the line save quietly, as before any name is built.
    placer->MapName = "";
    // The loop left a refused key behind; with a valid one, only the empty city can stop the save.
    placer->PlaneLineIndex = "4";
    engine::LogCapture log;
    EXPECT_FALSE(placer->SaveFingerPath());
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_TRUE(FilesBelow(TempDir()).empty());
}
