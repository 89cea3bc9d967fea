// Repair of a damaged preference store, safe against a kill at any point: the damaged file (with its
// WAL and shared-memory files) is kept aside under a second name, what can still be read from it is
// written into a new store beside it, and that store takes the file's place in one rename. Until
// that rename the damaged file stays where it was, so a start after a kill finds it and repairs again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What opening the store had to repair.
struct PreferenceRecoveryReport {
    std::string problem;                  ///< what was wrong with the file
    std::string keptAs;                   ///< where the damaged file is kept
    std::vector<std::string> carriedKeys; ///< keys read from it into the new store, in key order
};

class PreferenceRecovery {
public:
    /// The points of a repair, in order (a test may stop a repair at each, as a kill would).
    enum class Step { KeptAside, Salvaged, NewStoreHalfWritten, NewStoreWritten, CompanionsRemoved, PutInPlace };
    /// Asked before each step; false stops the repair there, leaving everything as it is.
    using StepGate = std::function<bool(Step)>;

    /// Repairs the damaged store `file`: keeps it aside (see KeepAside), salvages it, and puts a new
    /// store with what was read in its place. The report, or none (logged) when it could not be done.
    static std::optional<PreferenceRecoveryReport> Repair(const std::string& file, const std::string& problem, const StepGate& gate = {});
    /// The kept-aside name of `file` when a repair of it was cut off (the file is still the one kept
    /// aside under that name); none otherwise.
    static std::optional<std::string> InterruptedRepair(const std::string& file);
    /// Removes what a cut-off repair left beside `file` (the half-built store, the scratch copy).
    static void RemoveLeftovers(const std::string& file);

    /// Gives `file`, "<file>-wal" and "<file>-shm" a second name "<file>.broken-<date>" (plus "-2",
    /// "-3" ... when taken) with the same suffixes, as hard links (copies where the folder has none);
    /// `keptAs` continues a cut-off repair under its name. The kept name, or none (logged).
    static std::optional<std::string> KeepAside(const std::string& file, std::optional<std::string> keptAs = std::nullopt);
    /// Every key and value still readable from the store `file`. Reads a copy at `scratch` (removed
    /// afterwards), so the file and its WAL stay exactly as they were. When SQLite cannot read every row, the keys of
    /// `importantKeys` are looked up one by one and the file's pages are read for the rest.
    static std::vector<std::pair<std::string, std::string>> Salvage(const std::string& file, const std::string& scratch);

    /// Keys worth a lookup of their own in a damaged store (the game sets its progress keys).
    static inline std::vector<std::string> importantKeys;
};

}  // namespace engine
