// Real and virtual wall clocks.
#include "engine/Clock.h"

#include <ctime>

namespace engine {
namespace {
// Keeps one process clock in a function-local static, a RealClock until Install swaps in another,
// and formats local time from whichever clock is asked.
std::unique_ptr<Clock>& Slot() {
    static std::unique_ptr<Clock> clock = std::make_unique<RealClock>();
    return clock;
}
}  // namespace

Clock& Clock::Current() { return *Slot(); }

void Clock::Install(std::unique_ptr<Clock> clock) {
    // A null clock is ignored, so Current can dereference the slot. Installing destroys the
    // previous clock, so references from Current must not outlive it.
    if (clock) Slot() = std::move(clock);
}

std::string Clock::LocalTimeText(const char* format) const {
    // The offset is added before gmtime_r splits the value, so no zone is applied twice: 3600 s at
    // offset 7200 gives 10800, read as 03:00.
    std::time_t local = static_cast<std::time_t>(NowSeconds() + UtcOffsetSeconds());
    std::tm tm{};
    gmtime_r(&local, &tm);
    char buf[64];
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

int64_t RealClock::NowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t RealClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

}  // namespace engine
