// Tower view: the tap rules on the map, the lock badges, the reachability hint and the red dots.
#include "ui/panels/CenterInfo_Airport.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "state/GameDataUtils.h"
#include "ui/panels/TowerRecords.h"
#include "ui/widgets/ImageGrey.h"
#include "world/MapRoot.h"
#include "world/MonsterItem.h"
#include "world/PlaneController.h"

namespace {

// Turns touches on the map into game actions and keeps badges, grey towers and red dots in line
// with the saved records. Configure supplies the child paths that Awake resolves, so it has to run
// first. Update follows the first touch and passes a finished one to RayListener, which chooses
// the action by the name of the collider hit and leaves towers to TowerTapped. The refresh methods
// read through CityRecord and PriceRows, which pick the current city's working data or the full
// lists, so a view whose city is not on screen still shows its own state.
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// The number must follow the part directly, while text before it doesn't matter: "formItem" with
// tower 1 matches a name such as "PlatformItem1".
bool Has(const std::string& name, const char* part, int tower) { return Has(name, (part + std::to_string(tower)).c_str()); }

LogicScheduler* Scheduler() { return GameController::_instance ? &GameController::_instance->mLogicScheduler : nullptr; }

// A template setting left empty means the city has no such part.
template <class T> T* ComponentAt(engine::Transform* root, const std::string& path) {
    return path.empty() ? nullptr : TowerRecords::ChildComponent<T>(root, path, "tower view of");
}

}  // namespace

void CenterInfo_Airport::Configure(const engine::Settings& s) {
    rayDistance = engine::ReadFloat(s, "rayDistance", rayDistance);
    const auto paths = [&](const char* key, std::array<std::string, 3>& out) {
        // Entries that are missing, not strings or past the third leave the path as it was; an
        // empty path later means the city has no such part.
        if (auto it = s.find(key); it != s.end() && it->is_array())
            for (std::size_t k = 0; k < out.size() && k < it->size(); ++k)
                if ((*it)[k].is_string()) out[k] = (*it)[k].get<std::string>();
    };
    paths("lockSprite", lockSpritePath_);
    paths("iconSprite", iconSpritePath_);
    paths("redPointTip", redPointTipPath_);
}

void CenterInfo_Airport::Awake() {
    controller_ = GetComponent<PlaneController>();
    for (std::size_t k = 0; k < 3; ++k) {
        lockSprite[k] = ComponentAt<engine::SpriteRenderer>(transform(), lockSpritePath_[k]);
        if (lockSprite[k]) {
            engine::Transform* badge = lockSprite[k]->transform()->parent();
            lockSpriteAniamtion[k] = badge ? badge->gameObject()->GetComponent<engine::Animation>() : nullptr;
            // The scale at rest is kept because PowerPass may stop the animation halfway through a
            // change of size.
            if (badge) badgeScale_[k] = badge->localScale();
        }
        iconSprite[k] = ComponentAt<engine::SpriteRenderer>(transform(), iconSpritePath_[k]);
        // The dot is needed as an object, not only as a component, so it is looked up directly and
        // a missing child is logged here.
        if (!redPointTipPath_[k].empty()) {
            if (engine::Transform* dot = transform()->Find(redPointTipPath_[k])) {
                redPointTip[k] = dot->gameObject();
                redPointTipAnimation[k] = dot->gameObject()->GetComponent<engine::Animation>();
            } else {
                engine::Log::Error("tower view of " + gameObject()->name + ": no child " + redPointTipPath_[k]);
            }
        }
    }
    // Tower 0's material serves as the normal one for all three towers. It is read here, before
    // Start can grey a sprite.
    if (iconSprite[0]) spriteMaterail = iconSprite[0]->material;
}

void CenterInfo_Airport::Start() { UpdateLockSprite(); }

// A false result guarantees that controller_ is set, and CityRecord and PriceRows rely on this
// when they use it unchecked.
bool CenterInfo_Airport::IsCurrentCity() const {
    return !controller_ || controller_->CityName().empty() ||
           controller_->CityName() == GameDataUtils::_currentGameCityData.currentCity;
}

// Returns null when the city isn't in the list. The pointer leads into shared data, so use it at
// once and don't store it.
const GameCityData* CenterInfo_Airport::CityRecord() const {
    if (IsCurrentCity()) return &GameDataUtils::_currentGameCityData;
    if (const auto& list = GameDataUtils::_gameCityDataList)
        for (const GameCityData& city : *list)
            if (city.currentCity == controller_->CityName()) return &city;
    return nullptr;
}

// For another city this builds a filtered copy that keeps the table order, which UpdateRedPointTip
// needs for its row index. With no price table the result is an empty list, not null.
SharedList<PlaneIncreaseOriginData> CenterInfo_Airport::PriceRows() const {
    if (IsCurrentCity()) return GameDataUtils::_currentplaneIncreaseData;
    auto rows = MakeSharedList<PlaneIncreaseOriginData>();
    if (const auto& all = GameDataUtils::_planeIncreaseOriginData)
        for (const auto& row : *all)
            if (row.Map == controller_->CityName()) rows->push_back(row);
    return rows;
}

// Tower indexes start at 0 but the field names count from 1, so tower 2 reads Station3 and tower 1
// reads Station2. Tower 0 has no level here. A missing city or row is logged and gives 0.
int CenterInfo_Airport::TowerUnlockLevel(int tower) const {
    const GameCityData* city = CityRecord();
    const auto& dic = GameDataUtils::_mapAbdStationOriginData;
    if (city && dic)
        if (auto it = dic->find(city->currentCity); it != dic->end())
            return tower == 2 ? it->second.Station3Unlcok_Lv : it->second.Station2Unlcok_Lv;
    engine::Log::Error("no tower unlock levels for city " + (city ? city->currentCity : std::string("?")));
    return 0;
}

// ---- Badges, reachability and red dots ----

void CenterInfo_Airport::ShowBadge(int tower, bool show) {
    engine::SpriteRenderer* sprite = lockSprite[static_cast<std::size_t>(tower)];
    engine::Transform* badge = sprite ? sprite->transform()->parent() : nullptr;
    if (badge && badge->gameObject()->activeSelf() != show) badge->gameObject()->SetActive(show);
}

void CenterInfo_Airport::ShowRedPoint(int tower, bool show) {
    const auto k = static_cast<std::size_t>(tower);
    // The dot is switched on before its animation is started, as the animation sits on the same
    // object.
    if (engine::GameObject* dot = redPointTip[k]; dot && dot->activeSelf() != show) dot->SetActive(show);
    if (engine::Animation* anim = redPointTipAnimation[k]) {
        // Tested first so that repeated passes don't restart a running animation.
        if (show && !anim->isPlaying()) anim->Play();
        else if (!show && anim->isPlaying()) anim->Stop();
    }
}

void CenterInfo_Airport::UpdateLockSprite() {
    const GameCityData* city = CityRecord();
    for (int k = 0; k < 3; ++k) {
        const StationData* tower = TowerRecords::Tower(city, k);
        // A locked city or a missing record closes all three towers, whatever their own flags say.
        const bool open = city && city->UnLock && tower && tower->isUnLock;
        ShowBadge(k, !open);
        engine::SpriteRenderer* icon = iconSprite[static_cast<std::size_t>(k)];
        if (!icon) continue;
        if (open) icon->material = spriteMaterail;
        else ImageGrey::OnSpriteGrey(icon);
    }
}

void CenterInfo_Airport::PowerPass() {
    const GameCityData* city = CityRecord();
    if (!city || !city->UnLock) return;
    // Tower 0 is left out because it has no unlock level; TowerTapped opens its plane panel
    // without a check.
    for (int k = 1; k < 3; ++k) {
        const StationData* tower = TowerRecords::Tower(city, k);
        if (!tower || tower->isUnLock) continue;
        towerCost = TowerUnlockLevel(k);
        const auto i = static_cast<std::size_t>(k);
        // Reaching the exact level is enough: with 5 needed, a level 5 player gets sprite 1 and
        // the animation, a level 4 player sprite 0 and a badge at rest.
        const bool reachable = GameDataUtils::_userData.currentUserLevel >= towerCost;
        if (engine::Animation* anim = lockSpriteAniamtion[i]) {
            if (reachable && !anim->isPlaying()) anim->Play();
            if (!reachable && anim->isPlaying()) {
                anim->Stop();
                anim->transform()->SetLocalScale(badgeScale_[i]);
            }
        }
        if (lockSprite[i] && GameController::_instance)
            lockSprite[i]->sprite = GameController::_instance->lockSprite[reachable ? 1 : 0];
    }
}

void CenterInfo_Airport::LoopPowerIsCanOpen() {
    PowerPass();
    // The pass has already run by now, so the badges are right at once. Without a controller
    // nothing is scheduled and the repetition ends.
    if (LogicScheduler* s = Scheduler()) s->Schedule([this] { LoopPowerIsCanOpen(); }, 1.0f, "LoopPowerIsCanOpen");
}

void CenterInfo_Airport::RestoreLockState() { PowerPass(); }

void CenterInfo_Airport::UpdateRedPointTip() {
    const GameCityData* city = CityRecord();
    const SharedList<PlaneIncreaseOriginData> rows = PriceRows();
    for (int k = 0; k < 3; ++k) {
        // Reset for each tower, so a locked one or one without prices hides its dot.
        isPlay = false;
        const StationData* tower = TowerRecords::Tower(city, k);
        if (city && city->UnLock && tower && tower->isUnLock && rows) {
            // One affordable type is enough, so the search stops at the first.
            for (int type = 0; type < 3 && !isPlay; ++type) {
                const int bought = TowerRecords::Bought(tower, type);
                // Each tower has three rows, for 0, 1 and 2 bought. A count of 3 on tower 0 would
                // give row 3, which is tower 1's first.
                if (bought > 2) continue;
                // Tower 1 with 2 bought reads row 3 * 1 + 2 = 5, and the type then picks the price
                // within that row.
                const std::size_t row = static_cast<std::size_t>(3 * k + bought);
                // A short table or a row without prices skips this type instead of reading past
                // the end.
                if (row >= rows->size() || !(*rows)[row].Cost_Planes ||
                    static_cast<std::size_t>(type) >= (*rows)[row].Cost_Planes->size())
                    continue;
                cost = (*(*rows)[row].Cost_Planes)[static_cast<std::size_t>(type)];
                isPlay = GameDataUtils::_userData.currentMoney >= cost;
            }
        }
        ShowRedPoint(k, isPlay);
    }
}

// ---- Taps ----

void CenterInfo_Airport::Update() {
    // Only the city on screen answers taps; the others' views would act on the same city.
    if (!IsCurrentCity() || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // A drag that ended over a control or under a panel must not swallow the next tap.
            isDrag = false;
            break;
        case engine::TouchPhase::Moved:
            // Movement over a control doesn't count as dragging the map.
            if (!GameDataUtils::isInUIMain || engine::Input::IsPointerOverUI()) return;
            if (engine::Input::GetAxis("Mouse X") != 0.0f || engine::Input::GetAxis("Mouse Y") != 0.0f) isDrag = true;
            break;
        case engine::TouchPhase::Ended:
            // Checked again at the lift, since the finger may have ended over a control.
            if (GameDataUtils::isInUIMain && !engine::Input::IsPointerOverUI()) RayListener();
            break;
        default:
            break;
    }
}

void CenterInfo_Airport::RayListener() {
    // A drag uses up its own release, so moving the map doesn't also tap what lies under the
    // finger.
    if (isDrag) {
        isDrag = false;
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    // Physics here is 2D, so only the x and y of the camera ray are used.
    hit = engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}, rayDistance);
    if (!hit) return;
    GameController* gc = GameController::_instance;
    if (!gc) return;
    const std::string& name = hit.collider->gameObject()->name;

    // In a locked city only names containing "Lock" respond. That includes "PlatformLock" badges,
    // which here lead to the city's panel and not to a tower's.
    if (!GameDataUtils::_currentGameCityData.UnLock) {
        if (Has(name, "Lock")) gc->OpenUITurnOnCityPanel();
        return;
    }
    for (int k = 0; k < 3; ++k) {
        if (Has(name, "formItem", k) || Has(name, "RedPointTip", k) || Has(name, "PlatformLock", k)) {
            TowerTapped(k, Has(name, "formItem", k));
            return;
        }
    }
    // A view without a controller asks the map root for the current city. The result can be null,
    // so it is tested before each use.
    PlaneController* city = controller_ ? controller_ : (gc->_MapRoot ? gc->_MapRoot->ControllerOf(GameDataUtils::_currentGameCityData.currentCity) : nullptr);
    for (int k = 0; k < 3; ++k) {
        if (Has(name, "Area_", k)) {
            if (city) city->AddPlaneSpeed(k);
            return;
        }
    }
    if (Has(name, "SuperPlane")) {
        if (gc->_MapRoot) gc->_MapRoot->ClearSuperPlaneItem();
        ++GameDataUtils::_playerStats.superPlanesCaught;
        gc->OpenUISuperPanelPanel("Super");
    } else if (Has(name, "Monster")) {
        if (gc->_MapRoot && gc->_MapRoot->monsterItem) gc->_MapRoot->monsterItem->PlayHitAnimation();
        if (city) city->BombMonster();
    }
}

// The controller isn't tested here because RayListener has already returned when there is none.
void CenterInfo_Airport::TowerTapped(int tower, bool onTheTower) {
    GameController* gc = GameController::_instance;
    const StationData* record = TowerRecords::CurrentTower(tower);
    if (tower == 0 || (record && record->isUnLock)) {
        gc->OpenUIIncreasePlane_Platform(tower);
        return;
    }
    // A locked tower: the building itself always offers its unlock; its badge or dot only once the
    // level is reached.
    towerCost = TowerUnlockLevel(tower);
    // With level 5 needed and the player at 4, a tap on the badge does nothing while a tap on the
    // building still opens the unlock panel.
    if (onTheTower || GameDataUtils::_userData.currentUserLevel >= towerCost) gc->OpenUIStationDeblockPanel(tower);
}
