// The key-value preference store: string values in one SQLite table, every write committed at once.
#pragma once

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
    /// A damaged file is moved aside whole and what could still be read from it is carried into a
    /// fresh store (see lastRecovery()).
    static bool Open(const std::string& file);
    static void Close();
    /// What the last Open() had to repair; none when the file opened cleanly.
    static const std::optional<PreferenceRecoveryReport>& lastRecovery() { return lastRecovery_; }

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

private:
    static PreferenceStore& Store();
    static inline std::optional<PreferenceRecoveryReport> lastRecovery_;
};

/// One SQLite-backed store (a table of key and text value).
class PreferenceStore {
public:
    enum class State {
        Ok,       ///< open and usable
        Damaged,  ///< the file is no sound store of ours (not a database, corrupt, foreign table)
        Failed,   ///< the file cannot be opened at all (folder missing, no permission)
    };

    /// ":memory:" gives a store that lives with the process only. An existing file is checked
    /// (integrity, table) before anything is written to it.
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

private:
    void Refuse(State state, std::string problem);
    /// SQLITE_OK when the integrity check passes; else an error code, with what was found.
    int CheckIntegrity(std::string& found) const;
    ::sqlite3* db_ = nullptr;
    State state_ = State::Ok;
    std::string problem_;
};

}  // namespace engine
