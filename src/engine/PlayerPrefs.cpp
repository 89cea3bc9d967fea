// SQLite preference store. Keys and values are always bound as parameters, never spliced into SQL.
#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore::PreferenceStore(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        Log::Error("preference store cannot be opened: " + file + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    char* err = nullptr;
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error("preference store cannot be prepared: " + file + ": " + (err ? err : "?"));
        sqlite3_free(err);
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

PreferenceStore::~PreferenceStore() {
    if (db_) sqlite3_close(db_);
}

std::optional<std::string> PreferenceStore::Get(std::string_view key) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> out;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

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
    return sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
}

PreferenceStore& PlayerPrefs::Store() {
    auto& s = Slot();
    if (!s) s = std::make_unique<PreferenceStore>(":memory:");
    return *s;
}

bool PlayerPrefs::Open(const std::string& file) {
    auto store = std::make_unique<PreferenceStore>(file);
    if (!store->ok()) return false;
    Slot() = std::move(store);
    return true;
}

void PlayerPrefs::Close() { Slot().reset(); }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().Get(key).has_value(); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto v = Store().Get(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().Set(key, value); }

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
    return end == v->c_str() ? defaultValue : out;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    Store().Set(key, buf);
}

void PlayerPrefs::DeleteKey(std::string_view key) { Store().Delete(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
