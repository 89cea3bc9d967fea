// Reading the simulator's report files.
#include "support/SimReport.h"

#include <fstream>
#include <sstream>

namespace testsupport {

// Splits report lines at commas, with no quoting rule, and builds the milestone map from their
// first and fifth fields.
std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, ',');) out.push_back(f);
    return out;
}

std::map<std::string, long> ReadMilestones(const std::filesystem::path& file) {
    std::map<std::string, long> out;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);  // header: seconds,time,level,money,milestone
    while (std::getline(in, line)) {
        const auto f = CsvFields(line);
        // An empty last field is not produced, so rows without a milestone are skipped; emplace
        // keeps a name's first row.
        if (f.size() == 5) out.emplace(f[4], std::stol(f[0]));
    }
    return out;
}

}  // namespace testsupport
