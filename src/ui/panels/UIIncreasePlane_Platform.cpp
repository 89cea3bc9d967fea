// The plane panel: filling the three rows for a tower, keeping their buttons current, answering the
// rows' purchase events and closing.
#include "ui/panels/UIIncreasePlane_Platform.h"

#include "common/CEventMonitor.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "ui/panels/PlaneInfoItem.h"
#include "ui/panels/TowerRecords.h"

// Sells the three plane types of one tower. OnShow collects the tower's price rows, sets each
// row's price and starts a check of the buttons that repeats itself. Purchases come back as two
// bus events: one reprices the row, the other unlocks the row after it. The field cost carries a
// price from SetRowPrice to the row's InitMineInfo, so the two calls belong together. Awake and
// OnDestroy have to add and remove the same listeners.
UIIncreasePlane_Platform::~UIIncreasePlane_Platform() = default;

void UIIncreasePlane_Platform::Awake() {
    closeButton = TowerRecords::ChildComponent<engine::Button>(transform(), "BG/CloseButton", "plane panel");
    titleText = TowerRecords::ChildComponent<engine::Text>(transform(), "BG/TitleText", "plane panel");
    descriptText = TowerRecords::ChildComponent<engine::Text>(transform(), "BG/TextDescribe", "plane panel");
    towerImage = TowerRecords::ChildComponent<engine::Image>(transform(), "BG/PicTower", "plane panel");
    // Inactive rows are collected too. A row's place in this array is used as its plane type, so
    // the order of the rows below Content decides which plane each one sells.
    if (engine::Transform* content = transform()->Find("Content"))
        planeInfoItemArray = content->gameObject()->GetComponentsInChildren<PlaneInfoItem>(true);
    // A wrong count is only logged; the code below checks the array's size before it picks a row
    // by number.
    if (planeInfoItemArray.size() != 3)
        engine::Log::Error("plane panel: " + std::to_string(planeInfoItemArray.size()) + " rows below Content instead of 3");
    if (closeButton) closeButton->onClick.AddListener([this] { OnCloseButtonClick(); });
    using Bus = CEventMonitor<CEventObj>;
    Bus::AddEventListener("UpdateItemPrice", ListenerDel<CEventObj>::Bind(this, &UIIncreasePlane_Platform::UpdateItemPrice));
    Bus::AddEventListener("UpdatePlaneItemButtonLockState",
                          ListenerDel<CEventObj>::Bind(this, &UIIncreasePlane_Platform::UpdatePlaneItemButtonLockState));
}

// The bus and the scheduler both hold this panel's address. Each listener is removed with the same
// key and method it was added with, and the timer is stopped, so neither calls a destroyed panel.
void UIIncreasePlane_Platform::OnDestroy() {
    using Bus = CEventMonitor<CEventObj>;
    Bus::RemoveEventListener("UpdateItemPrice", ListenerDel<CEventObj>::Bind(this, &UIIncreasePlane_Platform::UpdateItemPrice));
    Bus::RemoveEventListener("UpdatePlaneItemButtonLockState",
                             ListenerDel<CEventObj>::Bind(this, &UIIncreasePlane_Platform::UpdatePlaneItemButtonLockState));
    if (GameController::_instance) GameController::_instance->mLogicScheduler.UnSchedule("LoopButtonState");
}

int UIIncreasePlane_Platform::Bought(int tower, int type) const {
    return TowerRecords::Bought(TowerRecords::CurrentTower(tower), type);
}

// The purchases made so far pick the table row and the type picks the price in it: type 1 after
// two purchases reads Cost_Planes[1] of row 2. The list must therefore keep the table's order, and
// each index is checked before use.
std::optional<BigInteger> UIIncreasePlane_Platform::PriceOf(int type, int bought) const {
    if (minePlaneIncreaseList && bought >= 0 && bought < static_cast<int>(minePlaneIncreaseList->size())) {
        const auto& prices = (*minePlaneIncreaseList)[static_cast<std::size_t>(bought)].Cost_Planes;
        if (prices && type >= 0 && type < static_cast<int>(prices->size())) return (*prices)[static_cast<std::size_t>(type)];
    }
    engine::Log::Error("plane panel: no price for type " + std::to_string(type) + " after " + std::to_string(bought) +
                       " purchases in " + GameDataUtils::_currentGameCityData.currentCity);
    return std::nullopt;
}

void UIIncreasePlane_Platform::SetRowPrice(PlaneInfoItem& row, int type, int bought) {
    // Counts 0, 1 and 2 still have a next price; from 3 on the type is sold out. This way returns
    // before cost and priceKnown are touched.
    if (bought > 2) {
        row.isMax = true;
        return;
    }
    row.isMax = false;
    const std::optional<BigInteger> price = PriceOf(type, bought);
    // A price missing from the table greys the row: the plane is never sold for nothing.
    row.priceKnown = price.has_value();
    // The zero only fills the field when there is no price; priceKnown is what tells the two cases
    // apart.
    cost = price.value_or(BigInteger(0));
}

void UIIncreasePlane_Platform::OnShow(int Index) {
    const int cityIndex = GameDataUtils::_currentGameCityData.currentCityIndex;
    if (titleText) titleText->text = GameDataUtils::GetUnitLanguageStr("Tower") + std::to_string(Index + 1);
    if (descriptText) descriptText->text = GameDataUtils::GetUnitLanguageStr("TowerContent1");
    GameController* gc = GameController::_instance;
    // Each city has three consecutive pictures: tower 1 of city 2 uses 3 * 2 + 1 = 7. An index
    // outside the array leaves the old picture.
    const int picture = 3 * cityIndex + Index;
    if (towerImage && gc && picture >= 0 && picture < static_cast<int>(gc->towerSpriteArray.size())) {
        towerImage->sprite = gc->towerSpriteArray[static_cast<std::size_t>(picture)];
        towerImage->SetNativeSize();
    }

    // A new list for each showing, so prices of the tower shown before cannot be mixed in. It must
    // be filled before the row loop below, where SetRowPrice reads it.
    minePlaneIncreaseList = MakeSharedList<PlaneIncreaseOriginData>();
    std::size_t i = 0;
    if (const auto& rows = GameDataUtils::_currentplaneIncreaseData)
        for (const auto& row : *rows) {
            if (row.StationID != Index) continue;
            minePlaneIncreaseList->push_back(row);
            // The first matching table rows also number the panel's rows; further matches only add
            // prices to the list.
            if (i < planeInfoItemArray.size()) {
                planeInfoItemArray[i]->stationID = Index;
                planeInfoItemArray[i]->planeType = static_cast<int>(i);
            }
            ++i;
        }
    for (std::size_t j = 0; j < planeInfoItemArray.size() && j < 3; ++j) {
        PlaneInfoItem* row = planeInfoItemArray[j];
        SetRowPrice(*row, static_cast<int>(j), Bought(Index, static_cast<int>(j)));
        row->ItemID = static_cast<int>(j);
        row->InitMineInfo(cost, true);
    }
    LoopButtonState();
}

// Runs once and schedules itself again, so one call from OnShow keeps it going until the name is
// unscheduled on closing or destruction.
void UIIncreasePlane_Platform::LoopButtonState() {
    for (PlaneInfoItem* row : planeInfoItemArray) row->LoopButtonState();
    if (GameController::_instance)
        GameController::_instance->mLogicScheduler.Schedule([this] { LoopButtonState(); }, 0.1f, "LoopButtonState");
}

// The event names a row twice: planeType picks the row to be priced and ItemID the row to be
// redrawn. OnShow numbers both by the row's place. A missing payload or a type outside the array
// is ignored.
void UIIncreasePlane_Platform::UpdateItemPrice(const std::string& /*key*/, CEventObj* payload) {
    if (!payload || payload->planeType < 0 || payload->planeType >= static_cast<int>(planeInfoItemArray.size())) return;
    const int bought = Bought(payload->stationID, payload->planeType);
    SetRowPrice(*planeInfoItemArray[static_cast<std::size_t>(payload->planeType)], payload->planeType, bought);
    if (bought > 2) {
        // The last plane of the seventh city's last tower: closing the panel offers the cross-promotion from now on.
        if (GameDataUtils::_currentGameCityData.currentCityIndex == kGameEndCityIndex && payload->stationID == 2 && payload->planeType == 2)
            isShowGameEndPanel = true;
    }
    if (payload->ItemID >= 0 && payload->ItemID < static_cast<int>(planeInfoItemArray.size()))
        planeInfoItemArray[static_cast<std::size_t>(payload->ItemID)]->InitMineInfo(cost, false);
}

// A row opens once the type before it is sold out: the third purchase of item 0 hides the lock of
// row 1. For item 2 the next index is 3, which a panel of three rows doesn't have, so nothing
// happens.
void UIIncreasePlane_Platform::UpdatePlaneItemButtonLockState(const std::string& /*key*/, CEventObj* payload) {
    if (!payload || Bought(payload->stationID, payload->ItemID) <= 2) return;
    const std::size_t next = static_cast<std::size_t>(payload->ItemID) + 1;
    if (next < planeInfoItemArray.size() && planeInfoItemArray[next]->lockObj) planeInfoItemArray[next]->lockObj->SetActive(false);
}

void UIIncreasePlane_Platform::OnCloseButtonClick() {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    // Stopped before the panel closes, so the button check doesn't go on for a hidden panel. The
    // cross-promotion opens only after this panel has been closed.
    gc->mLogicScheduler.UnSchedule("LoopButtonState");
    gc->ClosePanel(this);
    if (isShowGameEndPanel) gc->OpenUICrossExtensionPanel();
}
