// Big integer: construction, parsing, truncating arithmetic, comparisons and float conversion.
#include "state/BigInteger.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Results are compared as decimal text because that shows every digit and the sign. The inputs are
// the ends of the built-in ranges: the lowest int64 has no positive counterpart in its own type,
// so negating it before widening would overflow, and the highest uint64 would come out as -1 if it
// passed through a signed type.
TEST(BigIntegerTest, ConstructsFromBuiltInIntegersExactly) {
    EXPECT_EQ(BigInteger().ToString(), "0");
    // The minimum is written as a subtraction because 2147483648 on its own does not fit a 32-bit
    // int; the literal would take a wider type before the minus applied.
    EXPECT_EQ(BigInteger(std::int32_t{-2147483647 - 1}).ToString(), "-2147483648");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::max()).ToString(), "9223372036854775807");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger(1000000000000LL).ToString(), "1000000000000");
}

TEST(BigIntegerTest, ConstructionFromFloatTruncatesTowardZero) {
    struct Case { double in; const char* out; };
    // 1e20 lies beyond even the unsigned 64-bit range (about 1.8e19), so a conversion by way of a
    // 64-bit integer could not produce it. -0.5 must print "0", with no sign left over from the
    // truncated fraction.
    const Case cases[] = {
        {2.9, "2"}, {-2.9, "-2"}, {0.99, "0"}, {-0.5, "0"}, {250.0f * 10000.0f, "2500000"},
        {1e20, "100000000000000000000"}, {123.456 * 10000.0, "1234560"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigInteger(c.in).ToString(), c.out) << c.in;
    }
    // The investment multiplier path: a float percent times 10000, truncated.
    EXPECT_EQ(BigInteger(137.5f * 10000.0f).ToString(), "1375000");
}

TEST(BigIntegerTest, NonFiniteFloatGivesZeroAndLogs) {
    // The capture has to exist before the two constructions whose messages it counts. The count of
    // 2 below also shows that NaN and infinity log once apiece, not once per process.
    engine::LogCapture capture;
    EXPECT_TRUE(BigInteger(std::numeric_limits<float>::quiet_NaN()).IsZero());
    EXPECT_TRUE(BigInteger(std::numeric_limits<double>::infinity()).IsZero());
    EXPECT_EQ(capture.Count("non-finite"), 2);
}

TEST(BigIntegerTest, ParsesPlainDecimalTexts) {
    struct Case { const char* text; const char* value; };
    // Leading zeros and the sign of "-0" vanish because the value is compared, not the spelling.
    // Parse and TryParse run on the same texts, so the two entry points cannot drift apart on
    // accepted input.
    const Case cases[] = {
        {"0", "0"}, {"-0", "0"}, {"7", "7"}, {"-42", "-42"}, {"007", "7"},
        {"999999999999999999", "999999999999999999"},              // 18 digits, the fast path
        {"9223372036854775808", "9223372036854775808"},            // just past int64
        {"-123456789012345678901234567890", "-123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        auto v = BigInteger::TryParse(c.text);
        // ASSERT leaves the test here, before the empty optional would be dereferenced on the next
        // line.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->ToString(), c.value) << c.text;
        EXPECT_EQ(BigInteger::Parse(c.text).ToString(), c.value) << c.text;
    }
}

TEST(BigIntegerTest, RejectsEverythingButPlainDecimal) {
    // "１２" is made of full-width digits, several bytes apiece in UTF-8, which a Unicode-aware
    // digit check would let through. The last text has thirty valid digits before its "x", so a
    // long number must be read to its end before it is accepted.
    const char* bad[] = {"", "-", "+5", " 5", "5 ", "1,000", "1.5", "1e5", "0x10", "--1", "12a",
                         "１２", "-123456789012345678901234567890x"};
    for (const char* text : bad) {
        EXPECT_FALSE(BigInteger::TryParse(text).has_value()) << '"' << text << '"';
        EXPECT_THROW(BigInteger::Parse(text), std::invalid_argument) << '"' << text << '"';
    }
}

TEST(BigIntegerTest, ParseErrorNamesTheText) {
    try {
        BigInteger::Parse("12x4");
        // FAIL records the failure and returns from the test; it is reached only when Parse
        // accepts the text, and the handler below is then skipped.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"12x4\""), std::string::npos) << e.what();
    }
}

TEST(BigIntegerTest, ToStringRoundTripsLargeValues) {
    // 10^60 has 61 digits. Adding 123 replaces the last three zeros, which leaves the 1, then 57
    // zeros, then 123.
    const BigInteger big = BigInteger::Pow10(60) + 123;
    EXPECT_EQ(big.ToString(), "1" + std::string(57, '0') + "123");
    EXPECT_EQ(BigInteger::Parse(big.ToString()), big);
    EXPECT_EQ(BigInteger::Parse((-big).ToString()), -big);
}

TEST(BigIntegerTest, ArithmeticDividesTowardZero) {
    struct Case { std::int64_t a, b, sum, diff, prod, quot, rem; };
    // Quotients drop the fraction and the remainder takes the sign of the dividend, so a == b *
    // quot + rem holds in each row. For -7 and 2 that is 2 * -3 + -1; flooring division would give
    // -4 and 1 instead. In the last row 1.999999 must give 1, not round up to 2.
    const Case cases[] = {
        {7, 2, 9, 5, 14, 3, 1},
        {-7, 2, -5, -9, -14, -3, -1},
        {7, -2, 5, 9, -14, -3, 1},
        {-7, -2, -9, -5, 14, 3, -1},
        {1999999, 1000000, 2999999, 999999, 1999999000000, 1, 999999},
    };
    for (const Case& c : cases) {
        const BigInteger a = c.a, b = c.b;
        EXPECT_EQ(a + b, c.sum) << c.a << "," << c.b;
        EXPECT_EQ(a - b, c.diff) << c.a << "," << c.b;
        EXPECT_EQ(a * b, c.prod) << c.a << "," << c.b;
        EXPECT_EQ(a / b, c.quot) << c.a << "," << c.b;
        EXPECT_EQ(a % b, c.rem) << c.a << "," << c.b;
    }
    // Beyond 64 bits.
    const BigInteger big = BigInteger::Pow10(30);
    // The intermediate square is 10^60, so the product and the quotient both work well outside 64
    // bits.
    EXPECT_EQ((big * big / big).ToString(), big.ToString());
    // The difference of two 31-digit values must still hold the last unit; floating-point
    // arithmetic would lose it and give 0.
    EXPECT_EQ((big + 1 - big), 1);
}

TEST(BigIntegerTest, DivisionByZeroThrowsInsteadOfCrashing) {
    BigInteger a = 5;
    EXPECT_THROW(a / BigInteger(0), std::domain_error);
    EXPECT_THROW(a % BigInteger(0), std::domain_error);
    // The two throwing operators must leave their left operand as it was.
    EXPECT_EQ(a, 5);
}

TEST(BigIntegerTest, ComparesWithBigAndBuiltInIntegers) {
    const BigInteger trillion = 1000000000000LL;
    EXPECT_TRUE(trillion == 1000000000000LL);
    EXPECT_TRUE(trillion > std::int64_t{999999999999});
    EXPECT_TRUE(trillion < std::int64_t{1000000000001});
    EXPECT_TRUE(trillion >= 1000000000000LL);
    EXPECT_TRUE(trillion <= 1000000000000LL);
    EXPECT_TRUE(trillion != 0);
    EXPECT_TRUE(5 < trillion);  // reversed operands
    EXPECT_TRUE(BigInteger(-1) < 0);
    // With built-in types -1 < 0u is false, because -1 turns into the largest unsigned value. The
    // big integer has to keep its sign against unsigned operands.
    EXPECT_TRUE(BigInteger(-1) < 0u);
    // 10^20 is larger than both 64-bit maxima, so a comparison that first narrowed the big value
    // would wrap and could give the wrong order. The next two lines repeat this for the negative
    // side and for unsigned.
    EXPECT_TRUE(BigInteger::Pow10(20) > std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(-BigInteger::Pow10(20) < std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(BigInteger::Pow10(20) > std::numeric_limits<std::uint64_t>::max());
    EXPECT_TRUE(BigInteger(3) < BigInteger(4));
    EXPECT_TRUE(BigInteger(4) == BigInteger(4));
    EXPECT_FALSE(BigInteger(4) != BigInteger(4));
}

TEST(BigIntegerTest, ToFloatRoundsToNearest) {
    // From 2^24 on, neighbouring floats are 2 apart. 2^24 + 1 is therefore midway between 16777216
    // and 16777218, and 2^24 + 3 midway between 16777218 and 16777220; the even significand wins
    // in both cases, once downwards and once upwards.
    const BigInteger two24 = BigInteger(1) * (1 << 24);
    EXPECT_EQ(BigInteger(0).ToFloat(), 0.0f);
    EXPECT_EQ(BigInteger(-3).ToFloat(), -3.0f);
    EXPECT_EQ((two24 + 1).ToFloat(), 16777216.0f);  // tie goes to even
    EXPECT_EQ((two24 + 3).ToFloat(), 16777220.0f);  // tie goes to even (up)
    // 2^60 + 2^36 is exactly between two floats; one more unit far below must tip it up. Cutting the value
    // to a double first would lose that unit and round down.
    const BigInteger two60 = BigInteger(std::int64_t{1} << 60);
    // A float has 23 stored fraction bits, so the step at 2^60 is 2^37 and half a step is 2^36.
    const BigInteger half = BigInteger(std::int64_t{1} << 36);
    EXPECT_EQ((two60 + half).ToFloat(), std::ldexp(1.0f, 60));
    EXPECT_EQ((two60 + half + 1).ToFloat(), std::ldexp(1.0f, 60) + std::ldexp(1.0f, 37));
    EXPECT_EQ((-(two60 + half + 1)).ToFloat(), -(std::ldexp(1.0f, 60) + std::ldexp(1.0f, 37)));
    EXPECT_FLOAT_EQ(BigInteger::Pow10(30).ToFloat(), 1e30f);
    EXPECT_EQ(BigInteger::Pow10(39).ToFloat(), std::numeric_limits<float>::infinity());
    // 10^400 is past the range of double as well as float, so the infinity must also come out
    // right when no built-in type can hold the value.
    EXPECT_EQ((-BigInteger::Pow10(400)).ToFloat(), -std::numeric_limits<float>::infinity());
}

TEST(BigIntegerTest, Int64Saturation) {
    EXPECT_TRUE(BigInteger(std::numeric_limits<std::int64_t>::min()).FitsInt64());
    // 10^19 is above the int64 maximum of about 9.22 * 10^18 yet still fits in 64 unsigned bits,
    // so counting bits alone would not answer this.
    EXPECT_FALSE(BigInteger::Pow10(19).FitsInt64());
    EXPECT_EQ(BigInteger(-5).ToInt64Saturated(), -5);
    EXPECT_EQ(BigInteger::Pow10(19).ToInt64Saturated(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((-BigInteger::Pow10(19)).ToInt64Saturated(), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
