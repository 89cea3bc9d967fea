// Moving a game to another machine: the player's progress (player document, boosts, language,
// volumes) as one versioned JSON document, and its import, checked whole before anything changes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class SaveTransfer {
public:
    static constexpr const char* kFormat = "airport-tycoon-save";  ///< the "format" member of every export
    static constexpr int kVersion = 1;                             ///< the newest "version" this game reads
    static constexpr const char* kBackupPrefix = "SaveBeforeImport_";
    /// Files larger than this are no export of ours.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    /// The export document of the open preference store; none (with `error`) when it holds no saved
    /// game or a damaged one.
    static std::optional<std::string> BuildExport(std::string& error);
    /// Every reason the document `text` cannot be imported; empty when it can.
    static std::vector<std::string> Check(const std::string& text);
    /// Checks `text` and, when it passes, replaces the progress in the open store in one transaction,
    /// keeping the replaced values under "SaveBeforeImport_<n>" (`backupKey`, "" when there was
    /// nothing to keep). false with `error` and nothing changed otherwise.
    static bool Import(const std::string& text, std::string& error, std::string& backupKey);

    /// Writes the export to `file` (through a temporary file, so a failed write leaves no half file).
    /// Refuses a `file` that is there but is no regular file (a link, a folder, a device): it is
    /// never replaced.
    static bool ExportToFile(const std::string& file, std::string& error);
    /// Reads `file` and imports it.
    static bool ImportFromFile(const std::string& file, std::string& error, std::string& backupKey);
};
