// Digit counts by comparison with powers of ten, and one limb-level division by a cached power of ten
// in place of repeated big divisions.
#include "state/DecimalDigits.h"

#include <gmp.h>

#include <array>
#include <bit>
#include <vector>

namespace decimal {
namespace {

// The cache covers every amount the game can reach with room to spare; larger exponents are made on
// the spot.
constexpr int kCachedPowers = 320;

const mpz_class& CachedPow10(int exponent) {
    static const std::vector<mpz_class> powers = [] {
        std::vector<mpz_class> p(kCachedPowers);
        p[0] = 1;
        for (int i = 1; i < kCachedPowers; ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    return powers[static_cast<std::size_t>(exponent)];
}

template <typename F>
decltype(auto) WithPow10(int exponent, F&& use) {
    if (exponent < kCachedPowers) return use(CachedPow10(exponent).get_mpz_t());
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return use(p.get_mpz_t());
}

// n / d, truncated, when the quotient is known to fit one 64-bit limb: Knuth's quotient digit from
// the leading limbs of both, normalised, then one multiplication settles the last unit. GMP's general
// division does the same with more set-up than a one-limb quotient needs.
std::uint64_t OneLimbQuotient(const mp_limb_t* n, mp_size_t nn, const mp_limb_t* d, mp_size_t dn) {
    static_assert(GMP_NUMB_BITS == 64, "the quotient digit works on 64-bit limbs");
    using u128 = unsigned __int128;
    const int c = std::countl_zero(static_cast<std::uint64_t>(d[dn - 1]));
    // Limb i of x shifted left by c bits, for limbs of x beyond its size read as zero.
    auto shifted = [c](const mp_limb_t* x, mp_size_t size, mp_size_t i) -> std::uint64_t {
        const std::uint64_t hi = i < size && i >= 0 ? x[i] : 0;
        const std::uint64_t lo = i - 1 < size && i >= 1 ? x[i - 1] : 0;
        return c == 0 ? hi : (hi << c) | (lo >> (64 - c));
    };
    const std::uint64_t d1 = shifted(d, dn, dn - 1);
    const std::uint64_t d0 = dn >= 2 ? shifted(d, dn, dn - 2) : 0;
    const std::uint64_t n2 = shifted(n, nn, dn), n1 = shifted(n, nn, dn - 1);
    const std::uint64_t n0 = dn >= 2 ? shifted(n, nn, dn - 2) : 0;

    const u128 top = (static_cast<u128>(n2) << 64) | n1;
    std::uint64_t quotient = n2 >= d1 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(top / d1);
    u128 r = top - static_cast<u128>(quotient) * d1;
    // With the second limb of d the guess is at most one too large.
    while (r >> 64 == 0 && static_cast<u128>(quotient) * d0 > ((r << 64) | n0)) {
        --quotient;
        r += d1;
    }
    if (quotient == 0) return 0;
    constexpr mp_size_t kOnStack = 41;
    std::array<mp_limb_t, kOnStack> productStack;  // no fill: GMP writes it
    std::vector<mp_limb_t> productHeap;
    mp_limb_t* product = productStack.data();
    if (dn + 1 > kOnStack) {
        productHeap.resize(static_cast<std::size_t>(dn + 1));
        product = productHeap.data();
    }
    product[dn] = mpn_mul_1(product, d, dn, quotient);
    mp_size_t pn = dn + 1;
    while (pn > 0 && product[pn - 1] == 0) --pn;
    const int order = nn != pn ? (nn > pn ? 1 : -1) : mpn_cmp(n, product, pn);
    return order >= 0 ? quotient : quotient - 1;
}

std::uint64_t LowU64(const mp_limb_t* limbs, mp_size_t count) {
    std::uint64_t v = 0;
    int shift = 0;
    for (mp_size_t i = 0; i < count && shift < 64; ++i, shift += GMP_NUMB_BITS) v |= static_cast<std::uint64_t>(limbs[i]) << shift;
    return v;
}

}  // namespace

int WriteDigits(std::uint64_t v, char* end) {
    // Two digits per step through a table, as the standard library's integer formatting does.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = end;
    while (v >= 100) {
        const unsigned pair = static_cast<unsigned>(v % 100) * 2;
        v /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (v >= 10) {
        const unsigned pair = static_cast<unsigned>(v) * 2;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    } else {
        *--p = static_cast<char>('0' + v);
    }
    return static_cast<int>(end - p);
}

int Digits(const BigInteger& v) {
    std::uint64_t small = 0;
    if (FitsU64(v, small)) {
        char buffer[20];
        return WriteDigits(small, buffer + sizeof buffer);
    }
    const mpz_srcptr z = v.Value().get_mpz_t();
    // GMP's estimate is exact or one too many.
    const int estimate = static_cast<int>(mpz_sizeinbase(z, 10));
    const bool below = WithPow10(estimate - 1, [&](mpz_srcptr p) { return mpz_cmpabs(z, p) < 0; });
    return below ? estimate - 1 : estimate;
}

std::uint64_t ShiftDown(const BigInteger& v, int exponent) {
    std::uint64_t small = 0;
    if (FitsU64(v, small)) {
        while (exponent-- > 0 && small != 0) small /= 10;
        return small;
    }
    const mpz_srcptr z = v.Value().get_mpz_t();
    return WithPow10(exponent, [&](mpz_srcptr p) -> std::uint64_t {
        const mp_size_t nn = static_cast<mp_size_t>(mpz_size(z));
        const mp_size_t dn = static_cast<mp_size_t>(mpz_size(p));
        if (nn < dn) return 0;
        if constexpr (GMP_NUMB_BITS == 64) {
            // The callers ask only for quotients below 10^19, which take one limb.
            if (nn <= dn + 1) return OneLimbQuotient(mpz_limbs_read(z), nn, mpz_limbs_read(p), dn);
        }
        mpz_class q;
        mpz_tdiv_q(q.get_mpz_t(), z, p);
        return LowU64(mpz_limbs_read(q.get_mpz_t()), static_cast<mp_size_t>(mpz_size(q.get_mpz_t())));
    });
}

void AppendGrouped(std::string& out, std::string_view digits) {
    const std::size_t n = digits.size();
    if (n == 0) return;
    const std::size_t start = out.size();
    out.resize(start + n + (n - 1) / 3);
    char* p = out.data() + start;
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0 && (n - i) % 3 == 0) *p++ = ',';
        *p++ = digits[i];
    }
}

}  // namespace decimal
