// Payload record of the event bus; listeners receive the raiser's object itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "state/BigInteger.h"

namespace engine {
class Transform;
}

class CEventObj {
public:
    int32_t stationID = 0;                  ///< tower index
    int32_t planeType = 0;
    int32_t ItemID = 0;                     ///< row index in the plane panel
    BigInteger StationProfit;               ///< money credited for an arrival
    BigInteger StationProfitExpression;     ///< money shown over the tower or monster
    engine::Vector2 StationProfitTextVec2;  ///< where the money effect and text appear
    float jumpCityAlpha = 0.0f;             ///< fade of the next-city button
    bool isShowSpeedBuff = false;
    bool isShowSpecialBuff = false;
    bool isShowSuperPlaneBuff = false;
    bool isShowMonsterGuide = false;
    std::string buffType;                   ///< boost name
    engine::Transform* fingerTransform = nullptr;  ///< target of the guide's finger
};
