// The fast money texts against the plain algorithm they replace (kept here as the reference): the
// cut-down loop by 10^6, the full decimal text and its string edits. Every amount of a large seeded
// set from 0 to 10^70, every boundary of the loop and of the unit list, several unit lists.
#include "state/GameDataUtils.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* kOutOfRange = ">>>>>>>>>>>>>>>out range max unit!!!!!!!!!!!!";

// ---- The reference: the formatters as they were written first, step by step. ----

std::size_t ReferenceUnitCount() {
    const auto& units = GameDataUtils::companyUnitLst;
    return units ? units->size() : 0;
}

void ReferenceInsertPointAndTrim(std::string& s) {
    s.insert(s.size() - 3, 1, '.');
    for (int i = 0; i < 3; ++i) {
        if (!s.empty() && s.back() == '0') s.pop_back();
    }
    if (!s.empty() && s.back() == '.') s.pop_back();
}

void ReferenceInsertSeparators(std::string& s, int count) {
    std::size_t pos = s.size();
    for (int i = 0; i < count && pos > 3; ++i) {
        pos -= 3;
        s.insert(pos, 1, ',');
    }
}

std::string ReferenceOnePoint(const BigInteger& bigNum, std::int32_t remainderCount) {
    if (bigNum.IsZero()) return "0";
    int shift = 0;
    BigInteger n = bigNum;
    const BigInteger trillion = BigInteger::Pow10(12), million = BigInteger::Pow10(6);
    while (n > trillion) {
        n /= million;
        shift += 2;
    }
    std::string s = n.ToString();
    const int length = static_cast<int>(s.size());
    const int rest = length % 3;
    const int groups = (length - rest) / 3;
    int unit = 0;
    if (length > 6) {
        if (rest != 0) {
            s.resize(static_cast<std::size_t>(rest + 3));
            unit = groups - 1;
        } else {
            s.resize(6);
            unit = groups - 2;
        }
        ReferenceInsertPointAndTrim(s);
    } else {
        if (length < 4) {
            s = "0";
        } else {
            ReferenceInsertPointAndTrim(s);
        }
        unit = groups - 2;
    }
    if (unit < 0) unit = 0;
    const int index = unit + shift;
    if (static_cast<std::size_t>(index) >= ReferenceUnitCount()) {
        engine::Log::Warning(kOutOfRange);
        return s;
    }
    const std::size_t point = s.find('.');
    if (point != std::string::npos) {
        if (index == 0) {
            s.resize(point);
        } else if (remainderCount != 0) {
            const std::size_t digits = remainderCount > 0 ? static_cast<std::size_t>(remainderCount) : 0;
            s.resize(digits == 0 ? point : std::min(s.size(), point + 1 + digits));
        }
    }
    return s + (*GameDataUtils::companyUnitLst)[static_cast<std::size_t>(index)];
}

std::string ReferenceSpace(const BigInteger& bigNum, std::int32_t needUnitNum) {
    if (bigNum < 1000) return "0";
    const int keepGroups = std::max<std::int32_t>(needUnitNum, 1);
    std::string s = (bigNum / 1000).ToString();
    const int length = static_cast<int>(s.size());
    const int groups = (length + 2) / 3;
    const int drop = groups - keepGroups;
    if (drop > 0 && static_cast<std::size_t>(drop) < ReferenceUnitCount()) {
        s.resize(static_cast<std::size_t>(length - 3 * drop));
        ReferenceInsertSeparators(s, keepGroups - 1);
        return s + (*GameDataUtils::companyUnitLst)[static_cast<std::size_t>(drop)];
    }
    if (length > 3) ReferenceInsertSeparators(s, groups - 1);
    return s;
}

// ---- The amounts. ----

BigInteger FromDigits(const std::string& digits) { return BigInteger::Parse(digits); }

// Every edge where a digit count, a group or the cut-down loop changes, around each power of ten:
// 10^k - 1, 10^k, 10^k + 1, and the amounts just past the loop's 10^12 test after k divisions.
std::vector<BigInteger> BoundaryAmounts() {
    std::vector<BigInteger> out;
    for (unsigned k = 0; k <= 70; ++k) {
        const BigInteger p = BigInteger::Pow10(k);
        for (int d = 1; d <= 9; ++d) {
            out.push_back(p * d);
            out.push_back(p * d - 1);
            out.push_back(p * d + 1);
        }
        out.push_back(p * 10 - 1);
        if (k >= 1) out.push_back(p + p / 10 * 2 + 345);  // the benchmark's shape: 1200...0345
    }
    // The loop stops at exactly 10^12 after j divisions, and goes on just above it.
    const BigInteger trillion = BigInteger::Pow10(12);
    for (unsigned j = 0; j <= 9; ++j) {
        const BigInteger scale = BigInteger::Pow10(6 * j);
        out.push_back(trillion * scale);
        out.push_back(trillion * scale - 1);
        out.push_back(trillion * scale + 1);
        out.push_back((trillion + 1) * scale);
        out.push_back((trillion + 1) * scale - 1);
        out.push_back(trillion * scale + scale - 1);
    }
    // 64-bit edges, where the fast path changes.
    out.push_back(BigInteger(UINT64_MAX));
    out.push_back(BigInteger(UINT64_MAX) - 1);
    out.push_back(BigInteger(UINT64_MAX) + 1);
    out.push_back(BigInteger(INT64_MAX));
    out.push_back(BigInteger(INT64_MAX) + 1);
    return out;
}

// Where the first six digits change: a six-digit lead times 10^k, one below and one above, for every
// k the cached powers of ten cover and past them; and every power of two, one below and one above,
// where the bit length (the first guess of the digit count) changes.
std::vector<BigInteger> CutAmounts() {
    std::vector<BigInteger> out;
    for (unsigned k = 0; k <= 330; ++k) {
        const BigInteger p = BigInteger::Pow10(k);
        for (long lead : {100000L, 100001L, 123456L, 199999L, 500000L, 999998L, 999999L}) {
            out.push_back(p * lead);
            out.push_back(p * lead - 1);
            out.push_back(p * lead + 1);
        }
    }
    BigInteger two = 1;
    for (int b = 0; b <= 1120; ++b, two *= 2) {
        out.push_back(two);
        out.push_back(two - 1);
        out.push_back(two + 1);
    }
    return out;
}

// Random amounts from 0 to 10^70: a random digit count, then digits drawn so that runs of zeros and
// nines (the texts' trimming and the division's carries) come up often.
std::vector<BigInteger> SeededAmounts(std::size_t count) {
    std::mt19937_64 rng(20240617);
    std::uniform_int_distribution<int> length(1, 71);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<BigInteger> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int n = length(rng);
        std::string s;
        const int style = kind(rng);
        for (int k = 0; k < n; ++k) {
            int dgt = digit(rng);
            if (style == 1 && k > 2) dgt = (digit(rng) < 8) ? 0 : dgt;  // mostly zeros after the lead
            if (style == 2 && k > 2) dgt = (digit(rng) < 8) ? 9 : dgt;  // mostly nines
            s.push_back(static_cast<char>('0' + dgt));
        }
        if (n == 71) s = "1" + std::string(70, '0');  // 10^70 itself, not beyond
        if (s.size() > 1 && s[0] == '0') s[0] = '1';
        out.push_back(FromDigits(s));
    }
    return out;
}

std::vector<std::vector<std::string>> UnitLists() {
    std::vector<std::string> thirty = {"K", "M", "B", "T"};
    for (char c = 'a'; thirty.size() < 30; ++c) thirty.push_back(std::string("a") + c);
    return {{}, {"K", "M", "B"}, {"K", "M", "B", "T", "aa", "bb", "cc", "dd"}, thirty};
}

class MoneyFormatReferenceTest : public ::testing::Test {
protected:
    void SetUp() override { GameDataUtils::ResetToInitialValues(); }
    void TearDown() override { GameDataUtils::ResetToInitialValues(); }

    // Both forms of every amount with every unit list, text and warning alike.
    static void ExpectSameAsReference(const std::vector<BigInteger>& amounts) {
        const int remainders[] = {0, 1, 2, 3, 4, -1};
        const int groups[] = {5, 3, 1, 0, -2, 6, 7, 10, 30};
        engine::LogCapture log;
        for (const auto& units : UnitLists()) {
            GameDataUtils::companyUnitLst = MakeSharedList(std::vector<std::string>(units));
            int mismatches = 0;
            for (const BigInteger& amount : amounts) {
                for (int r : remainders) {
                    log.Clear();
                    const std::string expected = ReferenceOnePoint(amount, r);
                    const int expectedWarnings = log.Count(kOutOfRange);
                    log.Clear();
                    const std::string actual = GameDataUtils::getUnitOnePointString(amount, r);
                    if (actual != expected || log.Count(kOutOfRange) != expectedWarnings) {
                        ADD_FAILURE() << "short form of " << amount << " with " << r << " digits and " << units.size()
                                      << " units: " << actual << " instead of " << expected;
                        if (++mismatches > 20) return;
                    }
                }
                for (int g : groups) {
                    const std::string expected = ReferenceSpace(amount, g);
                    const std::string actual = GameDataUtils::getUnitSpaceString(amount, g);
                    if (actual != expected) {
                        ADD_FAILURE() << "grouped form of " << amount << " in " << g << " groups with " << units.size()
                                      << " units: " << actual << " instead of " << expected;
                        if (++mismatches > 20) return;
                    }
                }
            }
        }
    }
};

TEST_F(MoneyFormatReferenceTest, EveryBoundaryOfTheLoopAndTheUnitsMatches) { ExpectSameAsReference(BoundaryAmounts()); }

TEST_F(MoneyFormatReferenceTest, EveryCutOfTheFirstSixDigitsAndEveryBitLengthMatches) { ExpectSameAsReference(CutAmounts()); }

TEST_F(MoneyFormatReferenceTest, SeededRandomAmountsUpTo10Pow70Match) { ExpectSameAsReference(SeededAmounts(20000)); }

TEST_F(MoneyFormatReferenceTest, NegativeAndHugeAmountsMatch) {
    // Never reached in play, but the texts stay what the plain algorithm gives.
    std::vector<BigInteger> amounts = {-1, -999, -1000, -1234, -123456, -1234567, -1000000000000LL,
                                       -BigInteger::Pow10(20) - 7, BigInteger::Pow10(200) + 12345,
                                       BigInteger::Pow10(400) * 7 + 1, BigInteger::Pow10(1000) - 1};
    ExpectSameAsReference(amounts);
}

}  // namespace
