// The work of airport-author: design sources in, path files out (and back).
//
// Files, below the data folder's Configs/ (names are city + "_" + key):
//   PlaneEditorPathJson/<city>/   flight-line editing files (curve points and station points)
//   PlaneRealPathJson/<city>/     the game's flight-line files
//   StationPostionJson/<city>     the tower-station positions of the city
//   MonsterPositionJson/<city>/   the game's monster-route files
//   MonsterEditorPathJson/<city>/ editing files of the monster routes (curve points), for recovery
//   DeblockPlaneTrailData         the lines open per tower at each Airline level, for every city
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/DesignSource.h"

namespace PathAuthor {

struct Folders {
    std::filesystem::path data;    ///< the data folder holding Configs/
    std::filesystem::path design;  ///< the folder of the design sources (<city>.json)
};

/// Reads and checks every design source of the design folder (in city-name order). Problems are
/// written to `err`; an empty result with problems means nothing may be written.
std::vector<DesignSource> LoadDesigns(const Folders& folders, std::ostream& err, bool& ok);

/// Writes every path file of every design source and the line-opening table; files of lines and
/// routes no longer in a design are removed. Writes nothing when any design source has a problem.
/// Returns the process exit code.
int Build(const Folders& folders, std::ostream& out, std::ostream& err);
/// Checks the design sources and writes nothing.
int Check(const Folders& folders, std::ostream& out, std::ostream& err);
/// Moves every station point of the given cities (all when empty) onto the nearest spaced point of
/// its line, if one is within `tolerance`, and rewrites those design sources.
int Snap(const Folders& folders, const std::vector<std::string>& cities, float tolerance, std::ostream& out,
         std::ostream& err);
/// Writes design sources for the given cities from the editing files, the tower positions and the
/// line-opening table. An existing design source is replaced only with `force`.
int Recover(const Folders& folders, const std::vector<std::string>& cities, bool force, std::ostream& out,
            std::ostream& err);

/// The command line: "build", "check", "snap", "recover", "--help". Returns the exit code.
int Run(const std::vector<std::string>& args, const std::filesystem::path& defaultData, std::ostream& out,
        std::ostream& err);
/// The text of --help.
std::string Usage();

/// The line-opening table for these cities: for every city 21 rows (Airline levels 1 to 21), each
/// naming per tower the lines whose opening level has been reached, in design order.
std::string DeblockTable(const std::vector<DesignSource>& designs);

}  // namespace PathAuthor
