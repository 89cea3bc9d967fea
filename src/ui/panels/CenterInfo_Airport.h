// The tower view of one city: turns taps on the map into actions (a tower's plane panel or unlock
// panel, the speed-up areas, the super plane, the monster, a locked city's lock) and keeps each
// tower's lock badge and red-dot hint up to date. It sits on the city object beside its controller.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Ray.h"
#include "engine/render/Physics2D.h"
#include "state/BigInteger.h"
#include "state/GameCityData.h"
#include "state/PlaneIncreaseOriginData.h"
#include "state/SharedList.h"

namespace engine {
class Animation;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class PlaneController;

class CenterInfo_Airport : public engine::Component {
    ENGINE_COMPONENT("CenterInfo_Airport")
public:
    engine::Ray ray;             ///< the last pick ray
    engine::RaycastHit2D hit;    ///< the last 2D hit
    float rayDistance = 5.0f;
    bool isDrag = false;         ///< the current touch has moved
    std::array<engine::SpriteRenderer*, 3> lockSprite{};         ///< per tower: the badge's sprite (its parent is the badge)
    std::array<engine::Animation*, 3> lockSpriteAniamtion{};     ///< per tower: the badge's animation
    std::array<engine::SpriteRenderer*, 3> iconSprite{};         ///< per tower: the tower's own sprite
    std::array<engine::GameObject*, 3> redPointTip{};            ///< per tower: the red dot
    std::array<engine::Animation*, 3> redPointTipAnimation{};
    std::shared_ptr<engine::Material> spriteMaterail;  ///< normal material of a tower sprite (none: the default)
    int towerCost = 0;   ///< level needed for the tower being looked at
    BigInteger cost;     ///< price being looked at
    bool isPlay = false; ///< the red dot of the tower being looked at should show

    /// Badges shown or hidden and towers greyed or not, by the towers' lock state.
    void UpdateLockSprite();
    /// The reachability pass, then again every second under "LoopPowerIsCanOpen".
    void LoopPowerIsCanOpen();
    /// The reachability pass once.
    void RestoreLockState();
    /// Each tower's red dot: shown while one of its plane types is affordable.
    void UpdateRedPointTip();
    /// Picks what lies under the pointer and acts on it.
    void RayListener();

    void Configure(const engine::Settings& s) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The city of this view is the one on screen (a view without a controller stands for it).
    bool IsCurrentCity() const;
    /// This city's record: the current city's working copy while it is on screen.
    const GameCityData* CityRecord() const;
    /// This city's plane-price rows, in table order.
    SharedList<PlaneIncreaseOriginData> PriceRows() const;
    /// The level that opens tower 1 or 2 of this city.
    int TowerUnlockLevel(int tower) const;
    void PowerPass();
    void TowerTapped(int tower, bool onTheTower);
    void ShowBadge(int tower, bool show);
    void ShowRedPoint(int tower, bool show);

    PlaneController* controller_ = nullptr;
    std::array<std::string, 3> lockSpritePath_;
    std::array<std::string, 3> iconSpritePath_;
    std::array<std::string, 3> redPointTipPath_;
    std::array<engine::Vector3, 3> badgeScale_{};  ///< the badges' scale at rest, put back when their animation stops
};
