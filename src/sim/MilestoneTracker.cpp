// Milestone detection from successive snapshots.
#include "sim/MilestoneTracker.h"

#include <cmath>
#include <cstdio>

#include "state/GameDataUtils.h"

std::vector<BigInteger> MilestoneTracker::MoneySteps() {
    std::vector<BigInteger> steps{BigInteger(5000), BigInteger(500000)};
    for (int power = 9; power <= 60; power += 3) steps.push_back(BigInteger::Pow10(power));
    return steps;
}

void MilestoneTracker::Reach(const std::string& what, const GameSnapshot& now, double seconds) {
    if (!seen_.insert(what).second) return;
    list_.push_back({seconds, what, now.level, now.money});
}

void MilestoneTracker::Observe(const GameSnapshot& now, double seconds) {
    if (now.Purchases() > 0) Reach("first upgrade", now, seconds);
    for (const BigInteger& step : MoneySteps()) {
        if (now.money < step) break;
        Reach("money " + GameDataUtils::getUnitOnePointString(step, 0), now, seconds);
    }
    for (; levelSeen_ < now.level; ++levelSeen_) Reach("level " + std::to_string(levelSeen_ + 1), now, seconds);
    for (; resetsSeen_ < now.resets; ++resetsSeen_) Reach("reset " + std::to_string(resetsSeen_ + 1), now, seconds);
    bool everything = !now.cities.empty();
    for (const CitySnapshot& c : now.cities) {
        if (!c.unlocked) {
            everything = false;
            continue;
        }
        Reach(c.name + " unlocked", now, seconds);
        for (std::size_t t = 1; t < 3; ++t)
            if (c.towers[t]) Reach(c.name + " tower " + std::to_string(t + 1), now, seconds);
        const bool profit = c.profit >= GameDataUtils::maxBottomProfitButtonLevel;
        const bool speed = c.speed >= GameDataUtils::maxBottomSpeedButtonLevel;
        const bool airline = c.airline >= GameDataUtils::maxBottomAirlineButtonLevel;
        if (profit) Reach(c.name + " Profit at max", now, seconds);
        if (speed) Reach(c.name + " Speed at max", now, seconds);
        if (airline) Reach(c.name + " Airline at max", now, seconds);
        if (c.AllPlanes()) Reach(c.name + " every plane", now, seconds);
        everything = everything && profit && speed && airline && c.AllPlanes();
    }
    if (everything) Reach("end of the content", now, seconds);
}

double MilestoneTracker::TimeOf(const std::string& what) const {
    for (const Milestone& m : list_)
        if (m.what == what) return m.seconds;
    return -1.0;
}

std::string MilestoneTracker::Clock(double seconds) {
    const long s = static_cast<long>(std::floor(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string MilestoneTracker::Table() const {
    std::string out;
    for (const Milestone& m : list_) out += "  " + Clock(m.seconds) + "  " + m.what + "\n";
    return out;
}
