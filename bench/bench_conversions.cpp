// Speed of the number-text conversions.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "numtext/format_result.h"
#include "numtext/parse_number.h"

namespace {

const std::array<std::string, 6> kTexts{"30", "343.803", "-0.0005", "  12.5e2 ", "1234567890.123", "1e-7"};
const std::array<long double, 6> kValues{10.3141592653589793L, 343.80312L, -0.0004L, 98.68245L, 1e17L, 1.5e25L};

void BM_ParseNumber(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(azturn::ParseNumber(kTexts[i]));
    i = (i + 1) % kTexts.size();
  }
}
BENCHMARK(BM_ParseNumber);

void BM_FormatResult(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(azturn::FormatResult(kValues[i]));
    i = (i + 1) % kValues.size();
  }
}
BENCHMARK(BM_FormatResult);

}  // namespace
