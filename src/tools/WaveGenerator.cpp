// Wave shaping operations on the PathCreator's curve.
#include "tools/WaveGenerator.h"

#include "engine/Instantiate.h"
#include "tools/PathCreator.h"

// Edits the control points of the PathCreator's curve by adding, moving and deleting segments. The
// edits reach the curve through Curve(), which gives null while no creator has been found, and an
// edit then does nothing. They change neither the sampled points nor the mesh: the strip follows
// once CreatePathPoint has sampled the curve again and UpdateBrod has rebuilt from those samples.
CurvesPath* WaveGenerator::Curve() { return Creator() ? &Creator()->path : nullptr; }

void WaveGenerator::AddWavePoint(engine::Vector2 anchorPos) {
    if (auto* c = Curve()) c->AddSegment(anchorPos);
}

void WaveGenerator::SpawnWaveOnlyAdd(engine::Vector2 anchorPos) {
    if (auto* c = Curve()) c->AddSegment(anchorPos);
}

void WaveGenerator::SpawnWave(engine::Vector2 anchorPos, engine::Vector2 TargetPoints) {
    auto* c = Curve();
    if (!c) return;
    c->AddSegment(anchorPos);
    // The count is read after the segment was added: with 7 points the new anchor is index 6 and
    // the control before it index 5.
    c->MovePoint(c->NumPoints() - 2, TargetPoints);
}

void WaveGenerator::SpawnWave(engine::Vector2 anchorPos, const std::vector<engine::Vector2>& TargetPoints) {
    auto* c = Curve();
    if (!c) return;
    c->AddSegment(anchorPos);
    // The list runs backwards from the anchor: with 7 points element 0 goes to index 5 and element
    // 1 to index 4. A shorter list skips the missing moves, and further elements are ignored.
    if (TargetPoints.size() > 0) c->MovePoint(c->NumPoints() - 2, TargetPoints[0]);
    if (TargetPoints.size() > 1) c->MovePoint(c->NumPoints() - 3, TargetPoints[1]);
}

void WaveGenerator::MovePoint(int i, engine::Vector2 pos) {
    if (auto* c = Curve()) c->MovePoint(i, pos);
}

void WaveGenerator::RemoveTheLastCycle() {
    if (auto* c = Curve())
        for (int k = 0; k < 2; ++k) c->DeleteSegment(0);
}

void WaveGenerator::RemoveFirstPos() {
    if (auto* c = Curve())
        for (int k = 0; k < 5; ++k) c->DeleteSegment(0);
}

void WaveGenerator::RemovePointToReStart(const std::vector<engine::Vector2>& resetPos) {
    if (auto* c = Curve()) c->RemoveAllPoints(resetPos);
}

void WaveGenerator::UpdateBrod() { TerrainGenerator::UpdateBrod(); }

void WaveGenerator::Configure(const engine::Settings& settings) {
    TerrainGenerator::Configure(settings);
    totalPointCount = engine::ReadInt(settings, "totalPointCount", totalPointCount);
    isShowPointNum = engine::ReadBool(settings, "isShowPointNum", isShowPointNum);
}
