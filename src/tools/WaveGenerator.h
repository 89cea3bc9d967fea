// Terrain strip whose curve is grown, bent and trimmed segment by segment to shape waves.
#pragma once

#include <vector>

#include "tools/CurvesPath.h"
#include "tools/TerrainGenerator.h"

class WaveGenerator : public TerrainGenerator {
    ENGINE_COMPONENT("WaveGenerator")
public:
    int totalPointCount = 6;     ///< scene setting, not used by the operations
    bool isShowPointNum = false;

    void AddWavePoint(engine::Vector2 anchorPos);
    void SpawnWaveOnlyAdd(engine::Vector2 anchorPos);
    /// New segment whose control before the new anchor is moved to `TargetPoints`.
    void SpawnWave(engine::Vector2 anchorPos, engine::Vector2 TargetPoints);
    /// New segment whose last two controls are moved to element 0 (before the anchor) and 1.
    void SpawnWave(engine::Vector2 anchorPos, const std::vector<engine::Vector2>& TargetPoints);
    void MovePoint(int i, engine::Vector2 pos);
    /// Drops the first two anchors.
    void RemoveTheLastCycle();
    /// Drops the first five anchors.
    void RemoveFirstPos();
    void RemovePointToReStart(const std::vector<engine::Vector2>& resetPos);
    void UpdateBrod() override;

    void Configure(const engine::Settings& settings) override;

private:
    CurvesPath* Curve();
};
