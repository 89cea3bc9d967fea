// Decimal size and leading digits of amounts without writing them out as text: the money texts only
// ever show a few leading digits, and converting a 60-digit amount to text for that costs more than
// the rest of the formatting together.
#pragma once

#include "state/BigInteger.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace decimal {

/// v itself when it is not negative and fits 64 bits.
inline bool FitsU64(const BigInteger& v, std::uint64_t& out) {
    const mpz_srcptr z = v.Value().get_mpz_t();
    const int limbs = z->_mp_size;  // negative for negative values
    if (limbs == 0) {
        out = 0;
        return true;
    }
    if (limbs < 0 || limbs * GMP_NUMB_BITS > 64) return false;
    std::uint64_t value = 0;
    for (int i = 0; i < limbs; ++i) value |= static_cast<std::uint64_t>(mpz_getlimbn(z, i)) << (i * GMP_NUMB_BITS);
    out = value;
    return true;
}

/// Writes the decimal digits of v so that they end just before `end`; returns how many (1 to 20).
int WriteDigits(std::uint64_t v, char* end);

/// Number of decimal digits of a positive v.
int Digits(const BigInteger& v);

/// v / 10^exponent, truncated, for a positive v whose quotient fits 64 bits (the caller knows it from
/// the digit count). Allocates nothing for amounts of a few hundred digits.
std::uint64_t ShiftDown(const BigInteger& v, int exponent);

/// The first six digits of a positive v, v / 10^(total - 6) truncated (all of v when it has fewer),
/// and its digit count in `total`: the whole of what the short money text needs, without a division.
std::uint64_t LeadingSix(const BigInteger& v, int& total);

/// The first digits of a positive v: `keep(total)` of them, where total is v's digit count (returned in
/// `total`); fewer when v has fewer, or when they would not fit 64 bits. Written into `buffer`.
template <typename Keep>
std::string_view Leading(const BigInteger& v, char (&buffer)[20], int& total, Keep keep) {
    char* end = buffer + sizeof buffer;
    std::uint64_t small = 0;
    if (FitsU64(v, small)) {
        total = WriteDigits(small, end);
        const int kept = std::min(keep(total), total);
        return {end - total, static_cast<std::size_t>(kept)};
    }
    total = Digits(v);
    const int kept = std::min({keep(total), total, 19});
    WriteDigits(ShiftDown(v, total - kept), end);
    return {end - kept, static_cast<std::size_t>(kept)};
}

/// Appends the digits with a "," before every group of three, counted from the right.
void AppendGrouped(std::string& out, std::string_view digits);

}  // namespace decimal
