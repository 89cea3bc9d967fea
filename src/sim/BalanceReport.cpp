// CSV lines of the balance report.
#include "sim/BalanceReport.h"

#include <ostream>

const std::vector<std::string>& BalanceReport::Columns() {
    static const std::vector<std::string> columns = {"minute", "money", "level", "experience", "cities", "towers", "airline_steps",
                                                     "planes", "boosts", "resets", "money_per_minute", "multiplier", "city",
                                                     "purchases"};
    return columns;
}

std::string BalanceReport::HeaderLine() {
    std::string line;
    for (const std::string& c : Columns()) line += (line.empty() ? "" : ",") + c;
    return line;
}

std::string BalanceReport::RowLine(const MinuteRow& row) {
    const GameSnapshot& g = row.game;
    // The multiplier is kept in percent as a float; whole percents are all the table holds.
    return std::to_string(row.minute) + "," + g.money.ToString() + "," + std::to_string(g.level) + "," + g.experience.ToString() + "," +
           std::to_string(g.Cities()) + "," + std::to_string(g.Towers()) + "," + std::to_string(g.AirlineSteps()) + "," +
           std::to_string(g.Planes()) + "," + std::to_string(g.boosts) + "," + std::to_string(g.resets) + "," + row.earned.ToString() +
           "," + std::to_string(static_cast<long>(g.multiplier + 0.5f)) + "," + g.current + "," + std::to_string(g.Purchases());
}

void BalanceReport::WriteRows(std::ostream& out, const std::vector<MinuteRow>& rows) {
    out << HeaderLine() << "\n";
    for (const MinuteRow& row : rows) out << RowLine(row) << "\n";
}

void BalanceReport::WriteMilestones(std::ostream& out, const std::vector<Milestone>& milestones) {
    out << "seconds,time,level,money,milestone\n";
    for (const Milestone& m : milestones)
        out << static_cast<long>(m.seconds) << "," << MilestoneTracker::Clock(m.seconds) << "," << m.level << "," << m.money.ToString()
            << "," << m.what << "\n";
}

std::string BalanceReport::MilestonePath(const std::string& reportPath) {
    const std::string ext = ".csv";
    if (reportPath.size() > ext.size() && reportPath.compare(reportPath.size() - ext.size(), ext.size(), ext) == 0)
        return reportPath.substr(0, reportPath.size() - ext.size()) + ".milestones.csv";
    return reportPath + ".milestones.csv";
}
