// One row of the plane panel: one plane type of one tower, with its price, its "n/3" count, its lock
// cover while the type before it is not complete, and its buy button.
#pragma once

#include <memory>

#include "common/CEventObj.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "state/BigInteger.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PlaneInfoItem : public engine::Component {
    ENGINE_COMPONENT("PlaneInfoItem")
public:
    PlaneInfoItem();
    ~PlaneInfoItem() override;

    int stationID = 0;  ///< the tower
    int planeType = 0;  ///< plane type 0 to 2
    int ItemID = 0;     ///< the row index
    bool isMax = false; ///< this type is bought out
    BigInteger currentCost;  ///< the next price
    bool priceKnown = true;  ///< the table has the next price; without it the row is grey and sells nothing
    engine::Button* costButton = nullptr;              ///< "Button"
    engine::Animation* costButtonAnimation = nullptr;  ///< the button's press animation
    engine::Text* costText = nullptr;                  ///< "Button/Text": the price
    engine::Text* buttonText = nullptr;                ///< "Button/LvupText"
    engine::Text* planeNumText = nullptr;              ///< "TextPlaneNum": bought "/3"
    engine::Text* descriptText = nullptr;              ///< "DescriptText"
    engine::Text* arrivalText = nullptr;               ///< "ArrivalText": what one arrival of this plane earns
    engine::Image* iconImage = nullptr;                ///< "Icon"
    engine::GameObject* lockObj = nullptr;             ///< "Lock": the cover while the type before is not complete
    engine::Color descriptGreyColor{0.55f, 0.58f, 0.63f, 1.0f};  ///< button text of a disabled button
    engine::Color costGreyColor{0.55f, 0.58f, 0.63f, 1.0f};      ///< price of a disabled button
    engine::Color costBlueColor{0.18f, 0.58f, 0.94f, 1.0f};      ///< price of an enabled button
    std::unique_ptr<CEventObj> obj;  ///< payload of this row's events, reused for each

    /// Shows the row with the price `cost`; `isShow` also sets the lock cover, names and icon.
    void InitMineInfo(const BigInteger& cost, bool isShow);
    /// Enables the buy button while the next plane is affordable.
    void LoopButtonState();
    /// Buys the next plane of this type.
    void OnCostButtonClick();

    void Configure(const engine::Settings& s) override;
    void Awake() override;

private:
    /// Planes of this type bought at the row's tower of the current city.
    int Bought(int type) const;
    void RefreshCount();
    /// What one arrival earns now, boosts and the investment multiplier included.
    void RefreshArrival();
};
