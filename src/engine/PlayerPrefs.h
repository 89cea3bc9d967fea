// The key-value preference store: string values in one SQLite table, every write committed at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class PreferenceStore;

/// Process-wide preference store, as the game reads it. Open() chooses the file; before that an
/// in-memory store is used (nothing persists).
class PlayerPrefs {
public:
    /// Opens (creating if needed) the store file; false with a logged error when it cannot be opened.
    static bool Open(const std::string& file);
    static void Close();

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes are committed as they happen; kept for callers that ask for a save.
    static void Save() {}

private:
    static PreferenceStore& Store();
};

/// One SQLite-backed store (a table of key and text value).
class PreferenceStore {
public:
    /// ":memory:" gives a store that lives with the process only.
    explicit PreferenceStore(const std::string& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    std::optional<std::string> Get(std::string_view key) const;
    bool Set(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();

private:
    ::sqlite3* db_ = nullptr;
};

}  // namespace engine
