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

#if GMP_NUMB_BITS == 64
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
#endif

#if GMP_NUMB_BITS == 64
// What the short text needs of each cached power of ten 10^k: its bit length L, its limbs, and its
// reciprocal R = 2^(63+L) / 10^k truncated, which has 64 significant bits.
struct PowerOfTen {
    std::uint64_t reciprocal = 0;
    int bits = 0;
    const mp_limb_t* limbs = nullptr;
    mp_size_t size = 0;
};

struct ShortTables {
    std::array<PowerOfTen, kCachedPowers> powers;
    /// Digit count of 2^(B-1), the smallest amount of B bits, for B up to the last cached power's bits.
    std::vector<std::uint16_t> digitsOfBits;
};

const ShortTables& Short() {
    static const ShortTables tables = [] {
        ShortTables t;
        for (int k = 0; k < kCachedPowers; ++k) {
            PowerOfTen& p = t.powers[static_cast<std::size_t>(k)];
            const mpz_srcptr z = CachedPow10(k).get_mpz_t();
            p.bits = static_cast<int>(mpz_sizeinbase(z, 2));
            p.limbs = mpz_limbs_read(z);
            p.size = static_cast<mp_size_t>(mpz_size(z));
            if (k == 0) continue;  // 2^63 / 1 has 64 bits only by a hair; never used
            mpz_class r;
            mpz_setbit(r.get_mpz_t(), static_cast<mp_bitcnt_t>(63 + p.bits));
            mpz_tdiv_q(r.get_mpz_t(), r.get_mpz_t(), z);
            p.reciprocal = mpz_get_ui(r.get_mpz_t());
        }
        // 10^j (j >= 1, never a power of two) is at most 2^(B-1) exactly when its bit length is below B.
        const int maxBits = t.powers.back().bits;
        t.digitsOfBits.assign(static_cast<std::size_t>(maxBits) + 1, 1);
        int j = 1;
        for (int b = 1; b <= maxBits; ++b) {
            while (j < kCachedPowers && t.powers[static_cast<std::size_t>(j)].bits <= b - 1) ++j;
            t.digitsOfBits[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(j);
        }
        return t;
    }();
    return tables;
}

constexpr std::uint64_t kPow10U64[20] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                         100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL,
                                         1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
                                         1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
                                         1000000000000000000ULL, 10000000000000000000ULL};

// Whether v >= m * p, for limbs of both (most significant last, no leading zero limbs).
bool AtLeastMultiple(const mp_limb_t* v, mp_size_t n, const PowerOfTen& p, std::uint64_t m) {
    using u128 = unsigned __int128;
    constexpr mp_size_t kMost = 24;
    if (p.size + 1 > kMost) return false;  // never: the cache's powers have at most 17 limbs
    mp_limb_t product[kMost];
    std::uint64_t carry = 0;
    for (mp_size_t i = 0; i < p.size; ++i) {
        const u128 x = static_cast<u128>(p.limbs[i]) * m + carry;
        product[i] = static_cast<mp_limb_t>(x);
        carry = static_cast<std::uint64_t>(x >> 64);
    }
    product[p.size] = carry;
    mp_size_t pn = p.size + 1;
    while (pn > 0 && product[pn - 1] == 0) --pn;
    if (n != pn) return n > pn;
    for (mp_size_t i = n; i-- > 0;)
        if (v[i] != product[i]) return v[i] > product[i];
    return true;
}

#endif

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
#if GMP_NUMB_BITS == 64
        // The callers ask only for quotients below 10^19, which take one limb.
        if (nn <= dn + 1) return OneLimbQuotient(mpz_limbs_read(z), nn, mpz_limbs_read(p), dn);
#endif
        mpz_class q;
        mpz_tdiv_q(q.get_mpz_t(), z, p);
        return LowU64(mpz_limbs_read(q.get_mpz_t()), static_cast<mp_size_t>(mpz_size(q.get_mpz_t())));
    });
}

std::uint64_t LeadingSix(const BigInteger& v, int& total) {
#if GMP_NUMB_BITS != 64
    // GMP with 32-bit limbs (the browser build): the digit count and one division.
    total = Digits(v);
    return ShiftDown(v, total > 6 ? total - 6 : 0);
#else
    using u128 = unsigned __int128;
    const mpz_srcptr z = v.Value().get_mpz_t();
    const mp_size_t n = z->_mp_size;
    const mp_limb_t* limbs = z->_mp_d;
    const ShortTables& t = Short();
    if (n == 1) {
        const std::uint64_t x = limbs[0];
        const int low = t.digitsOfBits[static_cast<std::size_t>(64 - std::countl_zero(x))];
        total = low + (low < 20 && x >= kPow10U64[low] ? 1 : 0);
        return total > 6 ? x / kPow10U64[total - 6] : x;
    }
    const int lead = std::countl_zero(static_cast<std::uint64_t>(limbs[n - 1]));
    const int bits = static_cast<int>(n) * 64 - lead;
    if (bits >= static_cast<int>(t.digitsOfBits.size())) {
        total = Digits(v);
        return ShiftDown(v, total - 6);
    }
    // v has `low` or low + 1 digits. Its top 64 bits times the reciprocal of 10^k, k = low - 6, give
    // v / 10^k from below within 2^-38 (both factors are short by less than one part in 2^63, and
    // the quotient is below 10^7): the integer part is exact unless the fraction is that close to one,
    // and then one product settles it.
    const int low = t.digitsOfBits[static_cast<std::size_t>(bits)];
    const PowerOfTen& p = t.powers[static_cast<std::size_t>(low - 6)];
    const std::uint64_t top = lead == 0 ? limbs[n - 1] : (limbs[n - 1] << lead) | (limbs[n - 2] >> (64 - lead));
    const std::uint64_t high = static_cast<std::uint64_t>((static_cast<u128>(top) * p.reciprocal) >> 64);
    const int shift = 63 + p.bits - bits;  // of `high`: 39 or more, as the quotient is below 2^24
    std::uint64_t q = high >> shift;
    const std::uint64_t fraction = high & ((std::uint64_t{1} << shift) - 1);
    if (fraction >= (std::uint64_t{1} << shift) - (std::uint64_t{1} << (shift - 37)) && AtLeastMultiple(limbs, n, p, q + 1))
        ++q;
    if (q >= 1000000) {
        total = low + 1;
        return q / 10;
    }
    total = low;
    return q;
#endif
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
