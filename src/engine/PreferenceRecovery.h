// Repair of a damaged preference store: the file is moved aside whole (with its WAL and
// shared-memory files) and whatever can still be read from it is handed back for a fresh store.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// What opening the store had to repair.
struct PreferenceRecoveryReport {
    std::string problem;                  ///< what was wrong with the file
    std::string keptAs;                   ///< the damaged file's new name ("" when it could not be moved)
    std::vector<std::string> carriedKeys; ///< keys read from it into the fresh store, in key order
};

class PreferenceRecovery {
public:
    /// Renames `file`, "<file>-wal" and "<file>-shm" to "<file>.broken-<date>" (plus "-2", "-3" ...
    /// when taken) with the same suffixes. The new name of the main file, or none (logged) when it
    /// could not be moved.
    static std::optional<std::string> MoveAside(const std::string& file);
    /// Every key and value still readable from the store `file`. Reads a scratch copy, so the file
    /// and its WAL stay exactly as they were. When a full read stops at damage, the keys of
    /// `importantKeys` are looked up one by one as well.
    static std::vector<std::pair<std::string, std::string>> Salvage(const std::string& file);

    /// Keys worth a lookup of their own in a damaged store (the game sets its progress keys).
    static inline std::vector<std::string> importantKeys;
};

}  // namespace engine
