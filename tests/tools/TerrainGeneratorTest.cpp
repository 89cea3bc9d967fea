// The strip mesh between the curve and y = 0, and the wave operations on the curve.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "support/EngineFixture.h"
#include "tools/PathCreator.h"
#include "tools/TerrainGenerator.h"
#include "tools/WaveGenerator.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Puts a terrain or wave generator on an object with a mesh filter and a path creator, then checks
// the mesh built from sampled points and the edits made to the curve. Data flows from the curve
// through CreatePathPoint into the stored samples, and from there through UpdateBrod into the
// mesh. A changed curve therefore reaches the mesh only after both calls, in that order. The wave
// operations work directly on the creator's curve.
class TerrainGeneratorTest : public testsupport::EngineFixture {
protected:
    // The mesh filter and path creator go on before the generator, which is expected to hold both
    // as soon as it is added, with no frame run in between.
    template <class T> T* Make() {
        auto* obj = engine::GameObject::Create("Ground");
        obj->AddComponent<engine::MeshFilter>();
        creator = obj->AddComponent<PathCreator>();
        return obj->AddComponent<T>();
    }
    PathCreator* creator = nullptr;
};

}  // namespace

TEST_F(TerrainGeneratorTest, ThreeSamplesMakeSixVerticesAndFourTriangles) {
    auto* terrain = Make<TerrainGenerator>();
    ASSERT_EQ(terrain->Creator(), creator);
    ASSERT_EQ(terrain->_Mesh(), terrain->GetComponent<engine::MeshFilter>()->mesh);
    terrain->points = {{0, 1}, {1, 2}, {2, 1.5f}};
    terrain->UpdateBrod();
    const engine::Mesh& mesh = *terrain->_Mesh();
    // Each sample gives two vertices, first the foot at y = 0 and then the curve point, so sample
    // i owns vertices 2i and 2i + 1.
    EXPECT_EQ(mesh.vertices, (std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 2, 0}, {2, 0, 0}, {2, 1.5f, 0}}));
    // The strip from sample i to i + 1 uses (2i, 2i+1, 2i+2) and (2i+1, 2i+3, 2i+2); for i = 1
    // that is 2, 3, 4 and 3, 5, 4.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
    // The first coordinate is 0 at the foot and 1 on the curve; the second runs along the strip as
    // i / (n - 1), here 0, 0.5 and 1.
    EXPECT_EQ(mesh.uv, (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}}));
    EXPECT_EQ(terrain->vertices, mesh.vertices);
}

TEST_F(TerrainGeneratorTest, NoSampleOrASingleSampleGivesAnEmptyMesh) {
    auto* terrain = Make<TerrainGenerator>();
    terrain->UpdateBrod();  // before any sampling
    EXPECT_EQ(terrain->_Mesh()->vertexCount(), 0);
    // Two samples are the smallest strip. It is built first so that the single sample after it has
    // old data to clear.
    terrain->points = {{0, 1}, {1, 1}};
    terrain->UpdateBrod();
    EXPECT_EQ(terrain->_Mesh()->vertexCount(), 4);
    terrain->points = {{3, 1}};
    terrain->UpdateBrod();  // the old strip must not survive either
    EXPECT_EQ(terrain->_Mesh()->vertexCount(), 0);
    EXPECT_TRUE(terrain->_Mesh()->triangles.empty());
    EXPECT_TRUE(terrain->_Mesh()->uv.empty());
}

TEST_F(TerrainGeneratorTest, RebuildUsesTheLastSamplesUntilTheCurveIsSampledAgain) {
    auto* terrain = Make<TerrainGenerator>();
    creator->path.SavePath({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    const auto& samples = terrain->CreatePathPoint();
    ASSERT_GE(samples.size(), 15u);  // 0 .. 3 every 0.2; the end point only if rounding reaches it
    ASSERT_LE(samples.size(), 16u);
    terrain->UpdateBrod();
    int before = terrain->_Mesh()->vertexCount();
    EXPECT_EQ(before, 2 * static_cast<int>(samples.size()));
    // The new curve is only 0.6 long, so a fresh sampling must give fewer vertices; the unchanged
    // count shows that UpdateBrod did not sample by itself.
    creator->path.SavePath({{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}});
    terrain->UpdateBrod();
    EXPECT_EQ(terrain->_Mesh()->vertexCount(), before);
    terrain->CreatePathPoint();
    terrain->UpdateBrod();
    EXPECT_LT(terrain->_Mesh()->vertexCount(), before);
}

TEST_F(TerrainGeneratorTest, TerrainEnableStartsANewMesh) {
    auto* terrain = Make<TerrainGenerator>();
    auto old = terrain->_Mesh();
    terrain->TerrainEnable();
    EXPECT_NE(terrain->_Mesh(), old);
    EXPECT_EQ(terrain->_Mesh(), terrain->GetComponent<engine::MeshFilter>()->mesh);
    EXPECT_EQ(terrain->Creator(), creator);
}

TEST_F(TerrainGeneratorTest, WaveOperationsEditTheCurve) {
    auto* wave = Make<WaveGenerator>();
    CurvesPath& curve = creator->path;
    curve.SavePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The controls are listed backwards from the new anchor: the first goes to index 5, just
    // before anchor 6, and the second to index 4.
    wave->SpawnWave({6, 0}, std::vector<Vector2>{{5, 2}, {4, -2}});
    ASSERT_EQ(curve.NumPoints(), 7);
    EXPECT_EQ(curve[5], (Vector2{5, 2}));  // the control before the new anchor
    EXPECT_EQ(curve[4], (Vector2{4, -2}));
    EXPECT_EQ(curve[6], (Vector2{6, 0}));
    // With a single vector only the control just before the new anchor is set.
    wave->SpawnWave({9, 0}, Vector2{8, 1});
    EXPECT_EQ(curve[curve.NumPoints() - 2], (Vector2{8, 1}));
    wave->AddWavePoint({12, 0});
    wave->SpawnWaveOnlyAdd({15, 0});
    // One segment at the start plus four added; a curve of n segments has 3n + 1 points.
    ASSERT_EQ(curve.NumSegments(), 5);

    // Despite its name this removes from the front: anchors at x = 0 and 3 go, leaving 6 as the
    // start.
    wave->RemoveTheLastCycle();  // the first two anchors go
    EXPECT_EQ(curve.NumSegments(), 3);
    EXPECT_EQ(curve[0], (Vector2{6, 0}));
    wave->RemoveFirstPos();  // stops once one segment is left
    EXPECT_EQ(curve.NumSegments(), 1);
    // The four given points replace the whole curve.
    wave->RemovePointToReStart({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(curve.NumPoints(), 4);
    wave->MovePoint(3, {2, 0});
    EXPECT_EQ(curve[3], (Vector2{2, 0}));
}
