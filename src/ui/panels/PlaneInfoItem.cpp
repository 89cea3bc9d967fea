// A plane-panel row: its texts (what one arrival earns among them) and lock cover, the buy button's state and the purchase.
#include "ui/panels/PlaneInfoItem.h"

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/TowerRecords.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"
#include "world/PlaneItem.h"
#include "ui/widgets/PurchaseFeel.h"

namespace {

// `index` is not range-checked: LoopButtonState passes 0 for an enabled button and 1 for a
// disabled one, so the controller's list needs both entries. Without a controller the result is
// null.
const engine::Sprite* RowButtonSprite(int index) {
    GameController* gc = GameController::_instance;
    return gc ? gc->planeInfoItemSprite[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// The payload is made once with the row, because OnCostButtonClick fills it in and dispatches it
// without a null check.
PlaneInfoItem::PlaneInfoItem() : obj(std::make_unique<CEventObj>()) {}

PlaneInfoItem::~PlaneInfoItem() = default;

void PlaneInfoItem::Configure(const engine::Settings& s) {
    descriptGreyColor = engine::ReadColor(s, "descriptGreyColor", descriptGreyColor);
    costGreyColor = engine::ReadColor(s, "costGreyColor", costGreyColor);
    costBlueColor = engine::ReadColor(s, "costBlueColor", costBlueColor);
}

// A part that is not found stays null, which is why the other methods test each pointer before
// use. The click listener is added here, once per Awake.
void PlaneInfoItem::Awake() {
    costButton = TowerRecords::ChildComponent<engine::Button>(transform(), "Button", "plane panel row");
    if (costButton) {
        costButtonAnimation = costButton->gameObject()->GetComponent<engine::Animation>();
        costButton->onClick.AddListener([this] { OnCostButtonClick(); });
    }
    costText = TowerRecords::ChildComponent<engine::Text>(transform(), "Button/Text", "plane panel row");
    buttonText = TowerRecords::ChildComponent<engine::Text>(transform(), "Button/LvupText", "plane panel row");
    planeNumText = TowerRecords::ChildComponent<engine::Text>(transform(), "TextPlaneNum", "plane panel row");
    descriptText = TowerRecords::ChildComponent<engine::Text>(transform(), "DescriptText", "plane panel row");
    arrivalText = TowerRecords::ChildComponent<engine::Text>(transform(), "ArrivalText", "plane panel row");
    iconImage = TowerRecords::ChildComponent<engine::Image>(transform(), "Icon", "plane panel row");
    // Looked up directly instead of through ChildComponent, so a row without a lock cover is
    // accepted without a log line.
    if (engine::Transform* lock = transform()->Find("Lock")) lockObj = lock->gameObject();
}

int PlaneInfoItem::Bought(int type) const { return TowerRecords::Bought(TowerRecords::CurrentTower(stationID), type); }

// Reads the count from the tower's record on each call instead of keeping a copy; two planes
// bought show "2/3".
void PlaneInfoItem::RefreshCount() {
    if (planeNumText) planeNumText->text = std::to_string(Bought(planeType)) + "/3";
}

// Recomputes the earning from the current city, its profit level and the two map boosts. A boost
// counts only at its exact value, 2 or 5, and without a map both are off. If no earning is found
// the text becomes empty.
void PlaneInfoItem::RefreshArrival() {
    if (!arrivalText) return;
    const GameCityData& city = GameDataUtils::_currentGameCityData;
    GameController* gc = GameController::_instance;
    const MapRoot* root = gc ? gc->_MapRoot : nullptr;
    const auto earning = PlaneItem::ArrivalEarning(city.currentCityIndex, stationID, city.currentProfitLevel,
                                                   root && root->doubleMutil == 2, root && root->specialMutil == 5);
    std::string text;
    if (earning)
        text = GameDataUtils::GetUnitLanguageFormat("PerArrival", GameDataUtils::getUnitOnePointString(GameController::InvestmentFactor(*earning), 1));
    // LoopButtonState comes here on every call, so the text is assigned only when it has really
    // changed.
    if (arrivalText->text != text) arrivalText->text = text;
}

// Reads stationID, planeType, ItemID, isMax and priceKnown, so the caller sets these first. With
// `isShow` false only the price, count and arrival text are refreshed, while the lock, names and
// icon keep their state.
void PlaneInfoItem::InitMineInfo(const BigInteger& cost, bool isShow) {
    if (isShow) {
        // Type 0 is never covered. Type 1 stays covered while type 0 has 0 to 2 planes and opens
        // at 3; a missing record counts as 0 and keeps the cover on.
        if (lockObj) lockObj->SetActive(planeType > 0 && Bought(planeType - 1) <= 2);
        // Rows are counted from 1 for the player, like the towers.
        if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("Plane") + std::to_string(ItemID + 1);
        if (buttonText) buttonText->text = GameDataUtils::GetUnitLanguageStr("Upgrade");
        GameController* gc = GameController::_instance;
        // Icons lie in blocks of 9 per city and 3 per tower: city 1, tower 2, type 1 gives 9 + 6 +
        // 1 = 16. An index outside the array leaves the icon as it was.
        const int icon = 9 * GameDataUtils::_currentGameCityData.currentCityIndex + 3 * stationID + planeType;
        if (iconImage && gc && icon >= 0 && icon < static_cast<int>(gc->planeSpriteArray.size()))
            iconImage->sprite = gc->planeSpriteArray[static_cast<std::size_t>(icon)];
    }
    // Max wins over an unknown price, so a bought-out type never shows "?".
    if (costText)
        costText->text = isMax        ? GameDataUtils::GetUnitLanguageStr("Max")
                         : priceKnown ? GameDataUtils::getUnitOnePointString(cost, 0)
                                      : std::string("?");
    // Stored even when the text shows Max or "?", so the buying checks must test isMax and
    // priceKnown besides the cost.
    currentCost = cost;
    RefreshCount();
    RefreshArrival();
}

// Sets the state once per call and does not schedule itself; the caller repeats it as money and
// boosts change.
void PlaneInfoItem::LoopButtonState() {
    // Money equal to the price is enough. OnCostButtonClick tests the same three conditions, so
    // change both together.
    const bool enabled = !isMax && priceKnown && GameDataUtils::_userData.currentMoney >= currentCost;
    if (costButton) {
        costButton->interactable = enabled;
        if (auto* face = costButton->gameObject()->GetComponent<engine::Image>()) face->sprite = RowButtonSprite(enabled ? 0 : 1);
    }
    if (buttonText) buttonText->color = enabled ? engine::Color::White() : descriptGreyColor;
    if (costText) costText->color = enabled ? costBlueColor : costGreyColor;
    RefreshArrival();  // a boost may have started or ended meanwhile
}

void PlaneInfoItem::OnCostButtonClick() {
    // Tested again because the button's state is only as fresh as the last LoopButtonState, and
    // money may have been spent since.
    if (isMax || !priceKnown || GameDataUtils::_userData.currentMoney < currentCost) return;
    GameController* gc = GameController::_instance;
    if (!gc) return;
    StationData* tower = TowerRecords::CurrentTower(stationID);
    // The counter is checked before any money moves, so a purchase that cannot be recorded costs
    // nothing.
    if (!tower || !tower->contentPlaneLevel || planeType < 0 || planeType >= static_cast<int>(tower->contentPlaneLevel->size())) {
        engine::Log::Error("plane purchase: tower " + std::to_string(stationID) + " has no counter for type " +
                           std::to_string(planeType) + "; nothing is bought");
        return;
    }
    if (costButtonAnimation) costButtonAnimation->Play();
    gc->RemoveMoney(currentCost);
    // Raises the count in the current city's own record, so Bought sees it at once and the event
    // handlers below already work with the new number.
    ++(*tower->contentPlaneLevel)[static_cast<std::size_t>(planeType)];
    ++GameDataUtils::_playerStats.planesBought;
    // Without a map or a controller for the city, no plane is added here, but the payment and the
    // count stand.
    if (gc->_MapRoot)
        if (PlaneController* city = gc->_MapRoot->ControllerOf(GameDataUtils::_currentGameCityData.currentCity))
            city->AddCityPlane(planeType, stationID);
    // The payload is shared by all of this row's events, so it is filled before the first
    // dispatch. A handler that kept the pointer would see the values of a later purchase.
    obj->stationID = stationID;
    obj->planeType = planeType;
    obj->ItemID = ItemID;
    // Only types 0 and 1 have a type after them whose lock can depend on this count.
    if (planeType <= 1) CEventMonitor<CEventObj>::DisPatchEvent("UpdatePlaneItemButtonLockState", obj.get());
    // This method leaves currentCost at the price just paid; within this class a new one is stored
    // by InitMineInfo.
    CEventMonitor<CEventObj>::DisPatchEvent("UpdateItemPrice", obj.get());
    RefreshCount();
    PurchaseFeel::Play(planeNumText);
}
