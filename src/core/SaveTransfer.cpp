// Export and import of the player's progress. The document keeps the stored player, boost and
// statistics documents as JSON objects (member order as stored), so an import writes back what was exported.
#include "core/SaveTransfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "platform/MSoundManager.h"
#include "state/DBManager.h"
#include "ui/panels/UIOffLinePanel.h"

using nlohmann::ordered_json;
using Sound = CommonWorkFlow::SoundManager::MSoundManager;

namespace {

// These names serve twice, as keys of the preference store and as members of the export document.
// Renaming one would lose sight of both the values already stored and the exports already made.
constexpr const char* kUserData = "UserData";
constexpr const char* kBuffData = "BuffData";
constexpr const char* kPlayerStats = "PlayerStats";
constexpr const char* kLanguage = "mLanguage";
// Import clears this key and keeps its old value in the backup; an export does not carry it.
constexpr const char* kGather = "GatherImdex";
constexpr const char* kPendingAward = UIOffLinePanel::kPendingKey;  ///< an offline award offered and not yet paid
constexpr const char* kVolumes = "volumes";
// Check accepts no other names inside "volumes", which is what lets Import use the member names
// directly as store keys.
const char* const kVolumeKeys[] = {Sound::kGlobalVolumeKey, Sound::kGlobalMusicKey, Sound::kGlobalSoundKey};

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// The false argument turns parse exceptions off, so broken text comes back as a discarded value.
// An array or a bare number parses but still gives none, because callers go on to treat the result
// as an object.
std::optional<ordered_json> ParseObject(const std::string& text) {
    ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

/// Why `file` may not be replaced by an export (a link, a folder, a device ...); none for a regular
/// file or a name that is free.
std::optional<std::string> NotAnExportTarget(const std::string& file) {
    std::error_code ec;
    // symlink_status looks at the link itself; plain status would follow it and report the type of
    // its target.
    const auto status = std::filesystem::symlink_status(file, ec);
    // A missing file may set the error code as well, and a free name is a fine target, so
    // not_found has to get past this test.
    if (ec && status.type() != std::filesystem::file_type::not_found) return "out of reach (" + ec.message() + ")";
    switch (status.type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::regular: return std::nullopt;
        case std::filesystem::file_type::symlink: return std::string("a symbolic link");
        case std::filesystem::file_type::directory: return std::string("a folder");
        default: return std::string("a device or other special file");
    }
}

// The pending award is stored as the decimal text of a whole number from 0.
bool ValidAward(const std::string& text) {
    // Signs, points and spaces fail, so "0" and "1500" pass while "", "-1" and "1.5" do not. The
    // award stays text throughout, so its size is bounded by digits and not by an integer type.
    return !text.empty() && text.size() <= 4096 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whole numbers count too: 0, 1 and 0.35 pass, 1.5 and the string "1" do not. The type is tested
// first because get<double> throws on a string.
bool ValidVolume(const ordered_json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && d >= 0.0 && d <= 1.0;
}

}  // namespace

// Works in two stages: the stored documents are parsed and checked, gathering the problems of all
// three, and the export is assembled only if there were none.
std::optional<std::string> SaveTransfer::BuildExport(std::string& error) {
    std::string userText = engine::PlayerPrefs::GetString(kUserData);
    if (userText.empty()) {
        error = "there is no saved game to export in this data folder";
        return std::nullopt;
    }
    auto user = ParseObject(userText);
    // Text that did not parse becomes a single problem of its own, so the empty optional is not
    // dereferenced here, and the return below keeps it from being reached later.
    std::vector<std::string> problems = user ? DBManager::UserDataProblems(*user) : std::vector<std::string>{"not a JSON object"};
    std::optional<ordered_json> buff;
    // Missing or empty boosts are no damage: buff stays empty and the member is left out, which
    // Import reads as a game without boosts. The statistics below follow the same rule.
    if (std::string buffText = engine::PlayerPrefs::GetString(kBuffData); !buffText.empty()) {
        buff = ParseObject(buffText);
        for (const auto& p : buff ? DBManager::BuffDataProblems(*buff) : std::vector<std::string>{"not a JSON object"})
            problems.push_back(std::string(kBuffData) + ": " + p);
    }
    std::optional<ordered_json> stats;
    if (std::string statsText = engine::PlayerPrefs::GetString(kPlayerStats); !statsText.empty()) {
        stats = ParseObject(statsText);
        for (const auto& p : stats ? DBManager::PlayerStatsProblems(*stats) : std::vector<std::string>{"not a JSON object"})
            problems.push_back(std::string(kPlayerStats) + ": " + p);
    }
    if (!problems.empty()) {
        error = "the saved game is damaged (" + Join(problems) + "); start the game once, so that it repairs the save, then export";
        return std::nullopt;
    }
    ordered_json doc = ordered_json::object();
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    // For the reader of the file; neither Check nor Import looks at it.
    doc["exportedAt"] = engine::Clock::Current().LocalTimeText("%Y-%m-%d %H:%M:%S");
    doc[kUserData] = std::move(*user);
    if (buff) doc[kBuffData] = std::move(*buff);
    if (stats) doc[kPlayerStats] = std::move(*stats);
    // A language or volume that does not pass its test is dropped without failing the export,
    // since the progress does not depend on it.
    if (std::string lang = engine::PlayerPrefs::GetString(kLanguage); DBManager::IsLanguageCode(lang)) doc[kLanguage] = lang;
    ordered_json volumes = ordered_json::object();
    for (const char* key : kVolumeKeys) {
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        // The default of -1 lies outside 0 to 1, so if it comes back ValidVolume rejects it and
        // the key is left out.
        ordered_json v = engine::PlayerPrefs::GetFloat(key, -1.0f);
        if (ValidVolume(v)) volumes[key] = std::move(v);
    }
    if (!volumes.empty()) doc[kVolumes] = std::move(volumes);
    // The award belongs to the game it was offered in, and goes with it.
    if (std::string award = engine::PlayerPrefs::GetString(kPendingAward); ValidAward(award)) doc[kPendingAward] = award;
    // The replace handler puts a substitute character where a string holds invalid UTF-8; the
    // default handler would throw.
    return doc.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

// The checks up to the version return at once, because the later ones make sense only for a
// document of this format. From there on the problems are collected, so the player sees them
// together.
std::vector<std::string> SaveTransfer::Check(const std::string& text) {
    // Measured before parsing, so an oversized text costs no parse. The limit is 16 << 20, or
    // 16777216 bytes.
    if (text.size() > kMaxFileBytes) return {"it is larger than any save (" + std::to_string(text.size()) + " bytes)"};
    ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) return {"it is not valid JSON"};
    if (!doc.is_object()) return {"it is not a JSON object"};
    auto format = doc.find("format");
    // The order of the tests matters: get<std::string> throws on a member that is not a string.
    if (format == doc.end() || !format->is_string() || format->get<std::string>() != kFormat)
        return {std::string("it is not an Airport Tycoon save (it has no \"format\": \"") + kFormat + "\")"};
    auto version = doc.find("version");
    // A version written as 1.0 is a floating-point number in JSON and is refused here, as are 0
    // and "1".
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1)
        return {"its \"version\" is missing or not a whole number from 1"};
    if (version->get<std::int64_t>() > kVersion)
        return {"it was made by a newer version of the game (save version " + version->dump() + "; this game reads up to " +
                std::to_string(kVersion) + ")"};

    std::vector<std::string> problems;
    auto user = doc.find(kUserData);
    // The player document is the one required part; the members after it may be absent and are
    // checked only when present.
    if (user == doc.end() || !user->is_object()) {
        problems.push_back("\"UserData\" is missing or not a JSON object");
    } else {
        for (const auto& p : DBManager::UserDataProblems(*user)) problems.push_back("UserData: " + p);
    }
    if (auto buff = doc.find(kBuffData); buff != doc.end()) {
        if (!buff->is_object()) problems.push_back("\"BuffData\" is not a JSON object");
        else
            for (const auto& p : DBManager::BuffDataProblems(*buff)) problems.push_back("BuffData: " + p);
    }
    if (auto stats = doc.find(kPlayerStats); stats != doc.end()) {
        if (!stats->is_object()) problems.push_back("\"PlayerStats\" is not a JSON object");
        else
            for (const auto& p : DBManager::PlayerStatsProblems(*stats)) problems.push_back("PlayerStats: " + p);
    }
    if (auto lang = doc.find(kLanguage); lang != doc.end() && !(lang->is_string() && DBManager::IsLanguageCode(lang->get<std::string>())))
        problems.push_back(std::string("\"mLanguage\" is not one of ") + DBManager::kLanguageCodeList);
    if (auto award = doc.find(kPendingAward); award != doc.end() && !(award->is_string() && ValidAward(award->get<std::string>())))
        problems.push_back(std::string("\"") + kPendingAward + "\" is not a whole number from 0");
    if (auto volumes = doc.find(kVolumes); volumes != doc.end()) {
        if (!volumes->is_object()) {
            problems.push_back("\"volumes\" is not a JSON object");
        } else {
            // An unknown member is an error and is not skipped, because Import writes each member
            // under its own name and would otherwise set an arbitrary preference.
            for (auto it = volumes->begin(); it != volumes->end(); ++it) {
                bool known = std::find(std::begin(kVolumeKeys), std::end(kVolumeKeys), it.key()) != std::end(kVolumeKeys);
                if (!known) problems.push_back("\"volumes\" has an unknown member \"" + it.key() + "\"");
                else if (!ValidVolume(it.value())) problems.push_back("volume \"" + it.key() + "\" is not a number from 0 to 1");
            }
        }
    }
    return problems;
}

// Nothing is written until the end: the backup, the new values and the removals are gathered in
// one list and handed to the store in a single call.
bool SaveTransfer::Import(const std::string& text, std::string& error, std::string& backupKey) {
    backupKey.clear();
    if (auto problems = Check(text); !problems.empty()) {
        error = "the file cannot be imported: " + Join(problems) + "; nothing was changed";
        return false;
    }
    // The throwing form of parse is fine here, since Check has just parsed the same text
    // successfully.
    ordered_json doc = ordered_json::parse(text);
    std::vector<engine::PreferenceChange> changes;

    // The replaced values, byte for byte, so nothing of the game being replaced is lost.
    std::vector<std::string> replaced = {kUserData, kBuffData, kPlayerStats, kLanguage, kGather, kPendingAward};
    replaced.insert(replaced.end(), std::begin(kVolumeKeys), std::end(kVolumeKeys));
    ordered_json backup = ordered_json::object();
    // Keys that are not set stay out of the backup, so it tells an unset value from an empty one.
    for (const auto& key : replaced)
        if (engine::PlayerPrefs::HasKey(key)) backup[key] = engine::PlayerPrefs::GetString(key);
    if (!backup.empty()) {
        // Takes the lowest free number, so earlier backups are not overwritten: with 1 and 2 in
        // the store, this import keeps its backup under SaveBeforeImport_3.
        for (int n = 1;; ++n) {
            backupKey = kBackupPrefix + std::to_string(n);
            if (!engine::PlayerPrefs::HasKey(backupKey)) break;
        }
        // The backup travels in the same list as the values that replace the old ones, so the two
        // are stored together or not at all.
        changes.push_back({backupKey, backup.dump(-1, ' ', false, ordered_json::error_handler_t::replace)});
    }

    changes.push_back({kUserData, doc[kUserData].dump()});
    // A part missing from the file has to be cleared, or the boosts of the replaced game would
    // carry over into the imported one.
    if (doc.contains(kBuffData)) changes.push_back({kBuffData, doc[kBuffData].dump()});
    else changes.push_back({kBuffData, std::nullopt});
    // A save from before the statistics starts them afresh from its own progress.
    if (doc.contains(kPlayerStats)) changes.push_back({kPlayerStats, doc[kPlayerStats].dump()});
    else changes.push_back({kPlayerStats, std::nullopt});
    // Language and volumes are settings of the player, not progress: when the file lacks them, the
    // present ones stay.
    if (doc.contains(kLanguage)) changes.push_back({kLanguage, doc[kLanguage].get<std::string>()});
    if (doc.contains(kVolumes))
        for (auto it = doc[kVolumes].begin(); it != doc[kVolumes].end(); ++it)
            changes.push_back({it.key(), engine::PlayerPrefs::FloatText(it.value().get<float>())});
    // The leave time belongs to the replaced game: the imported one earns nothing for time away.
    changes.push_back({kGather, std::nullopt});
    // So does an award it was offered: the imported game gets its own or none.
    if (doc.contains(kPendingAward)) changes.push_back({kPendingAward, doc[kPendingAward].get<std::string>()});
    else changes.push_back({kPendingAward, std::nullopt});

    if (!engine::PlayerPrefs::Apply(changes)) {
        // The backup was part of the refused changes, so the caller must not be given a key that
        // does not exist.
        backupKey.clear();
        error = "the preference store refused the import; nothing was changed";
        return false;
    }
    return true;
}

// The text goes to a temporary file beside the target, is flushed to disk, and then takes the
// target's name by a rename. Failures after the temporary file is created remove it again.
bool SaveTransfer::ExportToFile(const std::string& file, std::string& error) {
    if (auto why = NotAnExportTarget(file)) {
        error = file + " is " + *why + "; an export writes a new file or replaces a regular one, nothing else";
        return false;
    }
    auto text = BuildExport(error);
    if (!text) return false;
    // A temporary file of a name nobody else holds (O_EXCL), so the write follows no link left there.
    std::string temp = file + ".partial-XXXXXX";
    // mkstemp fills in the X's within the string itself, so from here on temp is the real name.
    // Standing in the target's folder keeps the later rename within one file system.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot write next to " + file + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file readable by its owner alone; this gives it the usual permissions of
    // a document.
    bool written = ::fchmod(fd, 0644) == 0;
    for (std::size_t done = 0; written && done < text->size();) {
        // A write may take less than it was offered. If 4096 of 10000 bytes go out, done becomes
        // 4096 and the next round offers the remaining 5904.
        ssize_t n = ::write(fd, text->data() + done, text->size() - done);
        // A signal that arrived before anything was written is no failure; the same bytes are
        // offered again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) written = false;
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that after a crash the target's name does not stand for data
    // that had not reached the disk.
    if (written) written = ::fsync(fd) == 0;
    // Kept now because close may change errno before the message is built.
    const int writeErrno = errno;
    // close stands on the left of the && so that it runs after a failed write too and the
    // descriptor is not leaked.
    written = ::close(fd) == 0 && written;
    std::error_code ec;
    if (!written) {
        error = "cannot write " + temp + ": " + std::strerror(writeErrno);
        // The overload with an error code does not throw, so a failed cleanup leaves the real
        // error for the caller.
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Looked at again: the target may have been swapped for a link while the export was written.
    if (auto why = NotAnExportTarget(file)) {
        error = file + " is " + *why + "; an export writes a new file or replaces a regular one, nothing else";
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename replaces an existing file in one step: a reader finds either the old export or
    // the whole new one.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool SaveTransfer::ImportFromFile(const std::string& file, std::string& error, std::string& backupKey) {
    std::error_code ec;
    // This test follows links, so a link to a save can be imported although an export refuses to
    // replace one.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "there is no file " + file;
        return false;
    }
    auto size = std::filesystem::file_size(file, ec);
    // The error code is tested before the size, which means nothing when file_size fails. The
    // limit is applied before the file is read into memory.
    if (ec || size > kMaxFileBytes) {
        error = file + " is no save of this game (" + (ec ? ec.message() : std::to_string(size) + " bytes") + "); nothing was changed";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end-of-file, and stops here.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + file;
        return false;
    }
    return Import(text, error, backupKey);
}
