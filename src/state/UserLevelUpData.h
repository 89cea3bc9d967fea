// One level-up row: experience needed to reach level Lv and the money paid on reaching it.
#pragma once

#include "state/BigInteger.h"

#include <cstdint>

struct UserLevelUpData {
    std::int32_t Lv = 0;
    BigInteger Exp;    ///< experience needed to rise from level Lv - 1 to Lv
    BigInteger Bonus;  ///< money paid on reaching level Lv
};
