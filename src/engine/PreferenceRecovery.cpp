// Keeping a damaged store aside, reading what is left of it and putting a rebuilt store in its place.
#include "engine/PreferenceRecovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <map>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferencePageScan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};
constexpr const char* kKeptInfix = ".broken-";
constexpr const char* kRecoveredSuffix = ".recovered";
constexpr const char* kScratchSuffix = ".salvage";

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// Makes the names just given in the folder of `file` last through a power cut.
void SyncFolder(const std::string& file) {
    fs::path folder = fs::path(file).parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// The same file under two names: one inode, or (where a copy stood in for a link) the same bytes.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    if (sa.st_size != sb.st_size) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(), std::istreambuf_iterator<char>(fb));
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

/// Reads rows from an open store until the end or the first damaged page.
void ReadRows(sqlite3* db, std::map<std::string, std::string>& rows, bool& complete) {
    complete = false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) return;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        int kn = sqlite3_column_bytes(st, 0);
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        int vn = sqlite3_column_bytes(st, 1);
        if (k && kn > 0) rows[std::string(k, static_cast<std::size_t>(kn))] = v ? std::string(v, static_cast<std::size_t>(vn)) : std::string();
    }
    complete = rc == SQLITE_DONE;
    sqlite3_finalize(st);
}

/// Pads a cut-off database file with empty pages up to the length its header claims, so that the
/// pages that are left can be read (the missing ones read as damaged when touched).
void PadToClaimedLength(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec || size < 100) return;
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[100];
    if (!f.read(reinterpret_cast<char*>(header), sizeof header)) return;
    std::uint64_t pageSize = (static_cast<std::uint64_t>(header[16]) << 8) | header[17];
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return;
    std::uint64_t claimed = (static_cast<std::uint64_t>(header[28]) << 24) | (static_cast<std::uint64_t>(header[29]) << 16) |
                            (static_cast<std::uint64_t>(header[30]) << 8) | header[31];
    std::uint64_t length = std::max(claimed * pageSize, (size + pageSize - 1) / pageSize * pageSize);
    // A header claiming far more than was ever there is no length to pad to.
    if (length > size + (std::uint64_t{64} << 20)) return;
    f.seekp(0, std::ios::end);
    std::string pad(static_cast<std::size_t>(length - size), '\0');
    f.write(pad.data(), static_cast<std::streamsize>(pad.size()));
}

void LookUp(sqlite3* db, const std::string& key, std::map<std::string, std::string>& rows) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows[key] = v ? std::string(v, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : std::string();
    }
    sqlite3_finalize(st);
}

}  // namespace

std::optional<std::string> PreferenceRecovery::KeepAside(const std::string& file, std::optional<std::string> keptAs) {
    std::string target;
    if (keptAs) {
        target = *keptAs;
    } else {
        std::string base = file + kKeptInfix + Clock::Current().LocalTimeText("%Y%m%d-%H%M%S");
        target = base;
        for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n) target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!Exists(file + suffix) || Exists(target + suffix)) continue;
        std::error_code ec;
        fs::create_hard_link(file + suffix, target + suffix, ec);
        if (ec) fs::copy_file(file + suffix, target + suffix, ec);
        if (ec) {
            Log::Error("the damaged preference store " + file + suffix + " cannot be kept aside: " + ec.message());
            fs::remove(target + suffix, ec);
            return std::nullopt;
        }
    }
    SyncFolder(file);
    return target;
}

std::optional<std::string> PreferenceRecovery::InterruptedRepair(const std::string& file) {
    std::error_code ec;
    const fs::path path(file);
    const std::string prefix = path.filename().string() + kKeptInfix;
    for (const auto& entry : fs::directory_iterator(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // Only the kept files themselves: "<prefix><date>" or "<prefix><date>-<n>".
        if (name.rfind(prefix, 0) != 0 || name.find_first_not_of("0123456789-", prefix.size()) != std::string::npos) continue;
        if (SameFile(file, entry.path().string())) return entry.path().string();
    }
    return std::nullopt;
}

void PreferenceRecovery::RemoveLeftovers(const std::string& file) {
    std::error_code ec;
    for (const char* extra : {kRecoveredSuffix, kScratchSuffix})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file + extra + suffix, ec);
}

std::optional<PreferenceRecoveryReport> PreferenceRecovery::Repair(const std::string& file, const std::string& problem,
                                                                   const StepGate& gate) {
    auto go = [&](Step step) { return !gate || gate(step); };
    PreferenceRecoveryReport report;
    report.problem = problem;
    RemoveLeftovers(file);
    auto kept = KeepAside(file, InterruptedRepair(file));
    if (!kept) return std::nullopt;
    report.keptAs = *kept;
    if (!go(Step::KeptAside)) return std::nullopt;
    auto rows = Salvage(*kept, file + kScratchSuffix);
    if (!go(Step::Salvaged)) return std::nullopt;

    // The new store is written whole beside the old one, in rollback mode so that it is one file.
    const std::string fresh = file + kRecoveredSuffix;
    sqlite3* db = nullptr;
    bool written = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                   Exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;") && Exec(db, PreferenceStore::kTableSql) &&
                   Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    if (written) written = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &st, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; written && i < rows.size(); ++i) {
        const auto& [key, value] = rows[i];
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        written = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
        if (written && i == rows.size() / 2 && !go(Step::NewStoreHalfWritten)) {
            sqlite3_finalize(st);
            sqlite3_close(db);
            return std::nullopt;
        }
    }
    sqlite3_finalize(st);
    if (written) written = Exec(db, "COMMIT");
    std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (!written) {
        Log::Error("preference store " + file + " cannot be rebuilt (" + why + "); the damaged file stays where it is");
        RemoveLeftovers(file);
        return std::nullopt;
    }
    for (const auto& [key, value] : rows) report.carriedKeys.push_back(key);
    if (!go(Step::NewStoreWritten)) return std::nullopt;

    // The damaged store's companions would be taken for the new store's; they are kept aside.
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(file + suffix, ec);
    if (!go(Step::CompanionsRemoved)) return std::nullopt;
    fs::rename(fresh, file, ec);
    if (ec) {
        Log::Error("the rebuilt preference store cannot take the place of " + file + ": " + ec.message());
        RemoveLeftovers(file);
        return std::nullopt;
    }
    SyncFolder(file);
    if (!go(Step::PutInPlace)) return std::nullopt;
    return report;
}

std::vector<std::pair<std::string, std::string>> PreferenceRecovery::Salvage(const std::string& file, const std::string& scratch) {
    std::map<std::string, std::string> rows;
    std::error_code ec;
    auto removeScratch = [&] {
        fs::remove(scratch, ec);
        for (const char* suffix : kCompanions) fs::remove(scratch + suffix, ec);
    };
    // One read of a fresh scratch copy; true when every row was read.
    auto attempt = [&](bool padded) {
        removeScratch();
        fs::copy_file(file, scratch, ec);
        if (!ec && Exists(file + "-wal")) fs::copy_file(file + "-wal", scratch + "-wal", ec);
        if (ec) {
            Log::Warning("nothing can be read from the damaged store " + file + ": " + ec.message());
            removeScratch();
            return true;
        }
        if (padded) PadToClaimedLength(scratch);
        bool complete = false;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            ReadRows(db, rows, complete);
            if (!complete)
                for (const std::string& key : importantKeys)
                    if (!rows.count(key)) LookUp(db, key, rows);
        }
        sqlite3_close(db);
        removeScratch();
        return complete;
    };
    // A cut-off file still claims its old length and SQLite then refuses it whole; padded back to
    // that length, the pages that are left read as before.
    if (!attempt(false) && !attempt(true)) {
        // What SQLite read is the newest; the pages give what it could not reach.
        for (auto& [key, value] : PreferencePageScan::Read(file))
            if (!rows.count(key)) rows.emplace(key, std::move(value));
    }
    return {rows.begin(), rows.end()};
}

}  // namespace engine
