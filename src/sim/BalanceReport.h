// The balance report of a simulated game: one CSV row per game minute, and the milestones as a CSV
// of their own beside it and as the table printed at the end.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/MilestoneTracker.h"
#include "sim/SimulatedGame.h"

class BalanceReport {
public:
    /// The CSV columns, in order.
    static const std::vector<std::string>& Columns();
    static std::string HeaderLine();
    static std::string RowLine(const MinuteRow& row);
    /// The minute rows as CSV.
    static void WriteRows(std::ostream& out, const std::vector<MinuteRow>& rows);
    /// The milestones as CSV: seconds, time, level and money then, milestone.
    static void WriteMilestones(std::ostream& out, const std::vector<Milestone>& milestones);
    /// Where the milestones of a report file go: "r.csv" gives "r.milestones.csv".
    static std::string MilestonePath(const std::string& reportPath);
};
