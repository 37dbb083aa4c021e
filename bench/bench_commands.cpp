// Speed of a whole calculate command, texts in, texts out.

#include <benchmark/benchmark.h>

#include <string>

#include "command/calculate.h"

namespace {

class CountingObserver final : public azturn::CalculationObserver {
public:
  void OnResult(azturn::ResultName, std::string_view text) override { chars += text.size(); }
  void OnMathReport(std::string_view) override {}
  std::size_t chars = 0;
};

void BM_Command(benchmark::State& state, azturn::TTurnMode mode) {
  const azturn::TurnTexts texts{"30", "40", "3", "60"};
  CountingObserver observer;
  for (auto _ : state) {
    azturn::CalculateFromTexts(mode, texts, observer);
  }
  benchmark::DoNotOptimize(observer.chars);
}
BENCHMARK_CAPTURE(BM_Command, ninety, azturn::TTurnMode::NinetyDegreeTurn);
BENCHMARK_CAPTURE(BM_Command, hold, azturn::TTurnMode::HoldInclinationTurn);
BENCHMARK_CAPTURE(BM_Command, full, azturn::TTurnMode::FullPowerTurn);

}  // namespace
