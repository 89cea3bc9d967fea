// Big integer conversions, parsing and the truncating division.
#include "state/BigInteger.h"

#include "engine/Log.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace {

// mpz takes `long`, which is only 32 bits on some targets; wider values go through mpz_import.
void SetMagnitude(mpz_class& out, std::uint64_t magnitude) {
    if (magnitude <= static_cast<std::uint64_t>(ULONG_MAX)) {
        out = static_cast<unsigned long>(magnitude);
    } else {
        // Reads one native-endian word. mpz_import takes no sign, so the result is non-negative
        // and SetSigned has to negate it afterwards.
        mpz_import(out.get_mpz_t(), 1, 1, sizeof(magnitude), 0, 0, &magnitude);
    }
}

// Both "" and "-" leave no digits after start and are refused. Leading zeros and "-0" pass.
bool IsPlainDecimal(std::string_view text) {
    std::size_t start = (!text.empty() && text.front() == '-') ? 1 : 0;
    if (start == text.size()) return false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

BigInteger::BigInteger(float v) : BigInteger(static_cast<double>(v)) {}

BigInteger::BigInteger(double v) {
    // Must come before the assignment, because GMP cannot convert NaN or infinity. value_ keeps
    // its default of zero.
    if (!std::isfinite(v)) {
        engine::Log::Error("BigInteger: cannot convert a non-finite value to an integer; using 0");
        return;
    }
    value_ = std::trunc(v);  // mpz_set_d truncates as well; trunc makes the intent explicit
}

void BigInteger::SetSigned(std::int64_t v) {
    if (v >= LONG_MIN && v <= LONG_MAX) {
        value_ = static_cast<long>(v);
        return;
    }
    // Negating INT64_MIN as a signed value would overflow. In unsigned arithmetic 0 - 2^63 wraps
    // to 2^63, the right magnitude.
    std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    SetMagnitude(value_, magnitude);
    if (v < 0) value_ = -value_;
}

void BigInteger::SetUnsigned(std::uint64_t v) { SetMagnitude(value_, v); }

int BigInteger::CompareSigned(std::int64_t v) const {
    // The result is a sign, not a difference: callers may test it against 0 but not rely on its
    // size.
    if (v >= LONG_MIN && v <= LONG_MAX) return mpz_cmp_si(value_.get_mpz_t(), static_cast<long>(v));
    return cmp(value_, BigInteger(v).value_);
}

int BigInteger::CompareUnsigned(std::uint64_t v) const {
    if (v <= ULONG_MAX) return mpz_cmp_ui(value_.get_mpz_t(), static_cast<unsigned long>(v));
    return cmp(value_, BigInteger(v).value_);
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    if (!IsPlainDecimal(text)) return std::nullopt;
    // Short texts (every amount in the tables) fit an int64 and skip GMP's string parser.
    if (text.size() <= 18) {
        std::int64_t v = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Eighteen characters are at most 999999999999999999, below the int64 maximum of about
        // 9.22e18, so no plain decimal of this length overflows.
        if (ec == std::errc() && ptr == text.data() + text.size()) return BigInteger(v);
    }
    BigInteger out;
    std::string copy(text);  // mpz_set_str needs a terminated string
    if (out.value_.set_str(copy, 10) != 0) return std::nullopt;
    return out;
}

BigInteger BigInteger::Parse(std::string_view text) {
    if (auto v = TryParse(text)) return *std::move(v);
    constexpr std::size_t kShown = 64;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    throw std::invalid_argument("not a plain decimal integer: \"" + shown + "\"");
}

BigInteger BigInteger::Pow10(unsigned exponent) {
    BigInteger out;
    mpz_ui_pow_ui(out.value_.get_mpz_t(), 10, exponent);
    return out;
}

std::string BigInteger::ToString() const {
    if (value_.fits_slong_p()) {
        char buf[24];
        // The longest 64-bit value takes 20 characters, so 24 suffice. to_chars writes no
        // terminator, hence the string built from the pointer range.
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), value_.get_si());
        return std::string(buf, ptr);
    }
    return value_.get_str(10);
}

float BigInteger::ToFloat() const {
    const mpz_srcptr z = value_.get_mpz_t();
    const int sign = mpz_sgn(z);
    if (sign == 0) return 0.0f;
    const std::size_t bits = mpz_sizeinbase(z, 2);
    if (bits <= 53) return static_cast<float>(mpz_get_d(z));  // exact double, one rounding to float

    // Keep 26 leading bits (24 of the float, a guard bit and a sticky bit that records whether any lower
    // bit is set), so the single rounding below is the correctly rounded one.
    const std::size_t shift = bits - 26;
    // Such a value has over 1050 bits, while floats end just below 2^128, so its sign settles the
    // result. The limit also keeps shift within the int that ldexp takes.
    if (shift > 1024) return sign < 0 ? -std::numeric_limits<float>::infinity()
                                      : std::numeric_limits<float>::infinity();
    mpz_class top;
    mpz_tdiv_q_2exp(top.get_mpz_t(), z, shift);
    mpz_abs(top.get_mpz_t(), top.get_mpz_t());
    // Negation keeps the position of the lowest set bit, so z can be scanned with its sign. For
    // 2^60 + 2^36 + 1, shift is 35 and top is 2^25 + 2, a tie that would round down to 2^25. The
    // sticky bit makes it 2^25 + 3, which rounds up to 2^25 + 4.
    if (mpz_scan1(z, 0) < shift) mpz_setbit(top.get_mpz_t(), 0);
    const float rounded = static_cast<float>(mpz_get_d(top.get_mpz_t()));
    const float magnitude = static_cast<float>(std::ldexp(static_cast<double>(rounded), static_cast<int>(shift)));
    return sign < 0 ? -magnitude : magnitude;
}

bool BigInteger::FitsInt64() const {
    if (value_.fits_slong_p()) return true;
    if constexpr (sizeof(long) >= sizeof(std::int64_t)) return false;
    // mpz_sizeinbase ignores the sign, and 63 bits reach exactly INT64_MAX. INT64_MIN needs 64
    // bits for its magnitude, so it is tested on its own.
    return mpz_sizeinbase(value_.get_mpz_t(), 2) <= 63 ||
           *this == std::numeric_limits<std::int64_t>::min();
}

std::int64_t BigInteger::ToInt64Saturated() const {
    if (value_.fits_slong_p()) return value_.get_si();
    if (!FitsInt64()) {
        return Sign() < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    std::uint64_t magnitude = 0;
    // Reached only where long is narrower than 64 bits. FitsInt64 has ensured that the magnitude
    // fills at most this one word; mpz_export drops the sign, which the return puts back.
    mpz_export(&magnitude, nullptr, 1, sizeof(magnitude), 0, 0, value_.get_mpz_t());
    return Sign() < 0 ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    // GMP aborts the process on a zero divisor, so the check turns that into an exception callers
    // can catch.
    if (o.IsZero()) throw std::domain_error("BigInteger division by zero");
    mpz_tdiv_q(value_.get_mpz_t(), value_.get_mpz_t(), o.value_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& o) {
    if (o.IsZero()) throw std::domain_error("BigInteger division by zero");
    // Pairs with the truncating quotient so that a == (a / b) * b + a % b: -7 / 2 gives -3 and -7
    // % 2 gives -1.
    mpz_tdiv_r(value_.get_mpz_t(), value_.get_mpz_t(), o.value_.get_mpz_t());
    return *this;
}

std::ostream& operator<<(std::ostream& os, const BigInteger& v) { return os << v.ToString(); }
