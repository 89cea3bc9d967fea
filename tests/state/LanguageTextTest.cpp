// Text lookup in the current language, with the key shown when a text is missing.
#include "state/GameDataUtils.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kMissing = "key 没有找到  ------------------------- ";

class LanguageTextTest : public ::testing::Test {
protected:
    void SetUp() override { GameDataUtils::ResetToInitialValues(); }
    void TearDown() override { GameDataUtils::ResetToInitialValues(); }

    static void UseTexts(std::initializer_list<std::pair<const std::string, std::string>> texts) {
        GameDataUtils::_languageInfor.UnitStr = std::make_shared<std::map<std::string, std::string, std::less<>>>(texts);
    }
};

TEST_F(LanguageTextTest, FoundKeysGiveTheirTextWithoutLogging) {
    UseTexts({{"LEVEL", "NIVEAU"}, {"Empty", ""}});
    engine::LogCapture capture;
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("LEVEL"), "NIVEAU");
    // A row without text in this language holds the empty string: that is a found text, not a miss.
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("Empty"), "");
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(LanguageTextTest, MissingKeyLogsAndShowsTheKey) {
    UseTexts({{"LEVEL", "NIVEAU"}});
    engine::LogCapture capture;
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("Offline Earning"), "Offline Earning");
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("level"), "level");  // keys are case-sensitive
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
    EXPECT_EQ(entries[0].text, std::string(kMissing) + "Offline Earning");
    EXPECT_EQ(entries[1].text, std::string(kMissing) + "level");
}

TEST_F(LanguageTextTest, NoTextsLoadedYetBehavesAsMissing) {
    ASSERT_EQ(GameDataUtils::_languageInfor.UnitStr, nullptr);
    engine::LogCapture capture;
    EXPECT_EQ(GameDataUtils::GetUnitLanguageStr("LEVEL"), "LEVEL");
    EXPECT_EQ(capture.Count(std::string(kMissing) + "LEVEL"), 1);
}

}  // namespace
