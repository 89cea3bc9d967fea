// The milestones of a played game, each the first time it is reached: the first upgrade, money in
// hand at set amounts, every level, every tower and city, every reset, every track at its maximum,
// every plane of a city, and the end of the content.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "sim/GameSnapshot.h"

struct Milestone {
    double seconds = 0.0;  ///< game time since the game scene started
    std::string what;
    int level = 0;         ///< the player's level then
    BigInteger money;      ///< money in hand then
};

class MilestoneTracker {
public:
    /// Money-in-hand milestones: 5K, 500K (the design's 5000 at the money scale), then every 1000x from 1B.
    static std::vector<BigInteger> MoneySteps();

    /// Records what `now` has reached for the first time at `seconds`.
    void Observe(const GameSnapshot& now, double seconds);
    /// Records the money steps that `money` in hand has reached for the first time at `seconds`. Cheap
    /// enough for every frame: a player who buys at once holds a sum for a moment only.
    void ObserveMoney(const BigInteger& money, int level, double seconds);

    const std::vector<Milestone>& milestones() const { return list_; }
    /// The time of the first milestone named `what`; negative when it was not reached.
    double TimeOf(const std::string& what) const;
    /// The milestones as a table, one line each: "  h:mm:ss  what".
    std::string Table() const;
    /// Seconds as h:mm:ss.
    static std::string Clock(double seconds);

private:
    void Reach(const std::string& what, int level, const BigInteger& money, double seconds);

    std::vector<Milestone> list_;
    std::set<std::string> seen_;
    int resetsSeen_ = 0;
    int levelSeen_ = 1;
    std::size_t moneySeen_ = 0;  ///< money steps reached so far, in order
};
