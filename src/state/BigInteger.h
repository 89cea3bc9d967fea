// Arbitrary-precision signed integer for money, experience, prices and rewards (GMP underneath).
#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

class BigInteger {
public:
    BigInteger() = default;

    /// Any built-in integer (int32, int64, unsigned, ...) converts implicitly, like the amounts in the tables.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    BigInteger(T v) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            SetSigned(static_cast<std::int64_t>(v));
        } else {
            SetUnsigned(static_cast<std::uint64_t>(v));
        }
    }

    /// Truncates toward zero (2.9 -> 2, -2.9 -> -2). NaN and infinities have no integer value: they give 0
    /// and log an error.
    explicit BigInteger(float v);
    explicit BigInteger(double v);

    explicit BigInteger(mpz_class v) : value_(std::move(v)) {}

    /// Plain decimal text: an optional leading "-" and at least one digit, nothing else (no "+", spaces or
    /// separators). Returns nothing when the text is not of that form.
    static std::optional<BigInteger> TryParse(std::string_view text);
    /// As TryParse, but throws std::invalid_argument naming the text when it does not parse (for the table
    /// and save loaders, which treat such a value as broken data).
    static BigInteger Parse(std::string_view text);

    /// 10 to the power `exponent`.
    static BigInteger Pow10(unsigned exponent);

    /// Plain decimal text, the inverse of Parse.
    std::string ToString() const;

    /// Nearest float32 (ties to even); beyond the float range gives +/- infinity.
    float ToFloat() const;
    /// Nearest representable double below the magnitude (GMP truncates); for display maths only.
    double ToDouble() const { return value_.get_d(); }

    bool IsZero() const { return sgn(value_) == 0; }
    /// -1, 0 or 1.
    int Sign() const { return sgn(value_); }
    bool FitsInt64() const;
    /// The value when FitsInt64(); otherwise clamped to the int64 range.
    std::int64_t ToInt64Saturated() const;

    const mpz_class& Value() const { return value_; }

    BigInteger operator-() const { return BigInteger(mpz_class(-value_)); }

    BigInteger& operator+=(const BigInteger& o) { value_ += o.value_; return *this; }
    BigInteger& operator-=(const BigInteger& o) { value_ -= o.value_; return *this; }
    BigInteger& operator*=(const BigInteger& o) { value_ *= o.value_; return *this; }
    /// Truncating toward zero; throws std::domain_error on a zero divisor.
    BigInteger& operator/=(const BigInteger& o);
    /// Remainder of the truncating division (sign of the dividend); throws std::domain_error on zero.
    BigInteger& operator%=(const BigInteger& o);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

    bool operator==(const BigInteger& o) const { return cmp(value_, o.value_) == 0; }
    std::strong_ordering operator<=>(const BigInteger& o) const { return cmp(value_, o.value_) <=> 0; }

    /// Comparisons against built-in integers without building a temporary big integer.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    bool operator==(T v) const {
        return CompareWith(v) == 0;
    }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    std::strong_ordering operator<=>(T v) const {
        return CompareWith(v) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& os, const BigInteger& v);

private:
    void SetSigned(std::int64_t v);
    void SetUnsigned(std::uint64_t v);
    int CompareSigned(std::int64_t v) const;
    int CompareUnsigned(std::uint64_t v) const;

    template <std::integral T>
    int CompareWith(T v) const {
        if constexpr (std::is_signed_v<T>) {
            return CompareSigned(static_cast<std::int64_t>(v));
        } else {
            return CompareUnsigned(static_cast<std::uint64_t>(v));
        }
    }

    mpz_class value_;
};
