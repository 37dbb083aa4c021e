// Speed of a whole calculate command, texts in, texts out.

#include <benchmark/benchmark.h>

#include <string>

#include "command/calculate.h"

namespace {

void BM_Command(benchmark::State& state, azturn::TTurnMode mode) {
  const azturn::TurnTexts texts{"30", "40", "3", "60"};
  std::size_t chars = 0;
  const azturn::ResultSink sink = [&chars](azturn::ResultName, const std::string& text) {
    chars += text.size();
  };
  for (auto _ : state) {
    azturn::CalculateFromTexts(mode, texts, sink, {});
  }
  benchmark::DoNotOptimize(chars);
}
BENCHMARK_CAPTURE(BM_Command, ninety, azturn::TTurnMode::NinetyDegreeTurn);
BENCHMARK_CAPTURE(BM_Command, hold, azturn::TTurnMode::HoldInclinationTurn);
BENCHMARK_CAPTURE(BM_Command, full, azturn::TTurnMode::FullPowerTurn);

}  // namespace
