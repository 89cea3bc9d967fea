// One investment step: the multiplier offered once lifetime earnings reach a threshold.
#pragma once

#include "state/BigInteger.h"

struct InvestTimelifeEarnData {
    BigInteger lifeTimeEarning;     ///< lifetime earnings needed
    float ResetIncomePower = 0.0f;  ///< multiplier offered by the reset
};
