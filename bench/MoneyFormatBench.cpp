// Cost of the two money texts, which run many times a second (money counter, tower texts, panels).
#include "state/GameDataUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// 30 suffixes: K, M, B, T, then aa ... az.
void UseRealisticUnits() {
    std::vector<std::string> units = {"K", "M", "B", "T"};
    for (char c = 'a'; units.size() < 30; ++c) units.push_back(std::string("a") + c);
    GameDataUtils::companyUnitLst = MakeSharedList(std::move(units));
}

// Amount for an exponent argument: 10^e, with a few digits below so the texts are not all "1".
BigInteger Amount(int exponent) {
    BigInteger v = BigInteger::Pow10(static_cast<unsigned>(exponent));
    if (exponent >= 6) v += BigInteger::Pow10(static_cast<unsigned>(exponent - 1)) * 2 + 345;
    return v;
}

const std::vector<BigInteger>& MixedAmounts() {
    static const std::vector<BigInteger> amounts = {
        0, 7, 999, 1234, 123456, 1999999, 1234567890LL, 987654321098765LL,
        BigInteger::Parse("12345678901234567890"), BigInteger::Parse("31415926535897932384626433832795"),
        BigInteger::Parse("271828182845904523536028747135266249775724709369995"),
        BigInteger::Pow10(60) - 1,
    };
    return amounts;
}

void BM_OnePoint(benchmark::State& state) {
    UseRealisticUnits();
    const BigInteger amount = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GameDataUtils::getUnitOnePointString(amount, 1));
}
BENCHMARK(BM_OnePoint)->DenseRange(0, 60, 6);

void BM_Space(benchmark::State& state) {
    UseRealisticUnits();
    const BigInteger amount = Amount(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(GameDataUtils::getUnitSpaceString(amount, 5));
}
BENCHMARK(BM_Space)->DenseRange(0, 60, 6);

void BM_OnePointMixed(benchmark::State& state) {
    UseRealisticUnits();
    const auto& amounts = MixedAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataUtils::getUnitOnePointString(amounts[i], 0));
        i = (i + 1 == amounts.size()) ? 0 : i + 1;
    }
}
BENCHMARK(BM_OnePointMixed);

void BM_SpaceMixed(benchmark::State& state) {
    UseRealisticUnits();
    const auto& amounts = MixedAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataUtils::getUnitSpaceString(amounts[i], 5));
        i = (i + 1 == amounts.size()) ? 0 : i + 1;
    }
}
BENCHMARK(BM_SpaceMixed);

// The decade set of bench/money-vs-js, built the same way there: for each digit count 1 to 61, four
// amounts of that many digits (a one and zeros, 1234567890... , a five and zeros, 2718281828...), 244
// in all. Two million calls each run, as on the script's side.
constexpr int kDecadeCalls = 2000000;

const std::vector<BigInteger>& DecadeAmounts() {
    static const std::vector<BigInteger> amounts = [] {
        const std::string counting = "1234567890";
        const std::string e = "27182818284590452353602874713526624977572470936999595749669676277";
        std::vector<BigInteger> v;
        for (std::size_t digits = 1; digits <= 61; ++digits) {
            std::string ones(digits, '0'), count, fives(digits, '0');
            ones[0] = '1';
            fives[0] = '5';
            for (std::size_t i = 0; i < digits; ++i) count += counting[i % counting.size()];
            for (const std::string& text : {ones, count, fives, e.substr(0, digits)}) v.push_back(BigInteger::Parse(text));
        }
        return v;
    }();
    return amounts;
}

template <typename Format>
void OverDecades(benchmark::State& state, Format format) {
    UseRealisticUnits();
    const auto& amounts = DecadeAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(amounts[i]));
        i = (i + 1 == amounts.size()) ? 0 : i + 1;
    }
}
void BM_OnePointDecades(benchmark::State& state) {
    OverDecades(state, [](const BigInteger& a) { return GameDataUtils::getUnitOnePointString(a, 0); });
}
BENCHMARK(BM_OnePointDecades)->Iterations(kDecadeCalls);
void BM_SpaceDecades(benchmark::State& state) {
    OverDecades(state, [](const BigInteger& a) { return GameDataUtils::getUnitSpaceString(a, 5); });
}
BENCHMARK(BM_SpaceDecades)->Iterations(kDecadeCalls);

// Each amount of the mixed set on its own, so a slow size shows instead of averaging away; the label
// is its digit count.
template <typename Format>
void EachMixed(benchmark::State& state, Format format) {
    UseRealisticUnits();
    const BigInteger& amount = MixedAmounts()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(format(amount));
    state.SetLabel(std::to_string(amount.ToString().size()) + " digits");
}
void BM_OnePointEachMixed(benchmark::State& state) {
    EachMixed(state, [](const BigInteger& a) { return GameDataUtils::getUnitOnePointString(a, 0); });
}
BENCHMARK(BM_OnePointEachMixed)->DenseRange(0, 11);
void BM_SpaceEachMixed(benchmark::State& state) {
    EachMixed(state, [](const BigInteger& a) { return GameDataUtils::getUnitSpaceString(a, 5); });
}
BENCHMARK(BM_SpaceEachMixed)->DenseRange(0, 11);

}  // namespace
