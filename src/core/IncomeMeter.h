// What the planes earned per second over the last few seconds, measured from the earnings as they
// are paid (boosts and the investment multiplier included), counted in logic ticks.
#pragma once

#include <cstdint>
#include <deque>

#include "state/BigInteger.h"

class IncomeMeter {
public:
    static constexpr std::int32_t kTicksPerSecond = 60;
    /// How far back the figure looks: five seconds.
    static constexpr std::int32_t kWindowTicks = 5 * kTicksPerSecond;

    /// Starts measuring at `tick`: nothing earned before counts, and the first seconds are divided by
    /// the time measured so far rather than by the whole window.
    void Restart(std::int32_t tick);
    /// An earning paid at `tick`.
    void Add(const BigInteger& amount, std::int32_t tick);
    /// Money per second over the window ending at `tick` (rounded down); 0 before a second has passed.
    BigInteger PerSecond(std::int32_t tick);
    /// Money paid within the window ending at `tick`.
    BigInteger InWindow(std::int32_t tick);

private:
    struct Entry {
        std::int32_t tick;
        BigInteger amount;
    };
    void Drop(std::int32_t tick);

    std::deque<Entry> entries_;  ///< one per tick that paid something, oldest first
    BigInteger sum_{0};          ///< the sum of entries_
    std::int32_t start_ = 0;     ///< the tick measuring began
};
