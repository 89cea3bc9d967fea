// A plane of one tower of one city: takes a free line of its tower, grows in, flies the line's points,
// earns at every station point, shrinks away at the end and takes the next line. A plane of a city
// two or more away from the one on screen flies on invisibly and earns by a simpler rule.
// Line points are in the city's own frame (every city's lines are drawn around its origin); a plane
// lives under its city's "PlaneParent", which sits at the city's origin, so it moves in local space.
#pragma once

#include <cstdint>
#include <optional>
#include <memory>
#include <string>

#include "common/Callback.h"
#include "common/CEventObj.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "platform/DataNode.h"
#include "state/BigInteger.h"
#include "state/PlaneItemData.h"
#include "state/SharedList.h"
#include "world/PlaneFlyState.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
class ParticleSystem;
class LineRenderer;
}  // namespace engine

class PlaneController;
class MapRoot;

class PlaneItem : public engine::Component {
    ENGINE_COMPONENT("PlaneItem")
public:
    PlaneItem();
    ~PlaneItem() override;

    engine::SpriteRenderer* currentSprite = nullptr;  ///< the child "IconSprite"
    engine::TrailRenderer* trailRenderer = nullptr;   ///< the child "Trail": the fading trail behind the plane
    engine::ParticleSystem* effect = nullptr;         ///< the child "effects": the speed-up effect
    int currntSpriteType = 0;                         ///< plane type shown (0 to 2)
    float plusSpeed = 1.0f;   ///< tower speed-up: 1 means none, otherwise the distance per step (set through _plusSpeed)
    float buffTime = 3.0f;    ///< seconds a tower speed-up lasts
    SharedList<engine::Vector2> pathVec;   ///< the current line's points
    SharedList<std::int32_t> stationList;  ///< indices of the points where the line passes a station
    int currentPathIndex = 0;              ///< index of the point being approached
    PlaneItemData _planeItemData;
    bool isFlying = false;                 ///< moving along a line (set true through TakeToTheAir)
    engine::LineRenderer* planeLineTrail = nullptr;  ///< the pooled route line drawn ahead of the plane
    int lineRenderID = 0;                  ///< serial number within its city
    PlaneFlyState planeFlyState = PlaneFlyState::normal;
    float planeSpeedForMonster = 0.08f;      ///< distance per step in an attack
    float planeTrailSpeedForMonster = 0.25f; ///< trail time in an attack
    PlaneController* _planeController = nullptr;
    MapRoot* _mapRoot = nullptr;           ///< taken on first use
    bool isReset = false;                  ///< stopped for good (ClearData) until the next InitPlaneItem
    float moveSpeed = 0.0f;                ///< distance per physics step currently used
    float trailMoveTime = 2.0f;            ///< (not used)
    std::unique_ptr<CEventObj> obj;        ///< payload of the money display
    std::string LineName;                  ///< line being flown
    float timer = 0.0f;                    ///< seconds of the running tower speed-up
    bool inTheCurrentCity = true;          ///< false while flying invisibly
    CommonWorkFlow::DataNode missile;      ///< missile of an attack
    engine::ParticleSystem* boomEffect = nullptr;
    engine::SpriteRenderer* missileIcon = nullptr;
    engine::Vector2 hitPoint{};            ///< attack target, (0, 0) when none is chosen
    float rot = 0.0f;                      ///< scratch of the rotation (degrees about z)
    engine::Vector2 deltaPosition{};
    float angle = 0.0f;
    float targetRot = 0.0f;
    float angle1 = 0.0f;
    engine::Vector3 cross{};
    int currentPlaneTrailIndex = 1;        ///< next point of the route line to draw
    float planeTarilTime = 0.1f;           ///< base seconds between two route-line points
    float trailTime = 0.0f;                ///< seconds to the next route-line point
    engine::Vector2 playPosition{};        ///< position of the invisible plane
    BigInteger profit;                     ///< last amount earned invisibly

    float _plusSpeed() const { return plusSpeed; }
    void _plusSpeed(float value) { SetPlusSpeed(value); }

    /// (Re)starts the plane with a new record.
    void InitPlaneItem(const PlaneItemData& planeItemData);
    void ChangePlaneIcon(int planeType);
    void MovePlane();
    /// Stops the plane for good, until the next InitPlaneItem.
    void ClearData();
    /// One step of the invisible flight of a far city's plane.
    void CityProfitCalculate();

    void Awake() override;
    void FixedUpdate() override;

    // The steps below are public for the city controller and the tests.
    void CheckHasEasyLine();
    void RequirePath(CommonWorkFlow::Callback<> _callback);
    void PlaneSpeedAndTrailRendererTime();
    void PlayStationAnimation();
    void GainProfit();
    void ArriveStation();
    void ArriveStationExtra();
    void MovePlaneTrail();
    void PaintPlaneTrail(int index, engine::Vector2 position);
    void ClearPlaneTrail();
    void PlayEffect();
    void DoRotate(engine::Transform* objTra, engine::Vector2 targetVec2);
    /// Unsigned angle in degrees between two directions (0 when either has no length).
    static float VectorAngle(engine::Vector2 from, engine::Vector2 to);
    /// The flying speed of a plane of `baseSpeed` at Speed level `speedLevel`, without a boost.
    static float LevelSpeed(float baseSpeed, int speedLevel);
    /// The boosts' factor on an arrival: 2 with Double, 5 with Special, 7 with both (they add up).
    static std::int64_t BoostFactor(bool twice, bool special);
    /// The Profit multiplier of `profitLevel` for the city at position `cityId` (the first city has
    /// its own column); none, logged, where the table has no row for the level.
    static std::optional<std::int64_t> ProfitMultiplier(int cityId, int profitLevel);
    /// What one arrival of a plane of tower `tower` pays in the city at position `cityId` at Profit
    /// level `profitLevel`, with the boosts running, before the investment multiplier; none where
    /// the tables have no figure for it.
    static std::optional<BigInteger> ArrivalEarning(int cityId, int tower, int profitLevel, bool twice, bool special);

    /// Schedule keys of this plane ("CheckHasEasyLine" / "MovePlaneTrail" + lineRenderID + city).
    const std::string& CheckLineKey() const { return checkLineKey_; }
    const std::string& TrailKey() const { return trailKey_; }

private:
    // isFlying and plusSpeed are set through these: a plane that waits rests in the fixed steps, and
    // these wake it.
    void TakeToTheAir();
    void SetPlusSpeed(float value);
    /// The step of a plane in the attack or on its way back (the monster's part of the world).
    void MonsterAttackStep();
    void AttackStep();
    void BackStep();
    /// Fires one missile from where the plane is; each missile goes back to its pool once.
    void LaunchMissile();
    void MissileFly(CommonWorkFlow::DataNode node, engine::ParticleSystem* boom, engine::SpriteRenderer* icon);
    static void GiveBackMissile(const CommonWorkFlow::DataNode& node, engine::SpriteRenderer* icon);
    bool IsCurrentCity() const;
    int CurrentSpeedLevel() const;
    int CurrentProfitLevel() const;
    int SpeedMutil() const;
    int DoubleMutil() const;
    int SpecialMutil() const;
    bool IsStationPoint(int index) const;
    void TakeOff();

    std::string checkLineKey_;
    std::string trailKey_;
    /// Changes whenever the plane is started or stopped, so a wait of an earlier life does nothing.
    std::uint32_t life_ = 0;
};
