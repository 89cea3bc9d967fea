// The income meter: a running sum of the earnings of the last five seconds, one entry per paying tick.
#include "core/IncomeMeter.h"

#include <algorithm>

void IncomeMeter::Restart(std::int32_t tick) {
    entries_.clear();
    sum_ = 0;
    start_ = tick;
}

void IncomeMeter::Add(const BigInteger& amount, std::int32_t tick) {
    if (amount <= 0) return;
    sum_ += amount;
    // Many planes arrive in the same tick: they share one entry.
    if (!entries_.empty() && entries_.back().tick == tick) entries_.back().amount += amount;
    else entries_.push_back({tick, amount});
}

void IncomeMeter::Drop(std::int32_t tick) {
    // An entry of tick t counts while t > tick - window: the window holds exactly kWindowTicks ticks.
    while (!entries_.empty() && entries_.front().tick <= tick - kWindowTicks) {
        sum_ -= entries_.front().amount;
        entries_.pop_front();
    }
}

BigInteger IncomeMeter::InWindow(std::int32_t tick) {
    Drop(tick);
    return sum_;
}

BigInteger IncomeMeter::PerSecond(std::int32_t tick) {
    Drop(tick);
    const std::int32_t measured = std::min(kWindowTicks, tick - start_ + 1);
    if (measured < kTicksPerSecond) return BigInteger(0);
    return sum_ * BigInteger(kTicksPerSecond) / BigInteger(measured);
}
