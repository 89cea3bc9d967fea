// The plane's side of the monster fight: the flight to a point near the monster, the missile, and
// the flight back to the end of the plane's line, where it takes up its lines again.
// The plane moves in its city's frame (its parent's); the monster and the missiles in world space.
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/PoolManager.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/MonsterItem.h"
#include "world/PathStep.h"
#include "world/PlaneItem.h"
#include "world/WorldHelpers.h"

using CommonWorkFlow::DataNode;
using CommonWorkFlow::PoolManager;

using worldhelpers::Scheduler;

namespace {

constexpr float kAimRadius = 1.5f;       // planes spread round the monster within this distance
constexpr float kMissileStep = 0.08f;    // distance per missile step
constexpr float kMissilePeriod = 0.02f;  // seconds between two missile steps
constexpr float kBlastSpread = 0.3f;     // a hit bursts within this distance of the aim

const std::string& MissilePool() { return GameDataUtils::poolManagerType[8]; }

MonsterItem* Monster() {
    GameController* gc = GameController::_instance;
    return gc && gc->_MapRoot ? gc->_MapRoot->monsterItem : nullptr;
}

bool Alive(const MonsterItem* m) { return m && !m->isDie && m->_monsterItemData.currentHp > 0; }

engine::Vector3 AimOf(const MonsterItem* m) { return m->hitPoint ? m->hitPoint->position() : m->transform()->position(); }

void ClearTrail(const DataNode& node) {
    if (engine::Transform* t = node._objTran ? node._objTran->Find("Trail") : nullptr)
        if (auto* trail = t->gameObject()->GetComponent<engine::TrailRenderer>()) trail->Clear();
}

/// The up direction of `t` turned towards a world point (the planes' rotation rule).
void FaceWorldPoint(engine::Transform* t, engine::Vector2 target) {
    const engine::Vector3 p = t->position();
    const engine::Vector2 d = target - engine::Vector2{p.x, p.y};
    if (d.SqrMagnitude() == 0.0f) return;
    float angle = PlaneItem::VectorAngle(d, {0.0f, 1.0f});
    if (d.x > 0.0f) angle = -angle;
    t->SetEulerZ(angle);
}

}  // namespace

void PlaneItem::MonsterAttackStep() {
    if (planeFlyState == PlaneFlyState::attack) AttackStep();
    else BackStep();
}

void PlaneItem::AttackStep() {
    MonsterItem* m = Monster();
    if (!Alive(m)) {
        // Nothing left to attack: back to the line without firing.
        planeFlyState = PlaneFlyState::back;
        hitPoint = {};
        return;
    }
    engine::Transform* frame = transform()->parent();
    const auto local = [frame](engine::Vector3 world) -> engine::Vector2 {
        return frame ? engine::Vector2(frame->InverseTransformPoint(world)) : engine::Vector2(world);
    };
    if (hitPoint == engine::Vector2{}) hitPoint = local(AimOf(m)) + engine::Random::insideUnitCircle() * kAimRadius;
    if (trailRenderer) trailRenderer->time = planeTrailSpeedForMonster;
    const engine::Vector3 p = transform()->localPosition();
    const engine::Vector2 next = engine::Vector2::MoveTowards({p.x, p.y}, hitPoint, planeSpeedForMonster);
    transform()->SetLocalPosition({next.x, next.y, 0.0f});
    DoRotate(transform(), local(m->transform()->position()));
    if (!ArrivesAt(next, hitPoint)) return;
    if (m->_monsterItemData.currentHp > 0) LaunchMissile();
    planeFlyState = PlaneFlyState::back;
    hitPoint = {};
}

void PlaneItem::BackStep() {
    if (!pathVec || pathVec->empty()) {
        // No line to go back to: take a new one at once.
        ArriveStation();
        planeFlyState = PlaneFlyState::normal;
        currentPathIndex = 0;
        return;
    }
    const engine::Vector2 end = pathVec->back();
    const engine::Vector3 p = transform()->localPosition();
    const engine::Vector2 next = engine::Vector2::MoveTowards({p.x, p.y}, end, planeSpeedForMonster);
    transform()->SetLocalPosition({next.x, next.y, 0.0f});
    DoRotate(transform(), end);
    if (!ArrivesAt(next, end)) return;
    ArriveStation();
    planeFlyState = PlaneFlyState::normal;
    currentPathIndex = 0;
}

void PlaneItem::LaunchMissile() {
    if (!PoolManager::_ins) return;
    DataNode node = PoolManager::_ins->DequeueInProducts(MissilePool());
    if (!node._objTran) {
        engine::Log::Error("the pool gave no missile: the plane does not fire");
        return;
    }
    missile = node;
    engine::Transform* boom = node._objTran->Find("boom_2");
    engine::Transform* icon = node._objTran->Find("Icon");
    boomEffect = boom ? boom->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    missileIcon = icon ? icon->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    node._objTran->SetPosition(transform()->position());
    node._objTran->SetEulerZ(transform()->eulerZ());
    ClearTrail(node);  // it comes from the parking place
    MissileFly(node, boomEffect, missileIcon);
}

// Each missile carries its own node: a plane may fire again before its last missile is back.
void PlaneItem::MissileFly(DataNode node, engine::ParticleSystem* boom, engine::SpriteRenderer* icon) {
    MonsterItem* m = Monster();
    if (!Alive(m)) {
        GiveBackMissile(node, icon);
        return;
    }
    engine::Transform* t = node._objTran;
    const engine::Vector3 aim = AimOf(m);
    const engine::Vector3 p = t->position();
    const engine::Vector2 next = engine::Vector2::MoveTowards({p.x, p.y}, {aim.x, aim.y}, kMissileStep);
    t->SetPosition({next.x, next.y, p.z});
    FaceWorldPoint(t, {aim.x, aim.y});
    LogicScheduler* s = Scheduler();
    if (!ArrivesAt(next, {aim.x, aim.y})) {
        if (s) s->Schedule([this, node, boom, icon] { MissileFly(node, boom, icon); }, kMissilePeriod, "");
        else GiveBackMissile(node, icon);
        return;
    }
    const engine::Vector2 blast = next + engine::Random::insideUnitCircle() * kBlastSpread;
    t->SetPosition({blast.x, blast.y, p.z});
    if (boom) boom->Play();
    if (icon) icon->color.a = 0.0f;
    m->Hit();
    if (s) s->Schedule([node, icon] { GiveBackMissile(node, icon); }, boom ? boom->duration : 0.0f, "");
    else GiveBackMissile(node, icon);
}

void PlaneItem::GiveBackMissile(const DataNode& node, engine::SpriteRenderer* icon) {
    if (PoolManager::_ins) PoolManager::_ins->EnQueueProductToPool(MissilePool(), node);
    ClearTrail(node);
    if (icon) icon->color = engine::Color::White();
}
