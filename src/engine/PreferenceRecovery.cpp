// Moving a damaged store aside and reading what is left of it.
#include "engine/PreferenceRecovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <map>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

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

std::optional<std::string> PreferenceRecovery::MoveAside(const std::string& file) {
    std::string base = file + ".broken-" + Clock::Current().LocalTimeText("%Y%m%d-%H%M%S");
    std::string target = base;
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("the damaged preference store " + file + " cannot be moved aside: " + ec.message());
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        if (!Exists(file + suffix)) continue;
        fs::rename(file + suffix, target + suffix, ec);
        // A companion left behind would be taken for the new store's: better gone than mixed in.
        if (ec) {
            Log::Error("cannot move " + file + suffix + " aside (" + ec.message() + "); it is removed");
            fs::remove(file + suffix, ec);
        }
    }
    return target;
}

std::vector<std::pair<std::string, std::string>> PreferenceRecovery::Salvage(const std::string& file) {
    std::map<std::string, std::string> rows;
    const std::string scratch = file + ".salvage";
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
    if (!attempt(false)) attempt(true);
    return {rows.begin(), rows.end()};
}

}  // namespace engine
