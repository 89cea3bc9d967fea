// A data folder with a minute of headless play in it, made once per test program, and readers of
// what the game keeps there.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "support/GameProcess.h"
#include "support/RunCommand.h"

namespace apptest {

namespace fs = std::filesystem;

inline std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

/// Every key and value of the store in `folder` (read through the game's own store class).
inline std::map<std::string, std::string> StoreEntries(const fs::path& folder) {
    engine::PreferenceStore store((folder / "prefs.sqlite3").string());
    auto entries = store.Entries();
    return {entries.begin(), entries.end()};
}

inline std::string StoreValue(const fs::path& folder, const std::string& key) {
    auto entries = StoreEntries(folder);
    auto it = entries.find(key);
    return it == entries.end() ? std::string() : it->second;
}

/// The lifetime earnings of the saved game in `folder`, -1 when there is none.
inline long long SavedLifetimeEarnings(const fs::path& folder) {
    auto doc = nlohmann::json::parse(StoreValue(folder, "UserData"), nullptr, false);
    if (!doc.is_object() || !doc.contains("timeLifeEarnMoney") || !doc["timeLifeEarnMoney"].is_string()) return -1;
    return std::stoll(doc["timeLifeEarnMoney"].get<std::string>());
}

/// A folder played for 4000 frames (its game has earned money); made on first use.
inline const fs::path& PlayedFolder() {
    static fs::path folder = [] {
        fs::path d = testsupport::FreshFolder("airport-played") / "data";
        auto r = testsupport::RunAirport("--headless --frames 4000 --seed 5 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        return d;
    }();
    return folder;
}

/// A copy of the played folder (without its log) in a new folder.
inline fs::path CopyOfPlayedFolder() {
    fs::path d = testsupport::FreshFolder("airport-copy") / "data";
    fs::create_directories(d);
    fs::copy_file(PlayedFolder() / "prefs.sqlite3", d / "prefs.sqlite3");
    return d;
}

}  // namespace apptest
