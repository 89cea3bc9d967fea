// CSV lines of the balance report.
#include "sim/BalanceReport.h"

#include <charconv>
#include <ostream>

// Writes minute rows and milestones as comma-separated text. WriteRows puts out the header built
// from Columns, then one RowLine per row. RowLine lists its values by hand in the order of
// Columns, so a column added or moved in one must change in the other too. Fields are joined
// without quotes, so a text value must hold no comma or line break.
const std::vector<std::string>& BalanceReport::Columns() {
    static const std::vector<std::string> columns = {"minute", "money", "level", "experience", "cities", "towers", "airline_steps",
                                                     "planes", "boosts", "resets", "money_per_minute", "multiplier", "city",
                                                     "purchases"};
    return columns;
}

std::string BalanceReport::HeaderLine() {
    std::string line;
    // The separator goes in front of a name and is left out while the line is still empty, so no
    // comma leads or trails.
    for (const std::string& c : Columns()) line += (line.empty() ? "" : ",") + c;
    return line;
}

namespace {

// The multiplier in percent as the investment panel shows it: the shortest decimal that reads back
// as the same float ("18000", "1.5e+26"); it outgrows any integer type in a long game.
std::string MultiplierText(float percent) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, percent);
    // to_chars writes no terminating zero, so the text is built from the range it filled.
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

}  // namespace

std::string BalanceReport::RowLine(const MinuteRow& row) {
    const GameSnapshot& g = row.game;
    return std::to_string(row.minute) + "," + g.money.ToString() + "," + std::to_string(g.level) + "," + g.experience.ToString() + "," +
           std::to_string(g.Cities()) + "," + std::to_string(g.Towers()) + "," + std::to_string(g.AirlineSteps()) + "," +
           std::to_string(g.Planes()) + "," + std::to_string(g.boosts) + "," + std::to_string(g.resets) + "," + row.earned.ToString() +
           "," + MultiplierText(g.multiplier) + "," + g.current + "," + std::to_string(g.Purchases());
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
    // The ending is matched case-sensitively and needs a name before it: "R.CSV" becomes
    // "R.CSV.milestones.csv", and a bare ".csv" becomes ".csv.milestones.csv".
    if (reportPath.size() > ext.size() && reportPath.compare(reportPath.size() - ext.size(), ext.size(), ext) == 0)
        return reportPath.substr(0, reportPath.size() - ext.size()) + ".milestones.csv";
    return reportPath + ".milestones.csv";
}
