// The data manager: reads the design tables and the language texts into GameDataUtils during loading,
// and keeps the player's progress and boosts in the preference store. A component of the native-bridge
// object; everything it fills lives in the static holder, so any instance sees the same state.
#pragma once

#include "engine/Component.h"
#include "state/GameCityData.h"
#include "state/SharedList.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Device languages, numbered as the engine numbers them (the settings panel passes these numbers).
enum class SystemLanguage : int {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20,
    Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27,
    Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33,
    Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39,
    ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

class DBManager : public engine::Component {
    ENGINE_COMPONENT("DBManager")

public:
    // ---- Loading steps, in the loading scene's order. false: the loading stopped at this step. ----

    /// Language, language texts, money units, analytics definitions. Starts a fresh loading run
    /// (clears an earlier run's error).
    bool StartLoading();
    /// Bottom-bar costs and city names, plane prices, base profits, level-up rows, flight lines,
    /// unlock levels, profit multipliers.
    bool StartLoading_Cut1();
    /// Line openings, tower positions, monster routes, investment steps, then the player state and boosts.
    bool StartLoading_Cut2();

    /// The first error of the current loading run ("" while nothing broke): table, row index, column.
    const std::string& loadError() const { return loadError_; }
    /// The error of the most recent failure of any DBManager ("" before any).
    static const std::string& LastLoadError();

    // ---- Table loaders. Each builds its table aside and installs it only when every row read well;
    // false (with the error logged and kept) leaves the previous table as it was. ----

    /// The text resource at Path parsed as a JSON array; none when it is absent, has no text, does not
    /// parse or is not an array (`error` then says which).
    static std::optional<nlohmann::json> DeserializeObjectJsonArray(std::string_view Path, std::string* error = nullptr);
    /// The same for a JSON object.
    static std::optional<nlohmann::json> DeserializeObjectJsonObject(std::string_view Path, std::string* error = nullptr);

    bool LoadBigIntIndex();                 ///< appends to companyUnitLst
    bool loadStatisticsData();              ///< adds to StatisticsDatas; a repeated key keeps the first row
    bool LoadBottomButtonJson();            ///< bottom-bar costs and _cityNameDataList
    bool LoadContentAirlineJson();          ///< plane prices
    bool LoadContentPlaneItemProfitJson();  ///< base profits
    bool LoadTopUserLevelUpJson();          ///< level-up rows
    bool RequirePanelItemFlyTrail();        ///< flight lines of every city
    bool LoadMapAndStationCostData();       ///< unlock levels
    bool LoadProfitMultiData();             ///< profit multipliers
    bool LoadDeblockPlaneTrailData();       ///< line openings per Airline level
    bool LoadStationPositionData();         ///< tower positions
    bool RequireMonsterItemFlyTrail();      ///< monster routes of every city
    bool LoadInvestTimeEarnData();          ///< investment steps

    // ---- Languages ----

    /// The stored "mLanguage", or Chinese on a first start (whatever the device's language).
    void ChooseLanguageFirst();
    void ChooseLanguageFirst(SystemLanguage _lang);
    /// Whether `code` is one of the nine language codes the game has texts for.
    static bool IsLanguageCode(std::string_view code);
    static constexpr const char* kLanguageCodeList = "EN, CN, FR, DE, JP, KR, NED, AR, RU";
    /// Language code of a device language ("CN", "FR", ...; "EN" for every language without its own).
    static std::string LanguageCode(SystemLanguage _lang);
    /// Loads the texts of CurrentLanguage from "Configs/Language" and stores the code under "mLanguage".
    bool LoadlanguageInfor();
    /// Text key -> text in CurrentLanguage from the rows of the language table; a repeated key is
    /// logged and keeps its first row. Null (with `error` set) when a row is broken.
    static SharedDict<std::string, std::string> Loadinfor(const nlohmann::json& jarr, std::string* error = nullptr);

    // ---- Player state ----

    /// Reads "UserData", or sets up a new game. A damaged document is kept aside under
    /// "UserData_broken_<n>" first; what could be read is kept, the rest takes its defaults, and
    /// cities the document lacks get new-game records.
    void LoadUserData();
    /// Reads "BuffData" (the three boosts' time left).
    void LoadBuffData();
    /// Reads "PlayerStats" (the lifetime statistics) after LoadUserData. A game saved before there were
    /// statistics starts them from its progress; a damaged document is kept aside like the others.
    void LoadPlayerStats();
    /// The store key of the statistics document.
    static constexpr const char* kPlayerStatsKey = "PlayerStats";
    /// UpdateMineData, then what SaveUserData, SaveBuffData and SavePlayerStats write, in one
    /// transaction. Cheap enough to call every few seconds. Does nothing before the player state was
    /// loaded, so a stopped loading never overwrites a save.
    void SaveData();
    void SaveUserData();
    void SaveBuffData();
    void SavePlayerStats();
    /// Copies the working copy of the current city back into the city list.
    void UpdateMineData();
    /// The investment reset's progress reset: money 0, level 1, experience 0, new-game cities.
    void ClearPlayerDataByReset();
    /// The document stored under `keyword` as a JSON object; none when the key holds nothing, the
    /// empty text, or no JSON object.
    static std::optional<nlohmann::json> isOldUserJobj(std::string_view keyword);

    /// What keeps `doc` from loading whole as a player document (a member of the wrong kind, a city
    /// list that is missing or empty); empty when it loads as it stands. Leaves the state as it was.
    static std::vector<std::string> UserDataProblems(const nlohmann::json& doc);
    /// The same for a boost document.
    static std::vector<std::string> BuffDataProblems(const nlohmann::json& doc);
    /// The same for a statistics document.
    static std::vector<std::string> PlayerStatsProblems(const nlohmann::json& doc);
    /// Whether a damaged document was found (and kept aside) since the last LoadUserData, which
    /// LoadBuffData follows.
    static inline bool damageFoundOnLoad = false;

    /// JSON texts of the two documents from the current state (what SaveUserData/SaveBuffData store).
    static std::string BuildUserDataText();
    static std::string BuildBuffDataText();
    static std::string BuildPlayerStatsText();
    /// The new-game record of the city at position `index`: open only for index 0, levels 1, tower 0
    /// built with one plane of type 0.
    static GameCityData NewGameCityData(const std::string& cityName, int index);
    /// Stores `text` under "<key>_broken_<n>" (the first free n, or the n already holding the same
    /// text) and returns that key.
    static std::string KeepAside(std::string_view key, const std::string& text);

    /// Analytics client A's level-start report, set by the platform layer; a new game reports "Level-1".
    static inline std::function<void(const std::string& levelName)> levelStartReport;

    /// Saves the progress when the application quits (the game object then saves the leave time).
    void OnApplicationQuit() override { SaveData(); }

private:
    /// Logs `text` at error level, keeps it as this run's first error and as the last error; false.
    bool Fail(const std::string& text);
    /// false (without running) when an earlier step of this run stopped.
    bool StepAllowed(const char* stepName);

    std::string loadError_;
};
