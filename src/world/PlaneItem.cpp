// Plane flight: taking a line, the visible and the invisible flight, speeds, trails and earnings.
#include "world/PlaneItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/MSoundManager.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/PathStep.h"
#include "world/PlaneController.h"
#include "world/WorldHelpers.h"

using worldhelpers::Scheduler;
using worldhelpers::ChildComponent;
using worldhelpers::RouteLineDraws;
using worldhelpers::TowerList;

namespace {

constexpr float kGreetDistance = 0.3f;    // a station greets a plane this close

// Without a GameController nothing is scaled and done is dropped, so a step that waits for it,
// such as the start of the flight after TakeOff, does not happen.
void DoScale(engine::Transform* obj, engine::Vector2 scale, float seconds, CommonWorkFlow::Callback<> done) {
    if (GameController::_instance) GameController::_instance->DoScale(obj, scale, seconds, std::move(done));
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

PlaneItem::PlaneItem() : obj(std::make_unique<CEventObj>()) {}

PlaneItem::~PlaneItem() = default;

void PlaneItem::Awake() {
    currentSprite = ChildComponent<engine::SpriteRenderer>(transform(), "IconSprite");
    trailRenderer = ChildComponent<engine::TrailRenderer>(transform(), "Trail");
    effect = ChildComponent<engine::ParticleSystem>(transform(), "effects");
    if (trailRenderer) {
        // The trail stays off until TakeOff enables it, and gets a length only once
        // PlaneSpeedAndTrailRendererTime runs in flight.
        trailRenderer->time = 0.0f;
        trailRenderer->SetEnabled(false);
    }
}

// ---- Set-up ----

void PlaneItem::InitPlaneItem(const PlaneItemData& planeItemData) {
    // Starts the cycle of the plane: CheckHasEasyLine looks for a free line, RequirePath takes it,
    // FixedUpdate flies it and ArriveStation gives it back and looks again. ClearData ends the
    // cycle, and a further call of this method starts it anew.
    isReset = false;
    SetFixedUpdateResting(false);
    // Delayed callbacks keep the value of life_ they were made with. Raising it here and in
    // ClearData makes those of an earlier use of this plane do nothing when they fire late.
    ++life_;
    if (!_mapRoot && GameController::_instance) _mapRoot = GameController::_instance->_MapRoot;
    planeFlyState = PlaneFlyState::normal;
    hitPoint = {};
    _planeItemData = planeItemData;
    _planeController = _mapRoot ? _mapRoot->ControllerOf(_planeItemData.currentCity) : nullptr;
    // There are three trail materials per city, one per tower: city 2, tower 1 takes index 3 * 2 +
    // 1 = 7.
    if (trailRenderer && GameController::_instance)
        trailRenderer->material =
            GameController::_instance->GetPlaneTrailMateril(3 * _planeItemData.currentCityId + _planeItemData.currentStationID);
    currentPlaneTrailIndex = 1;
    // The keys name this plane's own scheduler entries, so that one plane can cancel its line
    // check or its line drawing without touching another's. This relies on lineRenderID differing
    // between the planes of a city.
    const std::string id = std::to_string(lineRenderID) + _planeItemData.currentCity;
    checkLineKey_ = "CheckHasEasyLine" + id;
    trailKey_ = "MovePlaneTrail" + id;
    CheckHasEasyLine();
}

void PlaneItem::ChangePlaneIcon(int planeType) {
    GameController* gc = GameController::_instance;
    // Nine sprites per city, three per tower: city 1, tower 2, type 1 gives 6 + 9 + 1 = 16. An
    // index outside the array is logged and the plane keeps the sprite it has.
    const int index = 3 * _planeItemData.currentStationID + 9 * _planeItemData.currentCityId + planeType;
    if (!gc || index < 0 || index >= static_cast<int>(gc->planeSpriteArray.size())) {
        engine::Log::Error("plane sprite " + std::to_string(index) + " is missing from TexturesOnLoad/PlaneTextures");
        return;
    }
    if (currentSprite) currentSprite->sprite = gc->planeSpriteArray[static_cast<std::size_t>(index)];
}

// ---- Taking a line ----

void PlaneItem::CheckHasEasyLine() {
    // A stopped plane returns before it schedules itself again, which ends the polling.
    if (isReset) return;
    // isFlying stays false during the half second in which the plane grows in. That time has to
    // stay shorter than the one-second poll below, or the next check would take a second line for
    // the same plane.
    if (!isFlying) RequirePath([this] { TakeOff(); });
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { CheckHasEasyLine(); }, 1.0f, checkLineKey_);
}

// Takes a random free line of the plane's tower, loads its path and starts the take-off. In a
// locked city, or with no free line, it changes nothing and the next poll tries again.
void PlaneItem::RequirePath(CommonWorkFlow::Callback<> _callback) {
    PlaneController* c = _planeController;
    if (!c || !c->mineGameCityData.UnLock) return;
    const int tower = _planeItemData.currentStationID;
    SharedList<std::string> free = TowerList(c->deblockLineNameList, tower);
    SharedList<std::string> flying = TowerList(c->flyingLineNameList, tower);
    if (!free || free->empty() || !flying) return;

    const int pick = engine::Random::Range(0, static_cast<int>(free->size()));
    LineName = (*free)[static_cast<std::size_t>(pick)];
    // The name goes to the flown list before it leaves the free list, and both happen before the
    // path is looked at, so another plane of the tower cannot pick the same line.
    flying->push_back(LineName);
    free->erase(free->begin() + pick);

    const PathVec2* line = nullptr;
    if (c->_currentPlanePath)
        if (auto it = c->_currentPlanePath->find(LineName); it != c->_currentPlanePath->end()) line = &it->second;
    // Two points are the minimum because TakeOff reads points 0 and 1 without checking.
    if (!line || !line->path || line->path->size() < 2) {
        // A line named by the opening table without a usable path file: it cannot be flown, so it
        // leaves this city's lists instead of being offered again every second.
        engine::Log::Error("flight line " + LineName + " of " + _planeItemData.currentCity +
                           " has no path file with at least two points; the line is left out");
        flying->erase(std::find(flying->begin(), flying->end(), LineName));
        return;
    }
    pathVec = line->path;
    stationList = line->stationList;

    // The callback needs pathVec, set just above, and has to run before DoScale below, since it
    // puts the plane at the start of the line with scale zero.
    if (_callback) _callback();
    ClearPlaneTrail();
    // A new drawing of the route line replaces one still under way (a plane flying faster than its
    // line is drawn lands before the drawing ends); re-arming the pending entry instead would leave
    // it in the scheduler once more on every flight.
    if (LogicScheduler* s = Scheduler()) s->UnSchedule(trailKey_);
    MovePlaneTrail();
    const std::uint32_t life = life_;
    DoScale(transform(), GameDataUtils::planeScale, 0.5f, [this, life] {
        // The flight begins when the plane has grown to full size. A plane stopped or set up again
        // in the meantime must not be sent off by this old callback.
        if (!isReset && life == life_) TakeToTheAir();
    });
}

void PlaneItem::TakeOff() {
    // The plane is placed on point 0, so point 1 is the first one to fly to.
    currentPathIndex = 1;
    if (trailRenderer) {
        trailRenderer->time = 0.0f;
        trailRenderer->SetEnabled(true);
    }
    const engine::Vector2 start = (*pathVec)[0];
    transform()->SetLocalPosition({start.x, start.y, 0.0f});
    DoRotate(transform(), (*pathVec)[1]);
    transform()->SetLocalScale(engine::Vector3::Zero());  // it grows in from nothing
}

// ---- Every physics step ----

void PlaneItem::FixedUpdate() {
    // Stopped, or waiting for a line with no speed-up under way, a plane has nothing to do in a step
    // until it flies, is set up again or is sped up: the frame loop passes it by until then (about
    // half of all planes wait for a free line once the towers are full).
    if (isReset || (!isFlying && plusSpeed == 1.0f)) {
        SetFixedUpdateResting(true);
        return;
    }
    if (isFlying) {
        // A plane that attacks or flies back is handled first, wherever its city lies. Otherwise
        // the distance between city numbers decides: with city 2 on screen, planes of cities 1 to
        // 3 move their transform, while those of cities 0 and 4 are only calculated.
        if (planeFlyState != PlaneFlyState::normal) {
            ClearPlaneTrail();
            MonsterAttackStep();
        } else if (std::abs(_planeItemData.currentCityId - GameDataUtils::_currentGameCityData.currentCityIndex) > 1) {
            // The two ways of flying keep the position in different places, the transform and
            // playPosition. It is copied once at each change, so the plane goes on from where it
            // was, towards the same path point.
            if (inTheCurrentCity) {
                inTheCurrentCity = false;
                playPosition = transform()->localPosition();
            }
            CityProfitCalculate();
        } else {
            if (!inTheCurrentCity) {
                inTheCurrentCity = true;
                transform()->SetLocalPosition({playPosition.x, playPosition.y, 0.0f});
            }
            MovePlane();
            // During a tower speed-up PlayEffect controls the effect. Only without one does it
            // follow the two global buffs.
            if (plusSpeed == 1.0f && effect) {
                const bool boosted =
                    GameDataUtils::speedBuff_All.buffRemainTime > 0 || GameDataUtils::specialBuff_All.buffRemainTime > 0;
                if (boosted && !effect->isPlaying()) effect->Play();
                else if (!boosted && effect->isPlaying()) effect->Stop();
            }
        }
    }
    // Runs for a waiting plane too, so that its speed-up runs out on the ground. This is why the
    // test at the top does not let a plane rest while plusSpeed differs from 1.
    PlayEffect();
}

void PlaneItem::MovePlane() {
    // Has to come first, because it sets the moveSpeed used for the step below.
    PlaneSpeedAndTrailRendererTime();
    const engine::Vector3 p = transform()->localPosition();
    const std::optional<PathStep> step = StepAlongPath(pathVec, currentPathIndex, {p.x, p.y}, moveSpeed);
    if (!step) return;
    transform()->SetLocalPosition({step->position.x, step->position.y, 0.0f});
    if (!step->reached) return;
    DoRotate(transform(), step->target);
    // Both the station test and GainProfit use the index of the point just reached, so they must
    // come before the increment.
    if (IsStationPoint(currentPathIndex)) {
        PlayStationAnimation();
        GainProfit();
    }
    ++currentPathIndex;
    // A path of four points is flown with index 1, 2 and 3, and index 4 means landing. The 0 set
    // after ArriveStation is replaced by TakeOff before the next flight.
    if (currentPathIndex >= static_cast<int>(pathVec->size())) {
        ArriveStation();
        currentPathIndex = 0;
    }
}

void PlaneItem::PlaneSpeedAndTrailRendererTime() {
    // The boosted speeds apply only in the city on screen, and a tower speed-up or doubled speed
    // goes before the special buff. A plane of a neighbouring city flies at its plain level speed
    // even while a boost runs.
    const bool current = IsCurrentCity();
    float trail = 0.0f;
    if (current && (plusSpeed != 1.0f || SpeedMutil() == 2)) {
        moveSpeed = GameDataUtils::planePlusSpeed;
        trail = GameDataUtils::trailMaxTime;
    } else if (current && SpecialMutil() == 5) {
        moveSpeed = GameDataUtils::planePlusSpeedForSpecial;
        trail = GameDataUtils::trailMaxTime;
    } else {
        moveSpeed = LevelSpeed(_planeItemData.currentSpeed, CurrentSpeedLevel());
        const float base =
            _planeItemData.currentCityId == 2 ? GameDataUtils::trailBaseTimeInThreeCity : GameDataUtils::trailBaseTime;
        // The trail gets shorter as the plane gets faster: one speed level adds 0.002 to the speed
        // and so takes 26 * 0.002 = 0.052 off the trail time.
        trail = base - 26.0f * (moveSpeed - GameDataUtils::planeBaseSpeed);
    }
    if (trailRenderer) trailRenderer->time = trail;
}

// Flies the line by numbers alone: only playPosition moves, and there is no turning, sound,
// station animation or money text. Money and experience are still credited at each station point.
void PlaneItem::CityProfitCalculate() {
    // A tower speed-up replaces the step entirely. Otherwise each level above the first adds 0.001
    // before doubling: level 11 with factor 2 gives (base + 0.010) * 2.
    const float step = plusSpeed != 1.0f
                           ? plusSpeed
                           : (_planeItemData.currentSpeed + static_cast<float>(CurrentSpeedLevel() - 1) * 0.001f) *
                                 static_cast<float>(SpeedMutil());
    moveSpeed = step;
    const std::optional<PathStep> walked = StepAlongPath(pathVec, currentPathIndex, playPosition, step);
    if (!walked) return;
    playPosition = walked->position;
    if (!walked->reached) return;
    if (IsStationPoint(currentPathIndex)) {
        // Uses the Profit level itself as the factor, not the multiplier table GainProfit reads:
        // level 4 with doubled income pays 4 * 2 = 8 times currentProfit.
        profit = _planeItemData.currentProfit * BigInteger(CurrentProfitLevel()) * BigInteger(DoubleMutil());
        if (GameController* gc = GameController::_instance) {
            gc->AddProfitMoney(profit);
            gc->AddExp(profit);
        }
    }
    ++currentPathIndex;
    if (currentPathIndex >= static_cast<int>(pathVec->size())) {
        ArriveStationExtra();
        currentPathIndex = 0;
    }
}

// ---- Arrivals ----

void PlaneItem::PlayStationAnimation() {
    if (!IsCurrentCity()) return;
    // Once the count has reached five the sound is left out, but the station still plays its
    // greeting.
    if (GameDataUtils::soundCount <= 4) {
        CommonWorkFlow::SoundManager::MSoundManager::PlaySound("cash_" + std::to_string(engine::Random::Range(1, 5)),
                                                               GameDataUtils::cashSoundVolumn);
        ++GameDataUtils::soundCount;
    }
    if (!_planeController) return;
    // Stations and planes are compared in the plane's frame (the city's), whatever parents they have.
    engine::Transform* frame = transform()->parent();
    const engine::Vector2 me = transform()->localPosition();
    // The first station within reach greets the plane and ends the search, so one arrival sets off
    // at most one animation.
    for (engine::Animation* anim : _planeController->_stationAnimationArray) {
        if (!anim) continue;
        const engine::Vector3 world = anim->transform()->position();
        const engine::Vector2 station = frame ? frame->InverseTransformPoint(world) : world;
        if (engine::Vector2::Distance(station, me) < kGreetDistance) {
            if (GameController::_instance) GameController::_instance->PlayForwardAnimation(anim, "hello", nullptr);
            break;
        }
    }
}

// Level 1 is the base speed and each further level adds 0.002: level 11 gives the base plus 0.020.
float PlaneItem::LevelSpeed(float baseSpeed, int speedLevel) { return baseSpeed + static_cast<float>(speedLevel - 1) * 0.002f; }

// The two boosts add up instead of multiplying: 2 and 5 together give 7, not 10.
std::int64_t PlaneItem::BoostFactor(bool twice, bool special) { return special && twice ? 7 : special ? 5 : twice ? 2 : 1; }

// Levels count from 1, so level 1 reads row 0. City 0 has its own column. A level without a row is
// logged and gives no value, which callers must take as no earning.
std::optional<std::int64_t> PlaneItem::ProfitMultiplier(int cityId, int profitLevel) {
    const auto& rows = GameDataUtils::profitMultiList;
    if (!rows || profitLevel < 1 || profitLevel > static_cast<int>(rows->size())) {
        engine::Log::Error("no profit multiplier row for Profit level " + std::to_string(profitLevel));
        return std::nullopt;
    }
    const ProfitMultiData& row = (*rows)[static_cast<std::size_t>(profitLevel - 1)];
    return cityId != 0 ? row.PowerData : row.PowerDataMap0;
}

// Works out one arrival's earning from the tables alone, without a plane. A base of 10, a
// multiplier of 3 and both boosts give 10 * (3 * 7) = 210. GainProfit applies the same multiplier
// and boost to the plane's own currentProfit, so a change to the formula belongs in both.
std::optional<BigInteger> PlaneItem::ArrivalEarning(int cityId, int tower, int profitLevel, bool twice, bool special) {
    const auto& bases = GameDataUtils::_planeItemProfitOriginData;
    if (!bases || cityId < 0 || cityId >= static_cast<int>(bases->size())) return std::nullopt;
    const auto& perTower = (*bases)[static_cast<std::size_t>(cityId)].Price_Plane;
    if (!perTower || tower < 0 || tower >= static_cast<int>(perTower->size())) return std::nullopt;
    const std::optional<std::int64_t> multiplier = ProfitMultiplier(cityId, profitLevel);
    if (!multiplier) return std::nullopt;
    return (*perTower)[static_cast<std::size_t>(tower)] * BigInteger(*multiplier * BoostFactor(twice, special));
}

void PlaneItem::GainProfit() {
    const int level = CurrentProfitLevel();
    // This check also covers the row access below, which uses the same level without testing it
    // again.
    const std::optional<std::int64_t> earn = ProfitMultiplier(_planeItemData.currentCityId, level);
    if (!earn) return;
    const ProfitMultiData& row = (*GameDataUtils::profitMultiList)[static_cast<std::size_t>(level - 1)];
    const std::int64_t boost = BoostFactor(DoubleMutil() == 2, SpecialMutil() == 5);
    const BigInteger& P = _planeItemData.currentProfit;
    // The amount shown and the amount paid come from different columns: PowerSee feeds the text,
    // the city's multiplier the credit. Both get the same boost.
    obj->StationProfitExpression = P * BigInteger(static_cast<std::int64_t>(row.PowerSee) * boost);
    obj->StationProfit = P * BigInteger(*earn * boost);
    obj->StationProfitTextVec2 = (*pathVec)[static_cast<std::size_t>(currentPathIndex)];
    obj->stationID = _planeItemData.currentStationID;
    // The plane owns obj and fills it again at its next station, so a receiver that needs the
    // values later has to copy them. The money below is credited even when no text is shown.
    if (IsCurrentCity() && _planeController) _planeController->ShowStationMoneyText(obj.get());
    if (GameController* gc = GameController::_instance) {
        gc->AddProfitMoney(obj->StationProfit);
        gc->AddExp(obj->StationProfit);
    }
}

void PlaneItem::ArriveStation() {
    isFlying = false;
    if (trailRenderer) {
        trailRenderer->time = 0.0f;
        trailRenderer->SetEnabled(false);
    }
    ClearPlaneTrail();
    // Stops the polling so that no new line is taken while the plane shrinks. CheckHasEasyLine
    // starts it again when the shrinking is done.
    if (LogicScheduler* s = Scheduler()) s->UnSchedule(checkLineKey_);
    if (_planeController) {
        const int tower = _planeItemData.currentStationID;
        SharedList<std::string> free = TowerList(_planeController->deblockLineNameList, tower);
        SharedList<std::string> flying = TowerList(_planeController->flyingLineNameList, tower);
        // The name moves back only if it is still listed as flown and not already free. If the
        // lists were emptied or rebuilt during the flight, this keeps a stale or duplicate name
        // out of the free list.
        if (free && flying && Contains(*flying, LineName) && !Contains(*free, LineName)) {
            flying->erase(std::find(flying->begin(), flying->end(), LineName));
            free->push_back(LineName);
        }
    }
    const std::uint32_t life = life_;
    DoScale(transform(), {0.0f, 0.0f}, 0.5f, [this, life] {
        if (!isReset && life == life_) CheckHasEasyLine();
    });
}

void PlaneItem::ArriveStationExtra() {
    isFlying = false;
    LogicScheduler* s = Scheduler();
    if (!s) return;
    const std::uint32_t life = life_;
    s->Schedule(
        [this, life] {
            // ClearData or a new InitPlaneItem during the second of waiting makes this call do
            // nothing.
            if (isReset || life != life_ || !pathVec || pathVec->empty()) return;
            currentPathIndex = 1;
            playPosition = (*pathVec)[0];
            ClearPlaneTrail();
            TakeToTheAir();  // the same line again
        },
        1.0f, "");
}

// ---- Route line ----

void PlaneItem::MovePlaneTrail() {
    // Adds one point per call and schedules itself for the next. With five path points, calls one
    // to four handle points 1 to 4 and the fifth finds none left and ends the drawing.
    if (planeFlyState != PlaneFlyState::normal) {
        ClearPlaneTrail();
        return;
    }
    if (!pathVec || currentPlaneTrailIndex >= static_cast<int>(pathVec->size())) return;
    PaintPlaneTrail(currentPlaneTrailIndex - 1, (*pathVec)[static_cast<std::size_t>(currentPlaneTrailIndex)]);
    ++currentPlaneTrailIndex;
    // Sets the pause before the next point, so that the line keeps ahead of faster planes. The
    // first match counts: a tower speed-up or a speed level of 14 or more gives 0.02 even when a
    // global boost is also on.
    if (!IsCurrentCity()) trailTime = planeTarilTime;
    else if (plusSpeed != 1.0f || CurrentSpeedLevel() > 13) trailTime = 0.02f;
    else if (SpeedMutil() == 2) trailTime = planeTarilTime / 2.0f;
    else if (SpecialMutil() == 5) trailTime = planeTarilTime * 0.5f;
    else trailTime = planeTarilTime;
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { MovePlaneTrail(); }, trailTime, trailKey_);
}

void PlaneItem::PaintPlaneTrail(int index, engine::Vector2 position) {
    // The line is only ever seen: not drawn at all, it is left empty.
    if (!planeLineTrail || !engine::Renderer::drawing() || position == engine::Vector2{} || !RouteLineDraws(stationList, index))
        return;
    // The line draws in the world; the path is in the city's frame, the frame of the plane's parent.
    engine::Vector3 point{position.x, position.y, 0.0f};
    // Without a parent the path coordinates are used as world coordinates.
    if (engine::Transform* frame = transform()->parent()) point = frame->TransformPoint(point);
    planeLineTrail->positions.push_back(point);
}

void PlaneItem::ClearPlaneTrail() {
    if (!planeLineTrail) return;
    planeLineTrail->positions.clear();
    // Back to point 1, where MovePlaneTrail begins, so the next drawing covers the whole path
    // again.
    currentPlaneTrailIndex = 1;
}

// ---- Tower speed-up, stopping, turning ----

void PlaneItem::PlayEffect() {
    // The value 1 means no speed-up. The exact comparison works because the end of the speed-up
    // below assigns exactly 1.0f.
    if (plusSpeed == 1.0f) return;
    if (isFlying && effect && !effect->isPlaying()) effect->Play();
    // The time counts whether or not the plane is flying. SetPlusSpeed leaves timer alone, so a
    // second speed-up during a running one changes the speed but not the time left.
    timer += engine::Time::deltaTime();
    if (timer >= buffTime) {
        if (effect && effect->isPlaying()) effect->Stop();
        timer = 0.0f;
        plusSpeed = 1.0f;
    }
}

void PlaneItem::TakeToTheAir() {
    isFlying = true;
    // FixedUpdate puts a waiting plane to rest, so setting isFlying alone would not get it moving
    // again.
    SetFixedUpdateResting(false);
}

void PlaneItem::SetPlusSpeed(float value) {
    plusSpeed = value;
    // A waiting plane has to be woken here too, or PlayEffect would not count its speed-up down.
    SetFixedUpdateResting(false);
}

void PlaneItem::ClearData() {
    isFlying = false;
    isReset = true;
    // Together with isReset this cancels the scaling callbacks, which have no key to unschedule.
    // The line is not handed back here: its name stays in the controller's lists.
    ++life_;
    if (LogicScheduler* s = Scheduler()) {
        s->UnSchedule(trailKey_);
        s->UnSchedule(checkLineKey_);
    }
    ClearPlaneTrail();
    // The trail's points are in the world: parked without this, the plane would draw a streak from
    // its city to the parking place.
    if (trailRenderer) {
        trailRenderer->Clear();
        trailRenderer->SetEnabled(false);
    }
}

void PlaneItem::DoRotate(engine::Transform* objTra, engine::Vector2 targetVec2) {
    if (!objTra) return;
    const engine::Vector3 p = objTra->localPosition();
    deltaPosition = targetVec2 - engine::Vector2{p.x, p.y};
    // Standing on the target gives no direction: the plane keeps its heading.
    if (deltaPosition.SqrMagnitude() == 0.0f) return;
    // The angle to straight up lies between 0 and 180 and does not tell left from right, so the
    // sign of x decides: a target directly to the right gives -90, one directly to the left +90.
    angle = VectorAngle(deltaPosition, {0.0f, 1.0f});
    cross = {0.0f, 0.0f, deltaPosition.x};  // z of delta x up
    if (cross.z > 0.0f) angle = -angle;
    rot = angle;
    objTra->SetLocalEulerZ(angle);
}

float PlaneItem::VectorAngle(engine::Vector2 from, engine::Vector2 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // A vector of almost no length has no direction, and dividing by it would give a useless
    // cosine, so the angle counts as 0.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(engine::Vector2::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * engine::math::Rad2Deg;
}

// ---- Helpers ----

bool PlaneItem::IsCurrentCity() const {
    return _planeItemData.currentCity == GameDataUtils::_currentGameCityData.currentCity;
}

int PlaneItem::CurrentSpeedLevel() const {
    // Without a controller the plane counts as level 1, which adds nothing to its base speed.
    return _planeController ? _planeController->mineGameCityData.currentSpeedLevel : 1;
}

int PlaneItem::CurrentProfitLevel() const {
    return _planeController ? _planeController->mineGameCityData.currentProfitLevel : 1;
}

// These three fall back to 1, the neutral factor, when there is no map root.
int PlaneItem::SpeedMutil() const { return _mapRoot ? _mapRoot->speedMutil : 1; }
int PlaneItem::DoubleMutil() const { return _mapRoot ? _mapRoot->doubleMutil : 1; }
int PlaneItem::SpecialMutil() const { return _mapRoot ? _mapRoot->specialMutil : 1; }

bool PlaneItem::IsStationPoint(int index) const {
    // A line without a station list has no station points, so flying it earns nothing.
    return stationList && std::find(stationList->begin(), stationList->end(), index) != stationList->end();
}
