// The greedy player's choices on the main screen, on the map and on the progress panels.
#include "sim/GreedyPlayer.h"

#include <algorithm>
#include <initializer_list>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "state/GameDataUtils.h"
#include "ui/panels/CenterInfo_Airport.h"
#include "ui/panels/PlaneInfoItem.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIMain_Airport.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"
#include "world/CameraController.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"

namespace {

/// Where a hidden guide finger is parked.
constexpr float kParked = 4000.0f;

/// Offsets (world units) tried around a target's middle until the pick finds the target.
constexpr float kTapOffsets[] = {0.0f, 0.15f, -0.15f, 0.3f, -0.3f};

/// A tap at `screen` picks a collider whose object name holds one of `parts`, as the tower view
/// tests names.
bool Picks(engine::Vector2 screen, std::initializer_list<std::string> parts) {
    const engine::GameObject* obj = PlayerHands::PickedAt(screen);
    for (const std::string& part : parts)
        if (obj && obj->name.find(part) != std::string::npos) return true;
    return false;
}

/// The screen point lies on the canvas element's rectangle.
bool Inside(const engine::GameObject& element, engine::Vector2 screen) {
    engine::Vector2 local;
    const engine::RectTransform* rect = element.rectTransform();
    return rect && engine::ScreenToLocal(element, screen, local) && rect->rect().Contains(local);
}

/// The level that opens a city, from the design table (the city's lock shows it); none without a row.
std::optional<int> CityUnlockLevel(const std::string& city) {
    const auto& table = GameDataUtils::_mapAbdStationOriginData;
    if (!table) return std::nullopt;
    auto it = table->find(city);
    if (it == table->end()) return std::nullopt;
    return it->second.MapUnlock_Lv;
}

}  // namespace

PlaneController* GreedyPlayer::CityOnScreen() {
    GameController* gc = Game();
    return gc && gc->_MapRoot ? gc->_MapRoot->ControllerOf(GameDataUtils::_currentGameCityData.currentCity) : nullptr;
}

bool GreedyPlayer::MapTakesTaps() {
    GameController* gc = Game();
    const CameraController* cam = gc ? gc->_cameraController : nullptr;
    return GameDataUtils::isInUIMain && !(cam && cam->isMoveing);
}

void GreedyPlayer::OnMainScreen(UIMain_Airport& screen) {
    if (Press(screen.levelUpButton)) return;
    Progress(screen);
}

bool GreedyPlayer::Progress(UIMain_Airport& screen) {
    ForgetOnReset();
    return ChangeCity(screen) || UnlockTower() || BuyCheapest(screen) || FollowGuide();
}

bool GreedyPlayer::OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) {
    if (auto* tower = dynamic_cast<UIStationDeblockPanel*>(&view)) return Press(tower->moneyButton) || Press(tower->closeButton);
    if (auto* city = dynamic_cast<UITurnOnCityPanel*>(&view)) return Press(city->costButton) || Press(city->closeButton);
    if (auto* planes = dynamic_cast<UIIncreasePlane_Platform*>(&view)) return BuyPlane(*planes);
    return ScriptedPlayer::OnPanel(name, view);
}

bool GreedyPlayer::TapOn(const engine::Transform* target, std::initializer_list<std::string> picked) {
    return MapTakesTaps() && TapOnAnyway(target, picked);
}

bool GreedyPlayer::TapOnAnyway(const engine::Transform* target, std::initializer_list<std::string> picked) {
    if (!target) return false;
    const engine::Vector3 middle = target->position();
    for (float dy : kTapOffsets)
        for (float dx : kTapOffsets) {
            const auto screen = PlayerHands::ScreenOf({middle.x + dx, middle.y + dy, middle.z});
            if (!screen || !PlayerHands::ReachesMap(*screen) || !Picks(*screen, picked)) continue;
            hands_.Tap(*screen);
            return true;
        }
    return false;
}

bool GreedyPlayer::FollowGuide() {
    engine::GameObject* guide = engine::GameObject::Find("UI_Canvas/UI/UINewPlayerGuidePanel");
    engine::Transform* finger = guide ? guide->transform()->Find("shouzhi") : nullptr;
    if (!finger || !finger->parent() || finger->position().x > kParked) return false;
    const engine::Vector3 at = finger->localPosition();
    engine::Vector2 screen;
    if (!engine::LocalToScreen(*finger->parent()->gameObject(), {at.x, at.y}, screen)) return false;
    // Over the main screen's buttons the finger asks for that button; elsewhere for a tap on the map.
    if (UIMain_Airport* main = MainScreen())
        for (engine::Button* b : {main->stationButton, main->profitButton, main->speedButton, main->levelUpButton})
            if (b && Inside(*b->gameObject(), screen)) return Press(b);
    if (!MapTakesTaps() || !PlayerHands::ReachesMap(screen)) return false;
    hands_.Tap(screen);
    return true;
}

void GreedyPlayer::ForgetOnReset() {
    if (GameDataUtils::_userData.resetTimes == resetsSeen_) return;
    resetsSeen_ = GameDataUtils::_userData.resetTimes;
    planePrices_.clear();
    completed_.clear();
}

bool GreedyPlayer::Complete(UIMain_Airport& screen) const {
    for (const BigInteger& price : screen.bottomButtonInfo)
        if (!(price < BigInteger(0))) return false;
    const GameCityData& here = GameDataUtils::_currentGameCityData;
    for (int k = 0; k < 3; ++k) {
        auto known = planePrices_.find({here.currentCity, k});
        if (known == planePrices_.end() || !(known->second < BigInteger(0))) return false;
    }
    return true;
}

bool GreedyPlayer::ChangeCity(UIMain_Airport& screen) {
    const GameCityData& here = GameDataUtils::_currentGameCityData;
    const int level = GameDataUtils::_userData.currentUserLevel;
    PlaneController* city = CityOnScreen();
    if (!here.UnLock) {
        const auto needed = CityUnlockLevel(here.currentCity);
        return city && needed && level >= *needed && city->mapDeblickSprite && TapOn(city->mapDeblickSprite->transform(), {"Lock"});
    }
    const auto& names = GameDataUtils::_cityNameDataList;
    const auto& records = GameDataUtils::_gameCityDataList;
    if (!names || !records) return false;
    const int count = static_cast<int>(std::min(names->size(), records->size()));
    const int at = here.currentCityIndex;
    const auto name = [&](int i) { return (*names)[static_cast<std::size_t>(i)]; };
    const auto open = [&](int i) { return (*records)[static_cast<std::size_t>(i)].UnLock; };
    if (Complete(screen)) completed_.insert(here.currentCity);
    int target = at;
    if (at + 1 < count && !open(at + 1)) {
        if (const auto needed = CityUnlockLevel(name(at + 1)); needed && level >= *needed) target = at + 1;
    } else if (completed_.count(here.currentCity)) {
        // The end of a city: the nearest open city still to finish, later ones first.
        for (int i = at + 1; i < count && target == at && open(i); ++i)
            if (!completed_.count(name(i))) target = i;
        for (int i = at - 1; i >= 0 && target == at; --i)
            if (open(i) && !completed_.count(name(i))) target = i;
        // All done: back to the newest city, where the super plane and the monster come.
        for (int i = count - 1; i > at && target == at; --i)
            if (open(i)) target = i;
    }
    if (target == at) return false;
    GameController* gc = Game();
    CameraController* cam = gc ? gc->_cameraController : nullptr;
    if (!cam) return false;
    // A drag down the screen pulls the camera up past the city's edge, a drag up pulls it down;
    // released once the neighbouring city's hint is full, the camera glides there. One drag may not
    // be enough: the camera then waits at the edge for the next.
    if (target > at) return DragAcross(-1.0f, [cam] { return cam->isNext; });
    return DragAcross(1.0f, [cam] { return cam->isPrevious; });
}

std::pair<engine::Button*, BigInteger> GreedyPlayer::CheapestTrack(UIMain_Airport& screen) {
    std::pair<engine::Button*, BigInteger> best{nullptr, BigInteger(0)};
    const std::pair<engine::Button*, int> tracks[] = {{screen.profitButton, UIMain_Airport::kProfit},
                                                      {screen.speedButton, UIMain_Airport::kSpeed},
                                                      {screen.stationButton, UIMain_Airport::kAirline}};
    for (const auto& [button, track] : tracks) {
        const BigInteger& price = screen.bottomButtonInfo[static_cast<std::size_t>(track)];
        if (price < BigInteger(0) || !PlayerHands::CanPress(button)) continue;
        if (!best.first || price < best.second) best = {button, price};
    }
    return best;
}

bool GreedyPlayer::BuyCheapest(UIMain_Airport& screen) {
    auto [best, bestPrice] = CheapestTrack(screen);
    PlaneController* city = CityOnScreen();
    CenterInfo_Airport* view = city ? city->GetComponent<CenterInfo_Airport>() : nullptr;
    int bestTower = -1;
    for (int k = 0; view && k < 3; ++k) {
        // The red dot says a plane of that tower is affordable; its panel told the price last time.
        engine::GameObject* dot = view->redPointTip[static_cast<std::size_t>(k)];
        if (!dot || !dot->activeInHierarchy()) continue;
        auto known = planePrices_.find({city->CityName(), k});
        // A dot on a tower remembered as bought out means the memory is old: the panel is looked at again.
        const BigInteger price = known == planePrices_.end() || known->second < BigInteger(0) ? BigInteger(0) : known->second;
        if (GameDataUtils::_userData.currentMoney < price) continue;
        if ((!best && bestTower < 0) || price < bestPrice) {
            bestTower = k;
            bestPrice = price;
        }
    }
    if (bestTower >= 0) return TapTower(*city, bestTower);
    return best && Press(best);
}

bool GreedyPlayer::UnlockTower() {
    PlaneController* city = CityOnScreen();
    CenterInfo_Airport* view = city ? city->GetComponent<CenterInfo_Airport>() : nullptr;
    if (!view || !GameDataUtils::_currentGameCityData.UnLock) return false;
    for (int k = 1; k < 3; ++k) {
        // A locked tower's badge pulses once the player's level opens it.
        engine::Animation* badge = view->lockSpriteAniamtion[static_cast<std::size_t>(k)];
        engine::SpriteRenderer* lock = view->lockSprite[static_cast<std::size_t>(k)];
        const bool shown = lock && lock->transform()->parent() && lock->transform()->parent()->gameObject()->activeInHierarchy();
        if (shown && badge && badge->isPlaying()) return TapTower(*city, k);
    }
    return false;
}

bool GreedyPlayer::TapTower(PlaneController& city, int tower) {
    CenterInfo_Airport* view = city.GetComponent<CenterInfo_Airport>();
    engine::SpriteRenderer* icon = view ? view->iconSprite[static_cast<std::size_t>(tower)] : nullptr;
    if (!icon) return false;
    // The tower, its badge and its dot answer a tap alike.
    const std::string k = std::to_string(tower);
    if (TapOn(icon->transform(), {"formItem" + k, "PlatformLock" + k, "RedPointTip" + k})) return true;
    const auto screen = PlayerHands::ScreenOf(icon->transform()->position());
    return !(screen && PlayerHands::ReachesMap(*screen)) && Reveal(icon->transform());
}

bool GreedyPlayer::DragAcross(float direction, std::function<bool()> done) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const auto band = PlayerHands::MapBand(w * 0.5f);
    if (!band || !MapTakesTaps()) return false;
    const float margin = h * 0.01f, step = h * 0.01f;
    const float from = direction < 0.0f ? band->second - margin : band->first + margin;
    const int frames = static_cast<int>((band->second - band->first - 2.0f * margin) / step);
    if (frames < 2) return false;
    hands_.Drag({w * 0.5f, from}, {0.0f, direction * step}, frames, std::move(done));
    return true;
}

bool GreedyPlayer::Reveal(const engine::Transform* target) {
    const engine::Camera* cam = engine::Camera::main();
    if (!target || !cam) return false;
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector3 middle = target->position();
    // Above the middle of the screen the camera goes up (the finger down), below it down.
    const float direction = cam->WorldToScreenPoint(middle).y > h * 0.5f ? -1.0f : 1.0f;
    return DragAcross(direction, [middle] {
        const auto p = PlayerHands::ScreenOf(middle);
        const float hh = static_cast<float>(engine::Screen::height());
        return p && PlayerHands::ReachesMap(*p) && p->y > hh * 0.3f && p->y < hh * 0.7f;
    });
}

bool GreedyPlayer::BuyPlane(UIIncreasePlane_Platform& panel) {
    PlaneInfoItem* cheapest = nullptr;
    BigInteger next(-1);  // the cheapest price of an open type, bought or not
    for (PlaneInfoItem* row : panel.planeInfoItemArray) {
        if (!row || row->isMax || (row->lockObj && row->lockObj->activeInHierarchy())) continue;
        if (next < BigInteger(0) || row->currentCost < next) next = row->currentCost;
        if (PlayerHands::CanPress(row->costButton) && (!cheapest || row->currentCost < cheapest->currentCost)) cheapest = row;
    }
    if (!panel.planeInfoItemArray.empty() && panel.planeInfoItemArray.front())
        planePrices_[{GameDataUtils::_currentGameCityData.currentCity, panel.planeInfoItemArray.front()->stationID}] = next;
    UIMain_Airport* screen = MainScreen();
    const BigInteger& money = GameDataUtils::_userData.currentMoney;
    if (cheapest && screen) {
        // The bottom bar's prices as last seen; a step that costs less and is affordable comes first.
        bool stepFirst = false;
        for (int track = 0; track < 3; ++track) {
            const BigInteger& price = screen->bottomButtonInfo[static_cast<std::size_t>(track)];
            if (price >= BigInteger(0) && price <= money && price < cheapest->currentCost &&
                (track != UIMain_Airport::kAirline || screen->stationButton->interactable))
                stepFirst = true;
        }
        if (!stepFirst && Press(cheapest->costButton)) return true;
    }
    return Press(panel.closeButton);
}
