// Reading the files `airport --simulate --report FILE` writes, for the tests that run the simulator.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

/// The fields of one line of a report (its fields hold no commas or quotes).
std::vector<std::string> CsvFields(const std::string& line);

/// The milestones of a FILE.milestones.csv by name, each at the whole second it first came; empty
/// when the file cannot be read.
std::map<std::string, long> ReadMilestones(const std::filesystem::path& file);

}  // namespace testsupport
