// The proof of a row's texts by error bounds, step by step: the extended method
// it stands in for, the enclosure one turn at a time and on the vector units,
// and the whole proof of a row's texts, per turn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "calc/turn.h"
#include "calc/turn_enclosure.h"
#include "calc/turn_lanes.h"
#include "command/proven_results.h"

namespace {

using azturn::TTurnInput;
using azturn::TTurnMode;

// Enough turns that neither the caches nor the branch predictors learn them.
constexpr std::size_t kTurns = 1 << 18;

// Ordinary turns, as the Python benchmark draws them.
std::vector<TTurnInput> Turns() {
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> inclination(1, 89), azimuth(0, 360), change(-85, 85), rate(1, 8);
  std::vector<TTurnInput> turns;
  for (std::size_t i = 0; i < kTurns; ++i) {
    const double q1 = azimuth(rng);
    turns.push_back({azturn::DegToRad(inclination(rng)), azturn::DegToRad(q1), azturn::DegToRad(rate(rng)),
                     azturn::DegToRad(q1 + change(rng))});
  }
  return turns;
}

void BM_Extended(benchmark::State& state, TTurnMode mode) {
  const std::vector<TTurnInput> turns = Turns();
  for (auto _ : state) {
    for (const TTurnInput& in : turns) benchmark::DoNotOptimize(azturn::ComputeTurn(mode, in));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTurns));
}

void BM_Enclosed(benchmark::State& state, TTurnMode mode, azturn::LaneWidth width) {
  const std::vector<TTurnInput> turns = Turns();
  std::vector<std::optional<azturn::TTurnEnclosure>> out(turns.size());
  for (auto _ : state) {
    azturn::EncloseTurnsIn(width, mode, turns, {}, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTurns));
  state.SetLabel(azturn::LaneWidthName(std::max(width, azturn::WidestLanes())));
}

void BM_Proven(benchmark::State& state, TTurnMode mode, bool toolfaces = false) {
  std::mt19937_64 rng(19);
  std::uniform_real_distribution<double> inclination(1, 89), azimuth(0, 360), change(-85, 85), rate(1, 8);
  std::vector<azturn::TurnEntries> rows;
  for (std::size_t i = 0; i < kTurns; ++i) {
    const double q1 = azimuth(rng);
    using azturn::InputEntry;
    rows.push_back({InputEntry::Number(inclination(rng)), InputEntry::Number(q1), InputEntry::Number(rate(rng)),
                    InputEntry::Number(q1 + change(rng))});
  }
  // In blocks, as the batches take their rows.
  constexpr std::size_t kBlock = 2048;
  std::size_t proven = 0;
  for (auto _ : state) {
    proven = 0;
    for (std::size_t first = 0; first < rows.size(); first += kBlock) {
      azturn::ProveResultsOfMany(
          mode, std::min(kBlock, rows.size() - first), [&](std::size_t i) { return rows[first + i]; },
          {100, toolfaces}, [&](std::size_t, const azturn::ProvenResults& results) {
            benchmark::DoNotOptimize(results.count);
            ++proven;
          });
    }
  }
  // The share of the rows proven: the others would run the extended command.
  state.counters["proven"] = static_cast<double>(proven) / static_cast<double>(rows.size());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTurns));
}

constexpr auto kNinety = TTurnMode::NinetyDegreeTurn;
constexpr auto kHold = TTurnMode::HoldInclinationTurn;
constexpr auto kFull = TTurnMode::FullPowerTurn;
BENCHMARK_CAPTURE(BM_Extended, ninety, kNinety);
BENCHMARK_CAPTURE(BM_Extended, hold, kHold);
BENCHMARK_CAPTURE(BM_Extended, full, kFull);
BENCHMARK_CAPTURE(BM_Enclosed, ninety_one_at_a_time, kNinety, azturn::LaneWidth::One);
BENCHMARK_CAPTURE(BM_Enclosed, hold_one_at_a_time, kHold, azturn::LaneWidth::One);
BENCHMARK_CAPTURE(BM_Enclosed, full_one_at_a_time, kFull, azturn::LaneWidth::One);
BENCHMARK_CAPTURE(BM_Enclosed, ninety_four_lanes, kNinety, azturn::LaneWidth::Four);
BENCHMARK_CAPTURE(BM_Enclosed, hold_four_lanes, kHold, azturn::LaneWidth::Four);
BENCHMARK_CAPTURE(BM_Enclosed, full_four_lanes, kFull, azturn::LaneWidth::Four);
BENCHMARK_CAPTURE(BM_Enclosed, ninety_widest, kNinety, azturn::LaneWidth::Eight);
BENCHMARK_CAPTURE(BM_Enclosed, hold_widest, kHold, azturn::LaneWidth::Eight);
BENCHMARK_CAPTURE(BM_Enclosed, full_widest, kFull, azturn::LaneWidth::Eight);
BENCHMARK_CAPTURE(BM_Proven, ninety, kNinety);
BENCHMARK_CAPTURE(BM_Proven, hold, kHold);
BENCHMARK_CAPTURE(BM_Proven, full, kFull);
BENCHMARK_CAPTURE(BM_Proven, ninety_toolfaces, kNinety, true);
BENCHMARK_CAPTURE(BM_Proven, hold_toolfaces, kHold, true);
BENCHMARK_CAPTURE(BM_Proven, full_toolfaces, kFull, true);

}  // namespace
