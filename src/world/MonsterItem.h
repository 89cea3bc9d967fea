// The monster: a dinosaur that steps out of a portal into the furthest unlocked city, walks one of
// the city's monster routes in a loop and breathes fire now and then. Missiles from the planes cost
// it a hit point each and pay money and experience at once; at no hit points it dies and the map root
// opens its reward panel; when its time is up it leaves through the portal. Its object carries the
// tap collider and an empty sprite renderer in the plane layer, so a tap over a tower is the monster's.
// Its route is kept in world space: the monster lives under the map root's "MonsterParent", not under
// a city, while the routes are in the city's own frame.
#pragma once

#include <cstdint>
#include <memory>

#include "common/Callback.h"
#include "common/CEventObj.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "state/MonsterItemData.h"
#include "state/SharedList.h"

namespace engine {
class Animation;
class Animator;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class MapRoot;
class PlaneController;

class MonsterItem : public engine::Component {
    ENGINE_COMPONENT("MonsterItem")
public:
    MonsterItem();
    ~MonsterItem() override;

    /// Added to every missile hit's reward before the investment factor (a hundredfold money scale).
    static constexpr std::int64_t kHitBonus = 500000;

    engine::Animator* monsterAnimator = nullptr;         ///< of "konglong/Image"
    engine::ParticleSystem* breathingEffect = nullptr;   ///< "konglong/konglong_effects/huo": the fire
    engine::Transform* hitPoint = nullptr;               ///< "Point": where missiles aim
    engine::ParticleSystem* transportDoorEffect = nullptr;  ///< "chuansongmen": the portal
    engine::ParticleSystem* bossKillEffect = nullptr;    ///< "boomboom/boom_2": the death explosion
    engine::SpriteRenderer* monsterSprite = nullptr;     ///< of "konglong/Image"
    engine::Animation* hitAnimation = nullptr;           ///< of "konglong/konglong_glow": the tap flash
    SharedList<engine::Vector2> pathVec;                 ///< the route being walked, in world space
    SharedList<std::int32_t> stationList;                ///< (not used)
    int currentPathIndex = 0;                            ///< point being approached
    MonsterItemData _monsterItemData;
    bool isMove = false;                                 ///< true once the entrance is over
    int monsterTotalHp = 0;                              ///< hit points at the start
    engine::Color greenColor{0.30f, 0.85f, 0.39f, 1.0f};   ///< hit-point bar above two thirds
    engine::Color yellowColor{1.0f, 0.80f, 0.0f, 1.0f};    ///< above one third
    engine::Color redColor{1.0f, 0.23f, 0.19f, 1.0f};      ///< the rest
    MapRoot* _mapRoot = nullptr;
    PlaneController* _planeController = nullptr;         ///< the controller of the monster's city
    engine::Vector2 leftVec2{1.0f, 1.0f};                ///< facing left: the object's initial scale
    engine::Vector2 rightVec2{-1.0f, 1.0f};              ///< facing right: mirrored
    bool isDie = true;                                   ///< killed or cleared (parked)
    bool isInAttack = false;                             ///< breathing fire
    std::unique_ptr<CEventObj> obj;                      ///< payload of the money text and the guide events

    void InitPlaneItem(const MonsterItemData& monsterItemData);
    /// One fire breath; the monster stands still while it lasts.
    void Attack();
    /// One missile hit.
    void Hit();
    void PlayHitAnimation();
    /// Ends the monster: dies (killed) or leaves through the portal; `callBack` when that is over.
    void ClearData(CommonWorkFlow::Callback<> callBack);
    void MovePlane();
    void RequirePath(CommonWorkFlow::Callback<> _callback);

    /// The bar colour for a share of hit points left: green above 0.66, yellow above 0.33, else red.
    /// The lower test widens the single-precision share to double and compares with the double 0.33.
    enum class HpColour { green, yellow, red };
    static HpColour HpColourOf(float share);

    void Configure(const engine::Settings& s) override;
    void Awake() override;

private:
    void LoopMonsterMove();
    void CheckHasEasyLine();
    void FaceRightIf(bool right);
    /// The hit-point bar: its value and colour, and the fill picture that shows them.
    void ShowHpBar(float value, engine::Color colour);
    engine::Transform* HpBarHolder() const;
    /// Changes whenever the monster is started or stopped, so a wait of an earlier life does nothing.
    std::uint32_t life_ = 0;
    engine::GameObject* mainCamera_ = nullptr;  ///< "Main Camera", found on first use (it lives as long as the map)
};
