// SQLite preference store. Keys and values are always bound as parameters, never spliced into SQL.
#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>

#include "engine/Log.h"

#include <unistd.h>

namespace engine {
namespace {

// Holds the one store of the process. It is handed out by reference so that Open, Close and
// Reconnect can put another in its place, and replacing it destroys the old store, which closes
// its connection.
std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

/// A failure that is no fault of the file: another process holds it, or the player must give the
/// game a permission (or the folder) back. Every other failure to open an existing store is damage.
bool OutOfReach(int code, int systemErrno) {
    // The low byte of an extended code is its primary code: 266 (SQLITE_IOERR_READ) & 0xff gives
    // 10, SQLITE_IOERR. Without the mask the extended forms would match no case and count as
    // damage.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_AUTH: return true;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
            // These three codes can come from a bad file as well as from a refusal by the system,
            // so errno decides. An I/O error with errno 0 therefore counts as damage.
            return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS || systemErrno == ENOENT || systemErrno == ENOSPC;
        default: return false;
    }
}

}  // namespace

// Leaves either an open connection with State::Ok, or a null db_ with the state and problem set.
// The order matters: size, open, integrity, header and table are looked at first, and only then
// does the set-up write.
PreferenceStore::PreferenceStore(const std::string& file) : file_(file) {
    const bool onDisk = file != ":memory:";
    std::error_code ec;
    // Only a file that is there can be damaged; anything else that fails is out of reach.
    const bool existed = onDisk && std::filesystem::is_regular_file(file, ec);
    // SQLite takes a file shorter than its first page for a new database and writes over it; ours
    // is never that short once created, so it is what is left of a store that was cut off.
    if (existed) {
        // The limit itself passes: 511 bytes are refused here, 512 go on to SQLite's own checks.
        // When the size cannot be read, the decision is left to the open below.
        auto size = std::filesystem::file_size(file, ec);
        if (!ec && size < kSmallestStore) {
            state_ = State::Damaged;
            problem_ = size == 0 ? "the file is empty" : "the file is " + std::to_string(size) + " bytes, shorter than a store's first page";
            return;
        }
    }
    std::set<std::string> companions;  ///< the companion files there before the store was opened
    for (const char* suffix : {"-wal", "-shm"})
        if (onDisk && std::filesystem::exists(file + suffix, ec)) companions.insert(suffix);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // SQLite normally gives a handle even when the open fails, so a null one means no memory
        // for it. The message is copied into Refuse's string argument before Refuse closes the
        // handle that owns it.
        Refuse(State::Failed, db_ ? sqlite3_errmsg(db_) : "out of memory");
        return;
    }
    // A statement that meets another connection's lock waits up to 2000 ms before it gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    // Checked before the set-up below writes anything, so a damaged file is kept as it was found, and
    // its WAL too: on closing the refused file SQLite would otherwise copy the WAL in and delete it.
    int keepWal = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto refuseFound = [&](int code, std::string problem) {
        // The errno is read while the arguments are evaluated, so before Refuse closes the
        // connection; the companions are removed after the close, once SQLite has let go of them.
        // SQLITE_NOTADB on a file that was there gives Damaged, SQLITE_BUSY gives Failed, and a
        // file that was not there always gives Failed.
        Refuse(existed && !OutOfReach(code, sqlite3_system_errno(db_)) ? State::Damaged : State::Failed, std::move(problem));
        // Companions that only this look created are no part of what was found.
        for (const char* suffix : {"-wal", "-shm"})
            if (!companions.count(suffix)) std::filesystem::remove(file + suffix, ec);
    };
    if (existed) {
        std::string found;
        if (int rc = CheckIntegrity(found); rc != SQLITE_OK) {
            refuseFound(rc, found);
            return;
        }
        // SQLite opens a file read-only that the player may write when its header asks for a newer
        // SQLite to write it: no save would ever be kept there.
        if (sqlite3_db_readonly(db_, "main") == 1 && ::access(file.c_str(), W_OK) == 0) {
            // SQLITE_CORRUPT is passed by choice, not reported by SQLite: it is outside the list
            // in OutOfReach, so the result is Damaged. The same holds for the table check below.
            refuseFound(SQLITE_CORRUPT, "SQLite will only read the file (its header is damaged)");
            return;
        }
        if (auto why = TableProblem()) {
            refuseFound(SQLITE_CORRUPT, *why);
            return;
        }
    }
    // The synchronous setting belongs to the connection and not to the file, so this runs on every
    // open. The table statement changes nothing when prefs is already there.
    for (const char* sql : {kSetupSql, kTableSql}) {
        char* err = nullptr;
        if (int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
            // The text belongs to SQLite and must be copied before it is freed; when there is
            // none, the result code's general description stands in.
            std::string why = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            int code = sqlite3_extended_errcode(db_);
            refuseFound(code ? code : rc, why);
            return;
        }
    }
    // The store is accepted, so both guards are lifted: the last connection to close copies the
    // WAL into the file and removes it again, as SQLite normally does.
    keepWal = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// First looks for the table by name, then tests its columns. Without prefs, no tables and 1 page
// pass as a store not yet set up, while no tables and 5 pages give "5 pages and no table".
std::optional<std::string> PreferenceStore::TableProblem() const {
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            tables.emplace_back(name ? name : "");
        }
    sqlite3_finalize(st);
    if (std::find(tables.begin(), tables.end(), "prefs") == tables.end()) {
        // A store cut off before its table was made holds nothing to lose; one that holds other
        // tables, or pages past its first, lost its table.
        std::int64_t pages = 0;
        if (sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            pages = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        if (tables.empty() && pages <= 1) return std::nullopt;
        std::string names;
        for (const auto& t : tables) names += (names.empty() ? "" : ", ") + t;
        return "the store has no table prefs (" + (names.empty() ? std::to_string(pages) + " pages and no table" : "tables: " + names) + ")";
    }
    // A table of that name with other columns would make every read and write fail quietly.
    st = nullptr;
    // Preparing is enough, as SQLite resolves the column names when it compiles the statement. No
    // row is read, so an empty table passes.
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs LIMIT 1", -1, &st, nullptr) != SQLITE_OK) {
        std::string why = std::string("the table prefs is not a key-value table: ") + sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return why;
    }
    sqlite3_finalize(st);
    return std::nullopt;
}

// sqlite3_close refuses while a statement is still unfinalized, so every method that prepares one
// has to finalize it before it returns.
PreferenceStore::~PreferenceStore() {
    if (db_) sqlite3_close(db_);
}

// The null db_ is what makes ok() false and what the read and write methods test. `problem` must
// own its text, since closing frees SQLite's message.
void PreferenceStore::Refuse(State state, std::string problem) {
    state_ = state;
    problem_ = std::move(problem);
    sqlite3_close(db_);
    db_ = nullptr;
}

// Keeps apart a check that could not finish (SQLite's own code, such as a lock) and one that
// finished and listed faults (SQLITE_CORRUPT). The constructor needs this to tell a store out of
// reach from a damaged one.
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
        // A sound database gives the single row "ok"; otherwise each row names a fault, and they
        // are joined with "; ".
        if (line == "ok") continue;
        if (!found.empty()) found += "; ";
        found += line;
    }
    int code = SQLITE_OK;
    if (rc != SQLITE_DONE) {
        code = sqlite3_extended_errcode(db_);
        if (found.empty()) found = sqlite3_errmsg(db_);
    } else if (!found.empty()) {
        code = SQLITE_CORRUPT;
    }
    sqlite3_finalize(st);
    // Keeps the text fit for a log line: 301 bytes become 297 and three dots, 300 in all.
    if (found.size() > 300) found = found.substr(0, 297) + "...";
    return code;
}

// Only SQLITE_OK gives none, so a closed store or a check stopped by a lock also returns a text.
std::optional<std::string> PreferenceStore::IntegrityProblem() const {
    std::string found;
    if (CheckIntegrity(found) == SQLITE_OK) return std::nullopt;
    return found;
}

// A missing key, a closed store and a failed query all give none, so callers fall back to their
// default in each case.
std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The byte count is asked for after the text, so it is the length of the text form just
        // fetched; a value with a zero byte inside is kept whole.
        out = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

// An empty list means no entries, but also a closed store or a query that could not be prepared.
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

// Copies the connection's current error into failure_, so it must run before another statement
// replaces that error. The fixed result lets callers write `return Failed();`.
bool PreferenceStore::Failed() const {
    failure_.code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    failure_.systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    failure_.message = db_ ? sqlite3_errmsg(db_) : "the store is not open";
    return false;
}

// A closed store, an in-memory one and a failed query of the file all count as not moved.
bool PreferenceStore::HasMoved() const {
    int moved = 0;
    return db_ && file_ != ":memory:" && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

bool PreferenceStore::Set(std::string_view key, std::string_view value) {
    if (!db_) return Failed();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &st, nullptr) != SQLITE_OK)
        return Failed();
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    // Outside a transaction SQLite commits within this step, so SQLITE_DONE means the write is
    // committed. Inside Apply it becomes final only with the COMMIT there.
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) Failed();
    sqlite3_finalize(st);
    return ok;
}

// Deleting a key that is not there succeeds too.
bool PreferenceStore::Delete(std::string_view key) {
    if (!db_) return Failed();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return Failed();
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) Failed();
    sqlite3_finalize(st);
    return ok;
}

bool PreferenceStore::DeleteAll() {
    if (!db_) return Failed();
    return Exec(db_, "DELETE FROM prefs") || Failed();
}

bool PreferenceStore::Apply(const std::vector<PreferenceChange>& changes) {
    // IMMEDIATE takes the write lock at the start, so another writer is met here, before any
    // change is made, and there is nothing to roll back.
    if (!db_ || !Exec(db_, "BEGIN IMMEDIATE")) return Failed();
    // Changes run in list order, so for a key named twice the later one stands: a=1, then a=2
    // leaves 2.
    for (const PreferenceChange& c : changes) {
        if (!(c.value ? Set(c.key, *c.value) : Delete(c.key))) {
            Failure why = failure_;
            Exec(db_, "ROLLBACK");
            failure_ = why;
            return false;
        }
    }
    if (Exec(db_, "COMMIT")) return true;
    // Noted before the ROLLBACK, which would replace the connection's error. The rollback is
    // needed because a COMMIT refused by a lock leaves the transaction open, and the next BEGIN
    // would fail inside it.
    Failed();
    Failure why = failure_;
    Exec(db_, "ROLLBACK");
    failure_ = why;
    return false;
}

// Makes the in-memory store on first use, so calls before Open or after Close work, but what they
// write is gone with that store.
PreferenceStore& PlayerPrefs::Store() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PreferenceStore>(":memory:");
    return *s;
}

// A null `store` after the first part is what leads into the repair, whether it was cut off
// earlier or the file is found damaged now. Every failing return comes before the swap, so the
// store in use until then stays in place; only lastRecovery_ has been cleared.
bool PlayerPrefs::Open(const std::string& file, const PreferenceRecovery::StepGate& gate) {
    lastRecovery_.reset();
    PreferenceRecovery::RemoveLeftovers(file);
    std::unique_ptr<PreferenceStore> store;
    std::string problem;
    if (auto kept = PreferenceRecovery::InterruptedRepair(file)) {
        // The last start was stopped while it repaired the store: that repair is done again.
        problem = "its repair was cut off; it is done again from " + *kept;
    } else {
        store = std::make_unique<PreferenceStore>(file);
        if (store->state() == PreferenceStore::State::Failed) {
            Log::Error("preference store cannot be opened: " + file + ": " + store->problem());
            return false;
        }
        if (store->state() == PreferenceStore::State::Damaged) {
            problem = store->problem();
            store.reset();
        }
    }
    if (!store) {
        auto report = PreferenceRecovery::Repair(file, problem, gate);
        if (!report) return false;
        // The repaired file goes through the same constructor checks as any existing one.
        store = std::make_unique<PreferenceStore>(file);
        if (!store->ok()) {
            Log::Error("preference store cannot be created anew: " + file + ": " + store->problem());
            return false;
        }
        std::string keys;
        for (const auto& k : report->carriedKeys) keys += (keys.empty() ? "" : ", ") + k;
        Log::Error("preference store " + file + " was damaged (" + report->problem + "); it is kept as " + report->keptAs +
                   " and a fresh store holds what could be read from it: " + (keys.empty() ? "nothing" : keys));
        lastRecovery_ = std::move(*report);
    }
    Slot() = std::move(store);
    file_ = file;
    writeProblem_.reset();
    // Must follow the assignment of file_, as NoteWritten skips the hook while that is empty.
    NoteWritten();
    return true;
}

void PlayerPrefs::NoteWritten() {
    if (writtenHook_ && !file_.empty()) writtenHook_();
}

// Leaves the hook and lastRecovery_ as they are; the next access starts a new, empty in-memory
// store.
void PlayerPrefs::Close() {
    Slot().reset();
    file_.clear();
    writeProblem_.reset();
}

std::string PlayerPrefs::Describe(WriteTrouble cause) {
    switch (cause) {
        case WriteTrouble::Folder: return "its folder is gone or cannot be written";
        case WriteTrouble::DiskFull: return "the disk is full";
        case WriteTrouble::ReadOnlyFile: return "the file is read-only";
        case WriteTrouble::Other: break;
    }
    return "the file cannot be written";
}

// The order decides the answer. A full disk is taken from the error codes first, and the folder is
// tested before the file, because in a missing folder the file test fails as well and would blame
// a read-only file.
WriteTrouble PlayerPrefs::Classify(const PreferenceStore& store) {
    const auto& f = store.lastFailure();
    if ((f.code & 0xff) == SQLITE_FULL || f.systemErrno == ENOSPC || f.systemErrno == EDQUOT) return WriteTrouble::DiskFull;
    // Looked at in the file system: SQLite's codes say little about which of the two refuses.
    std::filesystem::path folder = std::filesystem::path(store.file()).parent_path();
    // A bare name such as "prefs.db" has no parent path; it lies in the working directory.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (store.HasMoved() || !std::filesystem::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) return WriteTrouble::Folder;
    if (::access(store.file().c_str(), W_OK) != 0 || (f.code & 0xff) == SQLITE_READONLY) return WriteTrouble::ReadOnlyFile;
    return WriteTrouble::Other;
}

// The old connection stays in the slot until the new one is ready, so its entries can still be
// read and any failure leaves it in use.
bool PlayerPrefs::Reconnect() {
    if (file_.empty()) return false;
    auto fresh = std::make_unique<PreferenceStore>(file_);
    if (!fresh->ok()) return false;
    // A file deleted under the game is written anew with everything the old connection still holds.
    if (Store().HasMoved() && fresh->Entries().empty()) {
        std::vector<PreferenceChange> carried;
        for (auto& [key, value] : Store().Entries()) carried.push_back({key, std::move(value)});
        if (!fresh->Apply(carried)) return false;
        Log::Warning("preference store " + file_ + " was deleted or moved while the game ran; it is written anew");
    }
    Slot() = std::move(fresh);
    return true;
}

// Runs `write` at most twice, so it must be repeatable after a failure; Apply is, because a failed
// batch is rolled back whole. The in-memory store gets no second try, as Reconnect needs a file.
bool PlayerPrefs::Write(const std::function<bool(PreferenceStore&)>& write) {
    // A file deleted or moved under the game takes every write nowhere: a connection to the file
    // that is there now, or the write counts as failed.
    if (Store().HasMoved()) Reconnect();
    // HasMoved is asked again because the Reconnect above may have failed; writing then would
    // report success for data that no file at the path receives.
    bool ok = !Store().HasMoved() && write(Store());
    if (!ok && Reconnect()) ok = write(Store());
    if (ok) {
        if (writeProblem_) Log::Warning("preference store " + file_ + ": writes work again; progress is saved");
        writeProblem_.reset();
        NoteWritten();
        return true;
    }
    WriteProblem problem;
    problem.cause = Classify(Store());
    problem.detail = Store().HasMoved() ? "the file was deleted or moved" : Store().lastFailure().message;
    // Compared with the previous problem before that is replaced: failures by folder, folder, full
    // disk log the first and the third. The stored detail is renewed each time, even when nothing
    // is logged.
    if (!writeProblem_ || writeProblem_->cause != problem.cause)
        Log::Error("preference store " + file_ + " cannot be written (" + Describe(problem.cause) + ": " + problem.detail +
                   "); progress is not saved until this is fixed, and every save tries again");
    writeProblem_ = std::move(problem);
    return false;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Get(key).has_value(); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Store().Get(key);
    // A key stored with an empty text gives that empty text, not the default.
    return v ? *v : std::string(defaultValue);
}

// The result of Write is dropped; a caller learns of a failure from writeProblem().
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write([&](PreferenceStore& s) { return s.Set(key, value); });
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto v = Store().Get(key);
    if (!v) return defaultValue;
    int out = defaultValue;
    // Reads the leading number and ignores what follows: "12abc" gives 12 and "1.5" gives 1.
    // "abc", " 5" with its space, and "99999999999", which does not fit an int, give the default.
    auto res = std::from_chars(v->data(), v->data() + v->size(), out);
    return res.ec == std::errc() ? out : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto v = Store().Get(key);
    if (!v || v->empty()) return defaultValue;
    char* end = nullptr;
    float out = std::strtof(v->c_str(), &end);
    // An unmoved `end` means no number was read: "abc" gives the default, while "0.25x" gives
    // 0.25.
    return end == v->c_str() ? defaultValue : out;
}

std::string PlayerPrefs::FloatText(float value) {
    char buf[64];
    // Nine significant digits are enough to read back the same float: 0.1f is stored as
    // "0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    return buf;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, FloatText(value)); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Write([&](PreferenceStore& s) { return s.Delete(key); });
}

void PlayerPrefs::DeleteAll() {
    Write([](PreferenceStore& s) { return s.DeleteAll(); });
}

bool PlayerPrefs::Apply(const std::vector<PreferenceChange>& changes) {
    return Write([&](PreferenceStore& s) { return s.Apply(changes); });
}

}  // namespace engine
