// The greedy player's choices on the main screen, on the map and on the progress panels.
#include "sim/GreedyPlayer.h"

#include <initializer_list>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "state/GameDataUtils.h"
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

/// A tap at `screen` picks a collider whose object name holds `part`, as the tower view tests names.
bool Picks(engine::Vector2 screen, std::string_view part) {
    const engine::GameObject* obj = PlayerHands::PickedAt(screen);
    return obj && obj->name.find(part) != std::string::npos;
}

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
    return OpenNextCity() || BuyCheapest(screen) || FollowGuide();
}

bool GreedyPlayer::OnPanel(const std::string& name, CommonWorkFlow::UIBase::BaseView& view) {
    if (auto* tower = dynamic_cast<UIStationDeblockPanel*>(&view)) return Press(tower->moneyButton) || Press(tower->closeButton);
    if (auto* city = dynamic_cast<UITurnOnCityPanel*>(&view)) return Press(city->costButton) || Press(city->closeButton);
    return ScriptedPlayer::OnPanel(name, view);
}

bool GreedyPlayer::TapOn(const engine::Transform* target, std::string_view picked) {
    if (!target || !MapTakesTaps()) return false;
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

bool GreedyPlayer::OpenNextCity() {
    const GameCityData& here = GameDataUtils::_currentGameCityData;
    const int level = GameDataUtils::_userData.currentUserLevel;
    PlaneController* city = CityOnScreen();
    if (!here.UnLock) {
        const auto needed = CityUnlockLevel(here.currentCity);
        return city && needed && level >= *needed && city->mapDeblickSprite && TapOn(city->mapDeblickSprite->transform(), "Lock");
    }
    const auto& names = GameDataUtils::_cityNameDataList;
    const auto& records = GameDataUtils::_gameCityDataList;
    const std::size_t next = static_cast<std::size_t>(here.currentCityIndex + 1);
    if (!names || !records || next >= names->size() || next >= records->size()) return false;
    const auto needed = CityUnlockLevel((*names)[next]);
    if (!(*records)[next].UnLock && !(needed && level >= *needed)) return false;
    GameController* gc = Game();
    CameraController* cam = gc ? gc->_cameraController : nullptr;
    if (!cam || !MapTakesTaps()) return false;
    // A drag down the screen pulls the camera up past the city's top edge; released once the next
    // city's hint is full, the camera glides there.
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 from{w * 0.5f, h * 0.8f};
    if (!PlayerHands::ReachesMap(from)) return false;
    hands_.Drag(from, {0.0f, -h * 0.01f}, 70, [cam] { return cam->isNext; });
    return true;
}

bool GreedyPlayer::BuyCheapest(UIMain_Airport& screen) {
    engine::Button* best = nullptr;
    BigInteger bestPrice;
    const std::pair<engine::Button*, int> tracks[] = {{screen.profitButton, UIMain_Airport::kProfit},
                                                      {screen.speedButton, UIMain_Airport::kSpeed},
                                                      {screen.stationButton, UIMain_Airport::kAirline}};
    for (const auto& [button, track] : tracks) {
        const BigInteger& price = screen.bottomButtonInfo[static_cast<std::size_t>(track)];
        if (price < BigInteger(0) || !PlayerHands::CanPress(button)) continue;
        if (!best || price < bestPrice) {
            best = button;
            bestPrice = price;
        }
    }
    return best && Press(best);
}
