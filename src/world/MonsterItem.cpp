// The monster: entrance through the portal, the walk along its route, fire breaths, missile hits with
// their reward and the hit-point bar, and its death or departure.
#include "world/MonsterItem.h"

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "platform/MSoundManager.h"
#include "state/GameDataUtils.h"
#include "world/MapRoot.h"
#include "world/PathStep.h"
#include "world/PlaneController.h"
#include "world/WorldHelpers.h"

using CommonWorkFlow::SoundManager::MSoundManager;

using worldhelpers::Scheduler;
using worldhelpers::ChildComponent;

namespace {

// Runs one monster from its entrance to its end. InitPlaneItem copies the data, picks a route and
// starts a scheduled loop that re-arms itself; the loop moves nothing until the entrance has set
// isMove, then places the bar and takes one step per pass. Attack pauses the steps, while Hit pays
// the reward, lowers the hit points and tells the map root about the last one. ClearData stops the
// loop, plays the exit and resets the state the next start relies on. The entrance and fire
// callbacks compare life_ with the value they were given, so outdated ones do nothing.
constexpr float kMovePeriod = 0.05f;   // seconds between two steps of the walk
constexpr float kFireSeconds = 0.95f;
constexpr float kBarHeight = 0.6f;     // the hit-point bar floats this far above the monster
// ClearData puts the bar here. It stays parked during the next entrance too, because
// LoopMonsterMove fetches it back only once isMove is true.
const engine::Vector3 kParking{5000.0f, 5000.0f, 0.0f};

// Without a scheduler the job is dropped, not run at once.
void After(float seconds, CommonWorkFlow::Callback<> job) {
    if (LogicScheduler* s = Scheduler()) s->Schedule(std::move(job), seconds, "");
}

void Raise(const char* name, CEventObj* payload) { CEventMonitor<CEventObj>::DisPatchEvent(name, payload); }

}  // namespace

MonsterItem::MonsterItem() : obj(std::make_unique<CEventObj>()) {}

MonsterItem::~MonsterItem() = default;

void MonsterItem::Configure(const engine::Settings& s) {
    greenColor = engine::ReadColor(s, "greenColor", greenColor);
    yellowColor = engine::ReadColor(s, "yellowColor", yellowColor);
    redColor = engine::ReadColor(s, "redColor", redColor);
}

void MonsterItem::Awake() {
    monsterAnimator = ChildComponent<engine::Animator>(transform(), "konglong/Image");
    breathingEffect = ChildComponent<engine::ParticleSystem>(transform(), "konglong/konglong_effects/huo");
    hitPoint = transform()->Find("Point");
    transportDoorEffect = ChildComponent<engine::ParticleSystem>(transform(), "chuansongmen");
    bossKillEffect = ChildComponent<engine::ParticleSystem>(transform(), "boomboom/boom_2");
    monsterSprite = ChildComponent<engine::SpriteRenderer>(transform(), "konglong/Image");
    hitAnimation = ChildComponent<engine::Animation>(transform(), "konglong/konglong_glow");
    // The scale at creation counts as facing left, and negating x mirrors it: (0.8, 0.8) gives
    // (-0.8, 0.8) for facing right.
    const engine::Vector3 scale = transform()->localScale();
    leftVec2 = {scale.x, scale.y};
    rightVec2 = {-scale.x, scale.y};
}

// ---- Start ----

void MonsterItem::InitPlaneItem(const MonsterItemData& monsterItemData) {
    ++life_;
    // The picture starts at nothing and the entrance in RequirePath grows it. When no usable route
    // is found it stays invisible.
    if (monsterSprite) monsterSprite->transform()->SetLocalScale(engine::Vector3::Zero());
    isDie = false;
    isInAttack = false;
    if (!_mapRoot && GameController::_instance) _mapRoot = GameController::_instance->_MapRoot;
    // This controller and the data copied below must be in place before CheckHasEasyLine, because
    // RequirePath takes the city and its frame from them.
    _planeController = _mapRoot ? _mapRoot->ControllerOf(monsterItemData.currentCity) : nullptr;
    monsterTotalHp = monsterItemData.currentHp;
    _monsterItemData = monsterItemData;
    ShowHpBar(1.0f, greenColor);
    CheckHasEasyLine();
    LoopMonsterMove();
}

// ClearData leaves isMove false, so a fresh start gets a new route; a monster already walking
// keeps the one it has.
void MonsterItem::CheckHasEasyLine() {
    if (isMove) return;
    RequirePath(nullptr);
}

// Picks a random route, turns it into world points, places the monster on the first and starts the
// entrance. With a missing or too short route it returns early: the callback is not called and
// isMove stays false.
void MonsterItem::RequirePath(CommonWorkFlow::Callback<> _callback) {
    const std::string& city = _monsterItemData.currentCity;
    SharedList<MonsterPath> routes;
    if (const auto& dic = GameDataUtils::_monsterPositionDic)
        if (auto it = dic->find(city); it != dic->end()) routes = it->second;
    if (!routes || routes->empty()) {
        engine::Log::Error("城市数量出错 " + city);
        return;
    }
    const MonsterPath& route = (*routes)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(routes->size())))];
    // Point 0 is the starting place and point 1 the first target, which also decides the facing,
    // so both must exist.
    if (!route.path || route.path->size() < 2) {
        engine::Log::Error("a monster route of " + city + " has fewer than two points: the monster stays away");
        return;
    }
    // Routes are drawn in the city's own frame, like its flight lines.
    engine::Transform* frame = _planeController ? _planeController->transform()->Find("PlaneParent") : nullptr;
    // Without a "PlaneParent" the city's own transform is the frame; without a controller the
    // points are used as they are.
    if (!frame && _planeController) frame = _planeController->transform();
    pathVec = MakeSharedList<engine::Vector2>();
    for (const engine::Vector2& p : *route.path)
        pathVec->push_back(frame ? engine::Vector2(frame->TransformPoint({p.x, p.y, 0.0f})) : p);

    MSoundManager::PlayMusic("bgm2", 1.0f);
    currentPathIndex = 1;
    // Placed first: the portal's particles start where the monster stands.
    const engine::Vector2 start = (*pathVec)[0];
    transform()->SetPosition({start.x, start.y, 0.0f});
    if (transportDoorEffect) transportDoorEffect->Play();
    if (GameDataUtils::_userData.isFirstMonster) {
        obj->isShowMonsterGuide = true;
        Raise("MoveFingerToGuide", obj.get());
    }
    // The entrance takes two seconds. If ClearData runs meanwhile, life_ has moved on and the
    // callback must not set isMove on a stopped monster.
    const std::uint32_t life = life_;
    if (GameController* gc = GameController::_instance; gc && monsterSprite)
        gc->DoScale(monsterSprite->transform(), {1.0f, 1.0f}, 2.0f, [this, life] {
            if (life != life_) return;
            isMove = true;
            if (monsterAnimator) monsterAnimator->Play("konglong_zoulu");
        });
    FaceRightIf((*pathVec)[1].x > start.x);
    if (_callback) _callback();
}

void MonsterItem::FaceRightIf(bool right) {
    const engine::Vector2 s = right ? rightVec2 : leftVec2;
    transform()->SetLocalScale({s.x, s.y, transform()->localScale().z});
}

// ---- Walking ----

void MonsterItem::LoopMonsterMove() {
    // During the entrance a pass only re-arms the loop.
    if (isMove) {
        if (engine::Transform* bar = HpBarHolder()) {
            const engine::Vector3 p = transform()->position();
            bar->SetPosition({p.x, p.y + kBarHeight, p.z});
            // A walk of the whole scene: the bar follows the monster many times a second.
            if (!mainCamera_ || !mainCamera_->activeInHierarchy()) mainCamera_ = engine::GameObject::Find("Main Camera");
            // Copying the camera's turn about z keeps the bar level on the screen.
            if (mainCamera_) bar->SetEulerZ(mainCamera_->transform()->eulerZ());
        }
        MovePlane();
    }
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { LoopMonsterMove(); }, kMovePeriod, "MonsterMove");
}

void MonsterItem::MovePlane() {
    if (isInAttack) return;
    const engine::Vector3 p = transform()->position();
    const std::optional<PathStep> step = StepAlongPath(pathVec, currentPathIndex, {p.x, p.y}, _monsterItemData.currentSpeed);
    if (!step) return;
    transform()->SetPosition({step->position.x, step->position.y, p.z});
    if (!step->reached) return;
    FaceRightIf(step->target.x > step->position.x);  // the way it was walking
    ++currentPathIndex;
    // With four points the targets run 1, 2, 3, 0, 1 and so on, so the stretch from the last point
    // back to the first is walked as well.
    if (currentPathIndex >= static_cast<int>(pathVec->size())) currentPathIndex = 0;  // round the loop
}

// ---- Fire ----

void MonsterItem::Attack() {
    // This holds back MovePlane only; the loop goes on, so the bar still follows the camera's
    // turn.
    isInAttack = true;
    if (monsterAnimator) monsterAnimator->Play("konglong_penhuo");
    if (breathingEffect) breathingEffect->Play();
    const std::uint32_t life = life_;
    After(kFireSeconds, [this, life] {
        if (life != life_) return;
        isInAttack = false;
        if (monsterAnimator) monsterAnimator->Play("konglong_zoulu");
    });
}

// ---- Hits ----

void MonsterItem::PlayHitAnimation() {
    if (hitAnimation) hitAnimation->Play();
}

MonsterItem::HpColour MonsterItem::HpColourOf(float share) {
    if (share > 0.66f) return HpColour::green;
    // The widening matters at the edge: 33 of 100 points is 0.33f, slightly more than the double
    // 0.33, and gives yellow. At the upper edge 66 of 100 equals 0.66f, is not above it, and is
    // yellow too.
    if (static_cast<double>(share) > 0.33) return HpColour::yellow;
    return HpColour::red;
}

void MonsterItem::Hit() {
    // Missiles that arrive after the last hit point is gone, or after ClearData, pay nothing.
    if (isDie) return;
    MSoundManager::PlaySound("boom" + std::to_string(engine::Random::Range(1, 3)), 1.0f);
    GameController* gc = GameController::_instance;
    const BigInteger earned = (gc ? gc->GainOfflineEarn(1) : BigInteger(0)) + BigInteger(kHitBonus);
    const BigInteger paid = GameController::InvestmentFactor(earned);
    // The money text applies the investment factor itself, so it is given the amount before it: the
    // text then shows what is paid.
    obj->StationProfitExpression = earned;
    // The label is placed in the frame of "MoneyParent", so the world position is only the
    // fallback when that child is not found.
    obj->StationProfitTextVec2 = transform()->position();
    if (_planeController)
        if (engine::Transform* money = _planeController->transform()->Find("MoneyParent"))
            obj->StationProfitTextVec2 = money->InverseTransformPoint(transform()->position());
    if (gc) {
        gc->AddExtraMoney(paid);
        gc->AddExp(paid);
    }
    if (_planeController) _planeController->ShowStationMoneyText(obj.get());

    _monsterItemData.currentHp -= 1;
    // A total of zero gives a share of 0 instead of a division by zero. With three points in
    // total, two left show green, one left yellow and none red.
    const float share = monsterTotalHp > 0
                            ? static_cast<float>(_monsterItemData.currentHp) / static_cast<float>(monsterTotalHp)
                            : 0.0f;
    const HpColour c = HpColourOf(share);
    ShowHpBar(share, c == HpColour::green ? greenColor : c == HpColour::yellow ? yellowColor : redColor);
    if (_monsterItemData.currentHp <= 0) {
        // Set before the map root is told, so that a ClearData that follows takes the explosion
        // branch.
        isDie = true;
        if (_mapRoot) _mapRoot->ClearMonsterItem(true);
    }
}

// ---- The end ----

void MonsterItem::ClearData(CommonWorkFlow::Callback<> callBack) {
    ++life_;
    MSoundManager::PlayMusic("bgm1", 1.0f);
    if (GameDataUtils::_userData.isFirstMonster) {
        obj->isShowMonsterGuide = false;
        Raise("StopFingerToGuide", obj.get());
    }
    if (LogicScheduler* s = Scheduler()) s->UnSchedule("MonsterMove");
    if (monsterAnimator) monsterAnimator->Play("Default");
    // An entrance still growing would fight the exit.
    if (monsterSprite) engine::TweenManager::Instance().Kill(monsterSprite->transform());
    auto done = [callBack] {
        if (callBack) callBack();
    };
    // Here isDie still tells a kill from a departure; it is set for both further down, so this
    // test has to come first.
    if (isDie) {
        if (bossKillEffect) bossKillEffect->Play();
        After(bossKillEffect ? bossKillEffect->duration : 0.0f, done);
    } else {
        if (transportDoorEffect) transportDoorEffect->Play();
        engine::Transform* sprite = monsterSprite ? monsterSprite->transform() : nullptr;
        // The portal opens first, the shrinking runs from about 0.3 to 1.8 seconds, and the
        // callback at 2.5 seconds comes after both.
        After(0.3f, [sprite] {
            if (sprite && GameController::_instance) GameController::_instance->DoScale(sprite, {0.0f, 0.0f}, 1.5f, nullptr);
        });
        After(2.5f, done);
    }
    isDie = true;
    _monsterItemData.currentHp = 0;
    if (engine::Transform* bar = HpBarHolder()) bar->SetPosition(kParking);
    currentPathIndex = 0;
    // Must be false again, or the next InitPlaneItem would skip choosing a route and playing the
    // entrance.
    isMove = false;
}

// ---- Hit-point bar ----

engine::Transform* MonsterItem::HpBarHolder() const {
    engine::Slider* slider = _mapRoot ? _mapRoot->monsterHpSlider : nullptr;
    return slider ? slider->transform()->parent() : nullptr;
}

void MonsterItem::ShowHpBar(float value, engine::Color colour) {
    engine::Slider* slider = _mapRoot ? _mapRoot->monsterHpSlider : nullptr;
    if (!slider) return;
    slider->SetValue(value);
    // In the world the fill is a picture: it grows from the left edge of its "Fill Area".
    engine::Transform* fill = slider->transform()->Find(slider->fillPath);
    auto* sprite = fill ? fill->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    sprite->color = colour;
    // Read back from the slider, so the picture follows the slider's own range and not the raw
    // value.
    const float share = slider->normalizedValue();
    const float width = sprite->size.x != 0.0f ? sprite->size.x : (sprite->sprite ? sprite->sprite->worldSize().x : 0.0f);
    fill->SetLocalScale({share, 1.0f, 1.0f});
    // Scaling works about the middle of a centred picture, so it is moved by half its shown width.
    // A width of 2 at share 0.5 is 1 wide with its middle at 0.5, and covers 0 to 1.
    fill->SetLocalPosition({width * share * 0.5f, 0.0f, 0.0f});
}
