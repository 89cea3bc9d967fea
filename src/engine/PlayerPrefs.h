// The key-value preference store: string values in one SQLite table, every write committed at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/PreferenceRecovery.h"

struct sqlite3;

namespace engine {

class PreferenceStore;

/// Why writes to the store fail.
enum class WriteTrouble {
    Folder,        ///< the store's folder is gone or cannot be written
    DiskFull,      ///< no room left on the disk
    ReadOnlyFile,  ///< the store file cannot be written
    Other,         ///< anything else (SQLite's message says what)
};

struct WriteProblem {
    WriteTrouble cause = WriteTrouble::Other;
    std::string detail;  ///< what SQLite or the file system said
};

/// One write of a batch: a value to store, or none to delete the key.
struct PreferenceChange {
    std::string key;
    std::optional<std::string> value;
};

/// Process-wide preference store, as the game reads it. Open() chooses the file; before that an
/// in-memory store is used (nothing persists).
class PlayerPrefs {
public:
    /// Opens (creating if needed) the store file; false with a logged error when it cannot be opened.
    /// A damaged file is kept aside whole and what could still be read from it is carried into a
    /// fresh store that takes its place (see lastRecovery(); `gate` can stop that repair, for tests).
    static bool Open(const std::string& file, const PreferenceRecovery::StepGate& gate = {});
    static void Close();
    /// What the last Open() had to repair; none when the file opened cleanly.
    static const std::optional<PreferenceRecoveryReport>& lastRecovery() { return lastRecovery_; }
    /// Why the last write failed; none while writes work. Each write that fails first tries a new
    /// connection to the file (a file made writable again, a folder given back), and the log says
    /// once per cause that writes fail, and once that they work again.
    static const std::optional<WriteProblem>& writeProblem() { return writeProblem_; }
    static std::string Describe(WriteTrouble cause);

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes every change or none of them (one transaction).
    static bool Apply(const std::vector<PreferenceChange>& changes);
    /// The float as SetFloat stores it.
    static std::string FloatText(float value);
    /// Writes are committed as they happen; kept for callers that ask for a save.
    static void Save() {}
    /// Runs after every change that reached the store's file (each write that worked, and an open,
    /// which may have repaired the file): a host whose files live in memory copies them to lasting
    /// storage there (the browser's). None by default; an empty function removes it.
    static void SetWrittenHook(std::function<void()> hook) { writtenHook_ = std::move(hook); }

private:
    static PreferenceStore& Store();
    /// Runs a write on the store, with one retry on a new connection, and notes how it went.
    static bool Write(const std::function<bool(PreferenceStore&)>& write);
    /// A new connection to the open file in place of the current one; false when none can be made.
    static bool Reconnect();
    static WriteTrouble Classify(const PreferenceStore& store);
    static inline std::optional<PreferenceRecoveryReport> lastRecovery_;
    static inline std::optional<WriteProblem> writeProblem_;
    static inline std::string file_;  ///< the open file; empty for the in-memory store
    static inline std::function<void()> writtenHook_;
    static void NoteWritten();
};

/// One SQLite-backed store (a table of key and text value).
class PreferenceStore {
public:
    enum class State {
        Ok,       ///< open and usable
        Damaged,  ///< the file is no sound store of ours (not a database, corrupt, foreign table)
        Failed,   ///< the file cannot be opened at all (folder missing, no permission)
    };

    /// The smallest file a store of ours can be: one page of SQLite's smallest size.
    static constexpr std::uintmax_t kSmallestStore = 512;
    /// The table of the store, made by every open (and by a repair).
    static constexpr const char* kTableSql = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

    /// ":memory:" gives a store that lives with the process only. An existing file is checked
    /// (integrity, header, table) before anything is written to it; it is Damaged when any of that
    /// fails for another reason than a lock or a permission.
    explicit PreferenceStore(const std::string& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    State state() const { return state_; }
    /// Why the store is Damaged or Failed.
    const std::string& problem() const { return problem_; }

    std::optional<std::string> Get(std::string_view key) const;
    bool Set(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();
    bool Apply(const std::vector<PreferenceChange>& changes);
    /// Every key and value, in key order.
    std::vector<std::pair<std::string, std::string>> Entries() const;
    /// none when SQLite's integrity check passes, else what it found.
    std::optional<std::string> IntegrityProblem() const;
    /// The file was deleted or renamed since it was opened (writes would go nowhere).
    bool HasMoved() const;

    /// The last failed write: SQLite's extended code, the system's errno and the message.
    struct Failure {
        int code = 0;
        int systemErrno = 0;
        std::string message;
    };
    const Failure& lastFailure() const { return failure_; }
    const std::string& file() const { return file_; }

private:
#ifdef __EMSCRIPTEN__
    // The browser's file system has no memory shared between connections for the log's index: a
    // rollback journal there (a write never spans two frames, so a copy to storage never holds one).
    static constexpr const char* kSetupSql = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;";
#else
    static constexpr const char* kSetupSql = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
#endif
    void Refuse(State state, std::string problem);
    /// What is wrong with the tables of an existing store; none when it has our table.
    std::optional<std::string> TableProblem() const;
    /// SQLITE_OK when the integrity check passes; else an error code, with what was found.
    int CheckIntegrity(std::string& found) const;
    /// Notes why the write just tried failed; false.
    bool Failed() const;
    ::sqlite3* db_ = nullptr;
    std::string file_;
    mutable Failure failure_;
    State state_ = State::Ok;
    std::string problem_;
};

}  // namespace engine
