// Language choice and texts: first start in Chinese, the stored "mLanguage", switching, the code table,
// repeated keys and codes without a column.
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/render/FontLibrary.h"
#include "state/GameDataUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drives DBManager's two-step language change against the small table in the db fixture folder.
// ChooseLanguageFirst settles GameDataUtils::CurrentLanguage; LoadlanguageInfor then reads the
// texts for that code, puts a new dictionary in place and stores the code in PlayerPrefs. Some
// tests set CurrentLanguage themselves to skip the choice. The steps meet in static state, so the
// game data, the preferences and the resource root are reset around each test.
class DBManagerLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataUtils::ResetToInitialValues();
        // Leaves no stored "mLanguage", which is what makes a test begin as a first start.
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetRoot(std::filesystem::path(AIRPORT_TEST_FIXTURES) / "db");
    }
    void TearDown() override {
        // The root is shared by the whole process, so it goes back to the game's own data for
        // whatever test runs next.
        engine::Resources::SetRoot(AIRPORT_SOURCE_DATA_DIR);
        engine::PlayerPrefs::DeleteAll();
        GameDataUtils::ResetToInitialValues();
    }

    // Reads the dictionary directly: at() throws on a missing key, where GetUnitLanguageStr would
    // hide the gap by returning the key.
    static std::string Text(const char* key) { return GameDataUtils::_languageInfor.UnitStr->at(key); }

    DBManager db_;
};

TEST_F(DBManagerLanguageTest, FirstStartIsChineseWhateverTheDevice) {
    // A device set to English changes nothing: only the stored choice counts.
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("mLanguage"));
    db_.ChooseLanguageFirst();
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "CN");
    ASSERT_TRUE(db_.LoadlanguageInfor());
    // The choice alone stores nothing; the code reaches PlayerPrefs with a load that succeeds.
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "CN");
    EXPECT_EQ(Text("Setting"), "设置");
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("Close"), "关闭");
}

TEST_F(DBManagerLanguageTest, EmptyStoredLanguageCountsAsAFirstStart) {
    // The key exists here, so asking only whether it is present would take "" for a language.
    engine::PlayerPrefs::SetString("mLanguage", "");
    db_.ChooseLanguageFirst();
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "CN");
}

TEST_F(DBManagerLanguageTest, StoredLanguageIsUsedAndKept) {
    engine::PlayerPrefs::SetString("mLanguage", "FR");
    // StartLoading covers both the choice and the load, so no separate call to ChooseLanguageFirst
    // is needed.
    ASSERT_TRUE(db_.StartLoading()) << db_.loadError();
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "FR");
    EXPECT_EQ(Text("Setting"), "Réglages");
    // An absent text stays empty; it does not fall back to English or Chinese.
    EXPECT_EQ(Text("Watch Ads"), "");  // the row has no French text
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "FR");
}

TEST_F(DBManagerLanguageTest, SwitchingLoadsTheNewTextsAndStoresTheCode) {
    db_.ChooseLanguageFirst();
    ASSERT_TRUE(db_.LoadlanguageInfor());
    // Keeps the old dictionary alive across the switch, to show that a load replaces it and does
    // not refill it. Code that still holds the old pointer keeps consistent texts.
    auto before = GameDataUtils::_languageInfor.UnitStr;
    // A language passed in overrides the stored "CN".
    db_.ChooseLanguageFirst(SystemLanguage::German);
    ASSERT_TRUE(db_.LoadlanguageInfor());
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "DE");
    EXPECT_EQ(Text("Close"), "Schließen");
    EXPECT_EQ(before->at("Close"), "关闭");  // a new dictionary, the old one untouched
    // The settings panel's first entry is English (engine number 10).
    db_.ChooseLanguageFirst(static_cast<SystemLanguage>(10));
    ASSERT_TRUE(db_.LoadlanguageInfor());
    EXPECT_EQ(Text("Setting"), "Setting");
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "EN");
}

TEST_F(DBManagerLanguageTest, LanguageCodes) {
    struct Case { SystemLanguage lang; const char* code; };
    // All three kinds of Chinese share one code, and languages without a code of their own, such
    // as Spanish or Unknown, become "EN".
    const Case cases[] = {
        {SystemLanguage::Arabic, "AR"},         {SystemLanguage::Chinese, "CN"},
        {SystemLanguage::ChineseSimplified, "CN"}, {SystemLanguage::ChineseTraditional, "CN"},
        {SystemLanguage::Dutch, "NED"},         {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},         {SystemLanguage::Japanese, "JP"},
        {SystemLanguage::Korean, "KR"},         {SystemLanguage::Russian, "RU"},
        {SystemLanguage::English, "EN"},        {SystemLanguage::Spanish, "EN"},
        {SystemLanguage::Unknown, "EN"},        {SystemLanguage::Afrikaans, "EN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DBManager::LanguageCode(c.lang), c.code) << static_cast<int>(c.lang);
        // One object can choose again and again: each call overwrites CurrentLanguage, and no load
        // is needed in between.
        db_.ChooseLanguageFirst(c.lang);
        EXPECT_EQ(GameDataUtils::CurrentLanguage, c.code);
    }
    // The engine's numbering, as the settings panel passes it.
    EXPECT_EQ(DBManager::LanguageCode(static_cast<SystemLanguage>(41)), "CN");
    // The enum has to keep these numbers, because a plain integer is cast to it.
    EXPECT_EQ(DBManager::LanguageCode(static_cast<SystemLanguage>(9)), "NED");
    EXPECT_EQ(DBManager::LanguageCode(static_cast<SystemLanguage>(1)), "AR");
}

TEST_F(DBManagerLanguageTest, RepeatedKeyIsLoggedAndKeepsTheFirstRow) {
    GameDataUtils::CurrentLanguage = "EN";
    engine::LogCapture capture;
    // A repeated key is reported but does not fail the load.
    ASSERT_TRUE(db_.LoadlanguageInfor());
    EXPECT_EQ(Text("Close"), "Close");
    auto entries = capture.Entries();
    // Stops on any other count, since entries[0] is read next.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(entries[0].text, "数据表存在相同ID ------- Close");
}

TEST_F(DBManagerLanguageTest, TextsThatAreNotJsonTextsOrAbsentShowEmpty) {
    engine::PlayerPrefs::SetString("mLanguage", "RU");  // a language this table has no column for
    db_.ChooseLanguageFirst();
    ASSERT_TRUE(db_.LoadlanguageInfor());
    // Rows without the language's column are still kept, so the keys exist with empty texts.
    EXPECT_EQ(GameDataUtils::_languageInfor.UnitStr->size(), 4u);
    for (const auto& [key, text] : *GameDataUtils::_languageInfor.UnitStr) EXPECT_EQ(text, "") << key;
    // RU is one of the game's codes even though this table lacks it, so it is stored and not
    // replaced by CN.
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "RU");
    // A row without this language's cell reads as nothing (a cell that is no text stops the loading).
    GameDataUtils::CurrentLanguage = "EN";
    ASSERT_TRUE(db_.LoadlanguageInfor());
    EXPECT_EQ(Text("Numbered"), "");
}

TEST_F(DBManagerLanguageTest, MissingKeyShowsTheKey) {
    GameDataUtils::CurrentLanguage = "EN";
    ASSERT_TRUE(db_.LoadlanguageInfor());
    // Starts after the load, so the repeated-key error of this table is not captured.
    engine::LogCapture capture;
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("Offline Earning"), "Offline Earning");
    EXPECT_TRUE(capture.Contains("key 没有找到  ------------------------- Offline Earning"));
}

TEST_F(DBManagerLanguageTest, AFailedLoadKeepsTheOldTextsAndTheStoredChoice) {
    db_.ChooseLanguageFirst();
    ASSERT_TRUE(db_.LoadlanguageInfor());
    // Held to compare the pointer itself after the failure, not merely the texts.
    auto texts = GameDataUtils::_languageInfor.UnitStr;
    engine::Resources::SetRoot(std::filesystem::path(AIRPORT_TEST_FIXTURES) / "db-none");
    db_.ChooseLanguageFirst(SystemLanguage::French);
    EXPECT_FALSE(db_.LoadlanguageInfor());
    EXPECT_EQ(db_.loadError(), "table Configs/Language is missing");
    EXPECT_EQ(GameDataUtils::_languageInfor.UnitStr, texts);
    // Still the code of the last load that worked, although French was chosen since.
    EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "CN");
}

TEST_F(DBManagerLanguageTest, LoadinforBuildsFromRowsInTheCurrentLanguage) {
    GameDataUtils::CurrentLanguage = "JP";
    auto rows = nlohmann::json::parse(R"([{"ID":"a","JP":"エー","EN":"A"},{"ID":"b","EN":"B"}])");
    // Works on rows handed to it, without reading a file.
    auto dict = DBManager::Loadinfor(rows);
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at("a"), "エー");
    // Row "b" has an English text but no Japanese one; the result is empty, not "B".
    EXPECT_EQ(dict->at("b"), "");
    std::string error;
    // An ID has to be a text. The number 3 gives no dictionary and an error that names the column.
    EXPECT_FALSE(DBManager::Loadinfor(nlohmann::json::parse(R"([{"ID":3}])"), &error));
    EXPECT_NE(error.find("column \"ID\""), std::string::npos) << error;
    // The rows must be an array; an object gives no dictionary either.
    EXPECT_FALSE(DBManager::Loadinfor(nlohmann::json::object(), &error));
}

TEST_F(DBManagerLanguageTest, LoadedLanguagePicksTheGlyphFormsOfItsScript) {
    auto& fonts = engine::FontLibrary::Get();
    // Chinese, Japanese and Korean fonts draw shared characters differently. French has no forms
    // of its own here and gets the Chinese ones.
    const struct { SystemLanguage lang; engine::FontFace face; } cases[] = {
        {SystemLanguage::Japanese, engine::FontFace::Japanese},
        {SystemLanguage::Korean, engine::FontFace::Korean},
        {SystemLanguage::Chinese, engine::FontFace::Chinese},
        {SystemLanguage::French, engine::FontFace::Chinese},
    };
    for (const auto& c : cases) {
        db_.ChooseLanguageFirst(c.lang);
        ASSERT_TRUE(db_.LoadlanguageInfor());
        EXPECT_EQ(fonts.CjkFaceFor("最大"), c.face) << GameDataUtils::CurrentLanguage;
    }
    // The font library is shared and TearDown does not touch it, so the hint is cleared here.
    fonts.SetLanguageHint("");
}

}  // namespace

// A stored code that is none of the game's languages would blank every text: it starts as a first
// start does, in Chinese, and says so.
TEST_F(DBManagerLanguageTest, AStoredCodeThatIsNoLanguageFallsBackToChinese) {
    // Codes are matched exactly: lower case and a trailing space both count as unknown.
    for (const char* code : {"XX", "en", "CN ", "fr"}) {
        engine::PlayerPrefs::SetString("mLanguage", code);
        engine::LogCapture capture;
        db_.ChooseLanguageFirst();
        EXPECT_EQ(GameDataUtils::CurrentLanguage, "CN") << code;
        EXPECT_TRUE(capture.Contains("is not one of EN, CN, FR, DE, JP, KR, NED, AR, RU; CN is used instead")) << code;
        ASSERT_TRUE(db_.LoadlanguageInfor());
        // The load overwrites the bad code, so the next start finds a valid one.
        EXPECT_EQ(engine::PlayerPrefs::GetString("mLanguage"), "CN");
    }
}
