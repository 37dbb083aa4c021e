// Speed of the number-text conversions, and of the library-based reference
// conversions the tests hold them to.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "numtext/reference/reference_conversions.h"

namespace {

const std::array<std::string, 6> kTexts{"30", "343.803", "-0.0005", "  12.5e2 ", "1234567890.123", "1e-7"};
const std::array<long double, 6> kValues{
    10.3141592653589793L, 343.80312L, -0.0004L, 98.68245L, 1e17L, 1.5e25L};

// What a batch of turn calculations typically reads and shows: angles with one or
// two decimals, build rates, and results of a few hundred at extended precision.
const std::array<std::string, 6> kTypedTexts{"28.88", "54.3", "5.6", "3.0", "131.6", "85"};
const std::array<long double, 6> kTypicalResults{31.0841362701953471L, 41.4183026318047719L,
                                                 555.068230591860291L, 0.653126703915893512L,
                                                 90.3101469431289811L, 46.6162811405302005L};

template <long double (*Parse)(std::string_view), const std::array<std::string, 6>* Texts>
void BM_Parse(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Parse((*Texts)[i]));
    i = (i + 1) % Texts->size();
  }
}
BENCHMARK(BM_Parse<azturn::ParseNumber, &kTexts>)->Name("BM_ParseNumber");
BENCHMARK(BM_Parse<azturn::numtext_detail::ParseNumberByLibrary, &kTexts>)->Name("BM_ParseNumber/library");
BENCHMARK(BM_Parse<azturn::ParseNumber, &kTypedTexts>)->Name("BM_ParseNumber/typed");
BENCHMARK(BM_Parse<azturn::numtext_detail::ParseNumberByLibrary, &kTypedTexts>)
    ->Name("BM_ParseNumber/typed/library");

template <std::string (*Format)(long double), const std::array<long double, 6>* Values>
void BM_Format(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format((*Values)[i]));
    i = (i + 1) % Values->size();
  }
}
BENCHMARK(BM_Format<azturn::FormatResult, &kValues>)->Name("BM_FormatResult");
BENCHMARK(BM_Format<azturn::numtext_detail::FormatResultByLibrary, &kValues>)
    ->Name("BM_FormatResult/library");
BENCHMARK(BM_Format<azturn::FormatResult, &kTypicalResults>)->Name("BM_FormatResult/typical");
BENCHMARK(BM_Format<azturn::numtext_detail::FormatResultByLibrary, &kTypicalResults>)
    ->Name("BM_FormatResult/typical/library");

// The same texts written into the caller's room, without a std::string.
template <const std::array<long double, 6>* Values>
void BM_FormatResultTo(benchmark::State& state) {
  std::array<char, azturn::kFormattedResultRoom> room{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(azturn::FormatResultTo((*Values)[i], room.data()));
    benchmark::DoNotOptimize(room.data());
    i = (i + 1) % Values->size();
  }
}
BENCHMARK(BM_FormatResultTo<&kValues>)->Name("BM_FormatResultTo");
BENCHMARK(BM_FormatResultTo<&kTypicalResults>)->Name("BM_FormatResultTo/typical");

// The mix one batch shows: angles of 0 to 360 degrees and lengths of 1 to 10^5 at
// full extended precision (15 to 18 significant digits and beyond), with now and
// then a zero, a tiny value or one past 10^12. Fixed seed, so runs compare.
std::vector<long double> BatchResults() {
  std::mt19937_64 engine(2026);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  std::uniform_real_distribution<double> decades(0.0, 5.0);
  // Fills the bits of the significand a double leaves empty, as a computed result has them.
  auto extended = [&engine](double value) {
    return static_cast<long double>(value) * (1 + static_cast<long double>(engine() >> 11) * 0x1p-64L);
  };
  std::vector<long double> values;
  for (int i = 0; i < 1024; ++i) {
    switch (i % 16) {
      case 7: values.push_back(0.0L); break;
      case 11: values.push_back(extended(1e-5)); break;
      case 15: values.push_back(extended(i % 32 == 15 ? 1.5e13 : 3.7e20)); break;
      default:
        values.push_back(i % 2 == 0 ? extended(angle(engine)) : extended(std::pow(10.0, decades(engine))));
        break;
    }
  }
  return values;
}

void BM_FormatResultToBatch(benchmark::State& state) {
  static const std::vector<long double> values = BatchResults();
  std::array<char, azturn::kFormattedResultRoom> room{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(azturn::FormatResultTo(values[i], room.data()));
    benchmark::DoNotOptimize(room.data());
    i = (i + 1) % values.size();
  }
}
BENCHMARK(BM_FormatResultToBatch)->Name("BM_FormatResultTo/batch");

}  // namespace
