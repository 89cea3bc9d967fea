// The tower's plane panel: the three plane types of one tower, their prices, locks and counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/CEventObj.h"
#include "state/BigInteger.h"
#include "state/PlaneIncreaseOriginData.h"
#include "state/SharedList.h"
#include "ui/framework/BaseView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PlaneInfoItem;

class UIIncreasePlane_Platform : public CommonWorkFlow::UIBase::BaseView {
    ENGINE_COMPONENT("UIIncreasePlane_Platform")
public:
    ~UIIncreasePlane_Platform() override;

    /// The city whose last plane ends the game: the seventh.
    static constexpr int kGameEndCityIndex = 6;

    engine::Button* closeButton = nullptr;            ///< "BG/CloseButton"
    std::vector<PlaneInfoItem*> planeInfoItemArray;   ///< the rows below "Content", in order
    engine::Text* titleText = nullptr;                ///< "BG/TitleText"
    engine::Text* descriptText = nullptr;             ///< "BG/TextDescribe"
    engine::Image* towerImage = nullptr;              ///< "BG/PicTower"
    SharedList<PlaneIncreaseOriginData> minePlaneIncreaseList;  ///< the shown tower's price rows, in table order
    bool isShowGameEndPanel = false;  ///< the game's last plane is bought: closing offers the cross-promotion
    BigInteger cost{0};               ///< the price last computed

    /// Shows tower `Index` of the current city.
    void OnShow(int Index);
    /// Every 0.1 s under "LoopButtonState": each row's button state.
    void LoopButtonState();
    void OnCloseButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateItemPrice(const std::string& key, CEventObj* payload);
    void UpdatePlaneItemButtonLockState(const std::string& key, CEventObj* payload);
    /// The price of `type` after `bought` purchases, from the shown tower's rows (none, logged, when missing).
    std::optional<BigInteger> PriceOf(int type, int bought) const;
    /// The row's "Max", or its next price (into `cost`), or its grey state when the table has none.
    void SetRowPrice(PlaneInfoItem& row, int type, int bought);
    int Bought(int tower, int type) const;
};
