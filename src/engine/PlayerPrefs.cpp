// SQLite preference store. Keys and values are always bound as parameters, never spliced into SQL.
#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

// Keeps preferences as text in one SQLite table and serves them through a single store shared by
// the whole process. The PlayerPrefs functions reach it through Store(), which makes an in-memory
// store when none is open, so values set before Open do not reach the file. Open replaces that
// store; a damaged file is first moved aside and its readable rows are carried into a fresh one.
// Numbers are turned into text on writing and parsed on reading, with the caller's default for a
// missing or unreadable value.
std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// Error codes that say the file itself is broken rather than out of reach.
bool IsDamage(int code) {
    // Extended SQLite codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// Problems are reported through state_ and problem_, not thrown. Damaged makes PlayerPrefs::Open
// start a recovery, while Failed makes it give up and leave the file where it is, so the choice
// between them decides whether the file gets moved.
PreferenceStore::PreferenceStore(const std::string& file) {
    const bool onDisk = file != ":memory:";
    std::error_code ec;
    const bool existed = onDisk && std::filesystem::is_regular_file(file, ec);
    // SQLite takes an empty file for a new database; ours is never empty once created, so an empty
    // one is what is left of a store that was cut off.
    if (existed && std::filesystem::file_size(file, ec) == 0 && !ec) {
        state_ = State::Damaged;
        problem_ = "the file is empty";
        return;
    }
    std::set<std::string> companions;  ///< the companion files there before the store was opened
    for (const char* suffix : {"-wal", "-shm"})
        if (onDisk && std::filesystem::exists(file + suffix, ec)) companions.insert(suffix);
    // SQLite usually hands back a handle even when opening fails; it carries the message and still
    // has to be closed, which Refuse does. A null handle means there was no memory for one.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        Refuse(State::Failed, db_ ? sqlite3_errmsg(db_) : "out of memory");
        return;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Checked before the set-up below writes anything, so a damaged file is kept as it was found, and
    // its WAL too: on closing the refused file SQLite would otherwise copy the WAL in and delete it.
    int keepWal = 1;
    // Both settings are needed: this one keeps the WAL file from being deleted on close, the next
    // keeps its content from being copied into the database.
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto refuseFound = [&](State state, std::string problem) {
        // The connection is closed first, so the companion files are no longer in use when they
        // are removed.
        Refuse(state, std::move(problem));
        // Companions that only this look created are no part of what was found.
        for (const char* suffix : {"-wal", "-shm"})
            if (!companions.count(suffix)) std::filesystem::remove(file + suffix, ec);
    };
    if (existed) {
        std::string found;
        if (int rc = CheckIntegrity(found); rc != SQLITE_OK) {
            // A lock or a read error is no proof of damage, so it ends as Failed and the file is
            // not replaced.
            refuseFound(IsDamage(rc) ? State::Damaged : State::Failed, found);
            return;
        }
        // A table of that name with other columns would make every read and write fail quietly.
        sqlite3_stmt* st = nullptr;
        bool hasTable = false;
        if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &st, nullptr) == SQLITE_OK)
            hasTable = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        st = nullptr;
        // Preparing is enough to test the columns: SQLite resolves their names while compiling and
        // no row is read.
        if (hasTable && sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs LIMIT 1", -1, &st, nullptr) != SQLITE_OK) {
            // The message belongs to the connection, so it is copied before the statement is
            // finalized and the connection closed.
            std::string why = std::string("the table prefs is not a key-value table: ") + sqlite3_errmsg(db_);
            sqlite3_finalize(st);
            refuseFound(State::Damaged, why);
            return;
        }
        sqlite3_finalize(st);
    }
    // In WAL mode with NORMAL a commit does not wait for the disk each time: a power cut may lose
    // the latest commits but leaves the database consistent. An existing table keeps its rows.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    char* err = nullptr;
    if (int rc = sqlite3_exec(db_, setup, nullptr, nullptr, &err); rc != SQLITE_OK) {
        std::string why = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        refuseFound(IsDamage(rc) || IsDamage(sqlite3_extended_errcode(db_)) ? State::Damaged : State::Failed, why);
        return;
    }
    // The store is accepted, so closing goes back to normal: SQLite copies the WAL into the
    // database and removes it.
    keepWal = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

PreferenceStore::~PreferenceStore() {
    if (db_) sqlite3_close(db_);
}

// The problem comes in by value because callers pass text owned by the connection that is closed
// here. Afterwards db_ is null, which the reading and writing methods test first.
void PreferenceStore::Refuse(State state, std::string problem) {
    state_ = state;
    problem_ = std::move(problem);
    sqlite3_close(db_);
    db_ = nullptr;
}

// Returns SQLITE_OK with an empty text for a healthy store, otherwise a code for IsDamage to judge
// and a description of at most 300 characters.
int PreferenceStore::CheckIntegrity(std::string& found) const {
    found.clear();
    if (!db_) {
        found = "the store is not open";
        return SQLITE_MISUSE;
    }
    sqlite3_stmt* st = nullptr;
    if (int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr); rc != SQLITE_OK) {
        found = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_) ? sqlite3_extended_errcode(db_) : rc;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string line = text ? text : "";
        if (line == "ok") continue;
        if (!found.empty()) found += "; ";
        found += line;
    }
    int code = SQLITE_OK;
    if (rc != SQLITE_DONE) {
        code = sqlite3_extended_errcode(db_);
        if (found.empty()) found = sqlite3_errmsg(db_);
    } else if (!found.empty()) {
        // The statement itself succeeded but listed problems, so the code is made up here to let
        // callers see damage.
        code = SQLITE_CORRUPT;
    }
    sqlite3_finalize(st);
    if (found.size() > 300) found = found.substr(0, 297) + "...";
    return code;
}

// A check that could not run, for instance on a store that is not open, also counts as a problem;
// only a completed check without findings gives nullopt.
std::optional<std::string> PreferenceStore::IntegrityProblem() const {
    std::string found;
    if (CheckIntegrity(found) == SQLITE_OK) return std::nullopt;
    return found;
}

// A missing key and a failed read both give nullopt, so the typed getters fall back to their
// default in either case.
std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    // A string_view need not end in a zero byte, so the length is passed along; SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The byte count is asked for after the text, once the value is in its text form, and
        // keeps any zero bytes inside it.
        out = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

std::vector<std::pair<std::string, std::string>> PreferenceStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!db_) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        out.emplace_back(std::string(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0))),
                         std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1))));
    }
    sqlite3_finalize(st);
    return out;
}

// Inserts or overwrites in one statement, so no separate lookup is needed and a key never has two
// rows.
bool PreferenceStore::Set(std::string_view key, std::string_view value) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &st, nullptr) != SQLITE_OK) {
        Log::Error(std::string("preference write failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) Log::Error("preference write failed for key " + std::string(key) + ": " + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return ok;
}

// Deleting a key that is not there also ends in SQLITE_DONE and returns true, so it does not make
// Apply roll back.
bool PreferenceStore::Delete(std::string_view key) {
    if (!db_) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}

bool PreferenceStore::DeleteAll() {
    if (!db_) return false;
    return Exec(db_, "DELETE FROM prefs");
}

// Applies all changes or none. BEGIN IMMEDIATE takes the write lock at once, so a busy database
// shows before anything is changed. Changes run in order, so the last one for a key wins.
bool PreferenceStore::Apply(const std::vector<PreferenceChange>& changes) {
    if (!db_ || !Exec(db_, "BEGIN IMMEDIATE")) return false;
    for (const PreferenceChange& c : changes) {
        // A change without a value deletes its key; an empty string is a value and is stored.
        if (!(c.value ? Set(c.key, *c.value) : Delete(c.key))) {
            Exec(db_, "ROLLBACK");
            return false;
        }
    }
    if (Exec(db_, "COMMIT")) return true;
    // Logged before the rollback, which would overwrite the connection's message. The rollback
    // ends a transaction that a failed COMMIT can leave open and that would block the next BEGIN.
    Log::Error(std::string("preference writes not committed: ") + sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return false;
}

PreferenceStore& PlayerPrefs::Store() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PreferenceStore>(":memory:");
    return *s;
}

// The new store is built completely before it replaces the current one, so on a false return the
// store in use stays as it was. lastRecovery_ is set only when this call recovered a damaged file.
bool PlayerPrefs::Open(const std::string& file) {
    lastRecovery_.reset();
    auto store = std::make_unique<PreferenceStore>(file);
    if (store->state() == PreferenceStore::State::Failed) {
        Log::Error("preference store cannot be opened: " + file + ": " + store->problem());
        return false;
    }
    if (store->state() == PreferenceStore::State::Damaged) {
        PreferenceRecoveryReport report;
        report.problem = store->problem();
        // The problem text is copied out first, and the store is gone before its file is moved.
        store.reset();
        auto kept = PreferenceRecovery::MoveAside(file);
        if (!kept) return false;
        report.keptAs = *kept;
        // Rows are read from the file kept aside, as the original path is now free for the fresh
        // store.
        auto rows = PreferenceRecovery::Salvage(*kept);
        store = std::make_unique<PreferenceStore>(file);
        if (!store->ok()) {
            Log::Error("preference store cannot be created anew: " + file + ": " + store->problem());
            return false;
        }
        std::vector<PreferenceChange> carried;
        for (auto& [key, value] : rows) {
            report.carriedKeys.push_back(key);
            carried.push_back({key, std::move(value)});
        }
        // Apply is all or nothing, so after a failure no key was carried over and the report must
        // list none. Opening still goes on, with an empty store.
        if (!store->Apply(carried)) report.carriedKeys.clear();
        std::string keys;
        for (const auto& k : report.carriedKeys) keys += (keys.empty() ? "" : ", ") + k;
        Log::Error("preference store " + file + " was damaged (" + report.problem + "); it is kept as " + report.keptAs +
                   " and a fresh store holds what could be read from it: " + (keys.empty() ? "nothing" : keys));
        lastRecovery_ = std::move(report);
    }
    // Destroys the previous store and closes its connection.
    Slot() = std::move(store);
    return true;
}

// The next access makes a new, empty in-memory store.
void PlayerPrefs::Close() { Slot().reset(); }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Get(key).has_value(); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Store().Get(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().Set(key, value); }

// Reads the leading digits and ignores what follows: "12abc" gives 12. Text that does not start
// with a number, or one too large for int such as "3000000000", gives the default.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto v = Store().Get(key);
    if (!v) return defaultValue;
    int out = defaultValue;
    auto res = std::from_chars(v->data(), v->data() + v->size(), out);
    return res.ec == std::errc() ? out : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().Set(key, std::to_string(value)); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto v = Store().Get(key);
    if (!v || v->empty()) return defaultValue;
    char* end = nullptr;
    float out = std::strtof(v->c_str(), &end);
    // An end pointer still at the start means nothing was parsed; "1.5x" gives 1.5.
    return end == v->c_str() ? defaultValue : out;
}

// Nine significant digits are enough for a float to come back unchanged: 0.1f is written as
// "0.100000001".
std::string PlayerPrefs::FloatText(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    return buf;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().Set(key, FloatText(value)); }

void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

bool PlayerPrefs::Apply(const std::vector<PreferenceChange>& changes) { return Store().Apply(changes); }

}  // namespace engine
