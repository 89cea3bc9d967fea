// Milestone detection from successive snapshots.
#include "sim/MilestoneTracker.h"

#include <cmath>
#include <cstdio>

#include "state/GameDataUtils.h"

// Turns successive game snapshots into a list of first-time events, each stored with its time,
// level and money. Observe and ObserveMoney both end in Reach, which drops a name it has seen
// before, so the text is the identity of a milestone. The counters for money, level and resets
// only move forward. Entries stay in the order of the calls, so times should be fed in rising
// order.
std::vector<BigInteger> MilestoneTracker::MoneySteps() {
    std::vector<BigInteger> steps{BigInteger(5000), BigInteger(500000)};
    // Powers 9, 12 and so on to 60 add 18 steps to the two fixed ones. The list must stay
    // ascending, because ObserveMoney stops at the first step not yet reached.
    for (int power = 9; power <= 60; power += 3) steps.push_back(BigInteger::Pow10(power));
    return steps;
}

void MilestoneTracker::Reach(const std::string& what, int level, const BigInteger& money, double seconds) {
    // A name already in the set is refused, so Observe can report a lasting condition at every
    // snapshot.
    if (!seen_.insert(what).second) return;
    list_.push_back({seconds, what, level, money});
}

void MilestoneTracker::ObserveMoney(const BigInteger& money, int level, double seconds) {
    static const std::vector<BigInteger> steps = MoneySteps();
    // A jump from 0 to 600000 passes two steps and records both. Spending the money later does not
    // bring a step back.
    for (; moneySeen_ < steps.size() && !(money < steps[moneySeen_]); ++moneySeen_)
        Reach("money " + GameDataUtils::getUnitOnePointString(steps[moneySeen_], 0), level, money, seconds);
}

void MilestoneTracker::Observe(const GameSnapshot& now, double seconds) {
    const auto reach = [&](const std::string& what) { Reach(what, now.level, now.money, seconds); };
    if (now.Purchases() > 0) reach("first upgrade");
    ObserveMoney(now.money, now.level, seconds);
    // The counter starts at 1, so level 1 gets no entry; a rise from 1 to 3 records levels 2 and 3
    // at the same time.
    for (; levelSeen_ < now.level; ++levelSeen_) reach("level " + std::to_string(levelSeen_ + 1));
    for (; resetsSeen_ < now.resets; ++resetsSeen_) reach("reset " + std::to_string(resetsSeen_ + 1));
    // Without this start value an empty city list would count as the end of the content.
    bool everything = !now.cities.empty();
    for (const CitySnapshot& c : now.cities) {
        if (!c.unlocked) {
            everything = false;
            continue;
        }
        reach(c.name + " unlocked");
        // Index 0 is skipped, and names run one above the index: towers[1] is reported as tower 2.
        for (std::size_t t = 1; t < 3; ++t)
            if (c.towers[t]) reach(c.name + " tower " + std::to_string(t + 1));
        const bool profit = c.profit >= GameDataUtils::maxBottomProfitButtonLevel;
        const bool speed = c.speed >= GameDataUtils::maxBottomSpeedButtonLevel;
        const bool airline = c.airline >= GameDataUtils::maxBottomAirlineButtonLevel;
        if (profit) reach(c.name + " Profit at max");
        if (speed) reach(c.name + " Speed at max");
        if (airline) reach(c.name + " Airline at max");
        if (c.AllPlanes()) reach(c.name + " every plane");
        everything = everything && profit && speed && airline && c.AllPlanes();
    }
    if (everything) reach("end of the content");
}

double MilestoneTracker::TimeOf(const std::string& what) const {
    for (const Milestone& m : list_)
        if (m.what == what) return m.seconds;
    return -1.0;
}

std::string MilestoneTracker::Clock(double seconds) {
    // Fractions are dropped: 3725.9 becomes 3725 and prints as 1:02:05.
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
