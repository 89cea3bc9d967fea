// The fixed-point products, the ratio and the two money texts of the state holder.
#include "state/GameDataUtils.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kOutOfRange = ">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!";

class MoneyFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataUtils::ResetToInitialValues();
        UseUnits({"K", "M", "B", "T", "aa", "bb", "cc", "dd"});
    }
    void TearDown() override { GameDataUtils::ResetToInitialValues(); }

    static void UseUnits(std::vector<std::string> units) {
        GameDataUtils::companyUnitLst = MakeSharedList(std::move(units));
    }
    static BigInteger N(const char* digits) { return BigInteger::Parse(digits); }
};

TEST_F(MoneyFormatTest, ShortFormResultsTable) {
    struct Case { const char* amount; const char* plain; const char* oneDigit; };
    const Case cases[] = {
        {"0", "0", "0"},
        {"7", "0K", "0K"},
        {"999", "0K", "0K"},
        {"1000", "1K", "1K"},
        {"1234", "1K", "1K"},
        {"123456", "123K", "123K"},
        {"1000000", "1M", "1M"},
        {"1200000", "1.2M", "1.2M"},
        {"1234567", "1.234M", "1.2M"},
        {"999999999", "999.999M", "999.9M"},
        {"1000000000000", "1T", "1T"},
        {"1234567890123", "1.234T", "1.2T"},
        {"123456789012345", "123.456T", "123.4T"},
        // Truncated, never rounded.
        {"1999999", "1.999M", "1.9M"},
        {"999999999999", "999.999B", "999.9B"},
        // Just above 10^12: cut down by 10^6 once.
        {"1000000000001", "1T", "1T"},
        {"1000000000000000", "1aa", "1aa"},
        {"1050000000000000", "1.05aa", "1.0aa"},  // the digit is kept even when it is 0
        {"12345678901234567890", "12.345bb", "12.3bb"},
    };
    engine::LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(N(c.amount)), c.plain) << c.amount;
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(N(c.amount), 1), c.oneDigit) << c.amount;
    }
    EXPECT_EQ(capture.Count(kOutOfRange), 0);
}

TEST_F(MoneyFormatTest, ShortFormRemainderCount) {
    struct Case { const char* amount; int remainder; const char* text; };
    const Case cases[] = {
        {"1234567", 2, "1.23M"},
        {"1234567", 3, "1.234M"},
        {"1200000", 3, "1.2M"},      // fewer digits than asked: all of them
        {"1000000", 2, "1M"},        // no point, nothing to cut
        {"123456", 2, "123K"},       // thousands never show decimals
        {"1234567", -1, "1M"},       // a negative count keeps no decimals
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(N(c.amount), c.remainder), c.text)
            << c.amount << " / " << c.remainder;
    }
}

TEST_F(MoneyFormatTest, ShortFormBeyondTheUnitListWarnsAndDropsTheSuffix) {
    UseUnits({"K", "M", "B"});
    engine::LogCapture capture;
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(N("999999999999")), "999.999B");
    EXPECT_EQ(capture.Count(kOutOfRange), 0);

    EXPECT_EQ(GameDataUtils::getUnitOnePointString(N("1000000000000")), "1");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(N("1234567890123"), 1), "1.234");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(BigInteger::Pow10(60)), "1");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& e : entries) {
        EXPECT_EQ(e.level, engine::LogLevel::Warning);
        EXPECT_EQ(e.text, kOutOfRange);
    }
}

TEST_F(MoneyFormatTest, ShortFormWithNoUnitsGivesDigits) {
    UseUnits({});
    engine::LogCapture capture;
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(0), "0");
    EXPECT_EQ(capture.Count(kOutOfRange), 0);  // zero returns before any unit is looked at
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(5), "0");
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(1234567), "1.234");
    EXPECT_EQ(capture.Count(kOutOfRange), 2);

    GameDataUtils::companyUnitLst = nullptr;  // a list never made behaves like an empty one
    EXPECT_EQ(GameDataUtils::getUnitOnePointString(1234567), "1.234");
    EXPECT_EQ(capture.Count(kOutOfRange), 3);
}

TEST_F(MoneyFormatTest, ShortFormOfHugeAmountsKeepsTheUnitIndex) {
    // 10^(3k) needs unit k - 1; with a long list every power of a thousand gets its own suffix.
    std::vector<std::string> units;
    for (int k = 0; k < 30; ++k) units.push_back("u" + std::to_string(k));
    UseUnits(units);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(BigInteger::Pow10(3 * k)), "1u" + std::to_string(k - 1))
            << "10^" << 3 * k;
        EXPECT_EQ(GameDataUtils::getUnitOnePointString(BigInteger::Pow10(3 * k + 2) * 9), "900u" + std::to_string(k - 1))
            << "9 x 10^" << 3 * k + 2;
    }
}

TEST_F(MoneyFormatTest, GroupedFormExamples) {
    struct Case { const char* amount; int groups; const char* text; };
    const Case cases[] = {
        {"999", 5, "0"},
        {"1000", 5, "1"},
        {"999999", 5, "999"},
        {"1000000", 5, "1,000"},
        {"1234567890", 5, "1,234,567"},
        {"1234567890123456", 5, "1,234,567,890,123"},      // exactly five groups, no suffix
        {"1234567890123456789", 5, "1,234,567,890,123M"},  // six groups: the last one goes
        {"12345678901234567890", 5, "12,345,678,901,234M"},
        {"1234567890123", 3, "1,234,567M"},
        {"1234567890123456", 3, "1,234,567B"},
        {"123456789", 3, "123,456"},
        {"1234567", 0, "1M"},                               // at least one group is kept
        {"-5000", 5, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataUtils::getUnitSpaceString(N(c.amount), c.groups), c.text)
            << c.amount << " / " << c.groups;
        EXPECT_EQ(GameDataUtils::getUnitSpaceString(N(c.amount), c.groups, true), c.text)
            << c.amount << " / " << c.groups << " (isTest)";
    }
}

TEST_F(MoneyFormatTest, GroupedFormFallsBackToTheFullFigure) {
    engine::LogCapture capture;
    UseUnits({"K", "M"});
    // Two groups too many, and the list has only units 0 and 1: the whole figure, no suffix.
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(N("1234567890123456789012"), 5), "1,234,567,890,123,456,789");
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(N("1234567890123456789"), 5), "1,234,567,890,123M");
    UseUnits({});
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(N("1234567890123456789"), 5), "1,234,567,890,123,456");
    EXPECT_EQ(GameDataUtils::getUnitSpaceString(N("999999"), 5), "999");
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(MoneyFormatTest, TheScreensGroupedFormNamesItsThousands) {
    struct Case {
        const char* amount;
        int groups;
        const char* text;
    } cases[] = {
        {"999", 5, "0K"},
        {"3127018000", 5, "3,127,018K"},
        {"1234567890123456", 5, "1,234,567,890,123K"},
        {"1234567890123456789", 5, "1,234,567,890,123M"},  // the suffixed form keeps its own unit
        {"1234567890123", 3, "1,234,567M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDataUtils::GroupedMoneyText(N(c.amount), c.groups), c.text) << c.amount << " / " << c.groups;
    UseUnits({"K", "M"});
    EXPECT_EQ(GameDataUtils::GroupedMoneyText(N("1234567890123456789012"), 5), "1,234,567,890,123,456,789K")
        << "the whole figure, when the list has no unit for it, still counts in thousands";
}

TEST_F(MoneyFormatTest, FixedPointProducts) {
    struct Case { const char* a; const char* b; const char* thousandths; const char* millionths; };
    const Case cases[] = {
        {"143", "999", "142", "0"},                     // 142.857 truncated
        {"143", "1000000", "143000", "143"},
        {"143", "7", "1", "0"},
        {"5000", "2500000", "12500000", "12500"},    // resetProfitMutil 250 -> 2500000: x 2.5
        {"999", "1000000", "999000", "999"},         // resetProfitMutil 100 -> x 1
        {"123456789012345678901234567890", "143",
         "17654320828765432082876543208", "17654320828765432082876543"},
        {"0", "143", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataUtils::MultiplyBigInteger(N(c.a), N(c.b)).ToString(), c.thousandths) << c.a << " x " << c.b;
        EXPECT_EQ(GameDataUtils::MultiplyBigInteger_W(N(c.a), N(c.b)).ToString(), c.millionths) << c.a << " x " << c.b;
    }
    // The investment multiplier as the game builds it: percent x 10000, truncated.
    const float resetProfitMutil = 250.0f;
    EXPECT_EQ(GameDataUtils::MultiplyBigInteger_W(4000, BigInteger(resetProfitMutil * 10000.0f)), 10000);
}

TEST_F(MoneyFormatTest, Ratio) {
    EXPECT_FLOAT_EQ(GameDataUtils::DivideBigInteger(N("1000000000000000"), N("2000000000000000")), 0.5f);
    // Both are divided once and the first becomes 0.
    EXPECT_EQ(GameDataUtils::DivideBigInteger(1, N("10000000000000")), 0.0f);
    // Exactly 10^12 is not scaled (scaling would give 1000000 / 1).
    EXPECT_FLOAT_EQ(GameDataUtils::DivideBigInteger(N("1000000000000"), 1999999), 500000.25f);
    EXPECT_FLOAT_EQ(GameDataUtils::DivideBigInteger(3, 4), 0.75f);
    EXPECT_FLOAT_EQ(GameDataUtils::DivideBigInteger(BigInteger::Pow10(60), BigInteger::Pow10(60) * 3), 1.0f / 3.0f);
    // Scaled twice: only the leading digits take part, so the ratio is good to about six digits.
    EXPECT_EQ(GameDataUtils::DivideBigInteger(N("1234567890123456789"), N("2469135780246913578")),
              1234567.0f / 2469135.0f);
}

TEST_F(MoneyFormatTest, RatioWithVanishingDivisorStaysFinite) {
    // No level-up row yet: an empty bar, not NaN.
    EXPECT_EQ(GameDataUtils::DivideBigInteger(5, 0), 0.0f);
    EXPECT_EQ(GameDataUtils::DivideBigInteger(0, 0), 0.0f);
    // The divisor would vanish in the scaling: the ratio still comes out.
    EXPECT_FLOAT_EQ(GameDataUtils::DivideBigInteger(N("10000000000000"), 5), 2e12f);
}

}  // namespace
