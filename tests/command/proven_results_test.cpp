// Results proven in double arithmetic are the texts the command shows, every
// one, in order; and the proof holds back wherever it cannot be sure: on the
// two sides of a rounding boundary, found by bisection down to adjacent doubles.

#include "command/proven_results.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "calc/fpfault.h"

namespace azturn {
namespace {

constexpr TTurnMode kModes[] = {TTurnMode::NinetyDegreeTurn, TTurnMode::HoldInclinationTurn,
                                TTurnMode::FullPowerTurn};

class Shown final : public CalculationObserver {
public:
  void OnResult(ResultName name, std::string_view text) override {
    texts.push_back(std::string(ResultNameText(name)) + "=" + std::string(text));
  }
  void OnMathReport(std::string_view text) override { texts.push_back("report " + std::string(text)); }
  void OnNoResult(ResultName name) override { texts.push_back(std::string(ResultNameText(name)) + " none"); }
  std::vector<std::string> texts;
};

// What the command shows, testing after every operation: the window's way.
std::vector<std::string> CommandShows(TTurnMode mode, const TurnEntries& in, const TurnOptions& options) {
  Shown shown;
  try {
    if (CalculateFromEntries(mode, in, shown, FaultTesting::AfterEveryOperation, options) !=
        CalculateOutcome::Results)
      shown.texts.emplace_back("stopped");
  } catch (const Exception& e) {
    shown.texts.push_back("fault " + e.Message());
  }
  return shown.texts;
}

std::vector<std::string> ProvenTexts(const ProvenResults& proven) {
  std::vector<std::string> texts;
  std::array<char, kFormattedResultRoom> text;
  for (std::size_t i = 0; i < proven.count; ++i) {
    const std::size_t length = FormatThousandthsTo(proven.results[i].shown, text.data());
    texts.push_back(std::string(ResultNameText(proven.results[i].name)) + "=" + std::string(text.data(), length));
  }
  return texts;
}

std::string Describe(TTurnMode mode, const TurnEntries& in, const TurnOptions& options) {
  return std::to_string(static_cast<int>(mode)) + ": " + in.A1.Text() + ", " + in.Q1.Text() + ", " + in.K.Text() +
         ", " + in.Q2.Text() + " per " + std::to_string(options.per) + (options.toolfaces ? " toolfaces" : "");
}

// True when proven; a proof that differs from the command fails the test.
bool ProvenAsShown(TTurnMode mode, const TurnEntries& in, const TurnOptions& options) {
  ClearFaults();
  const std::optional<ProvenResults> proven = ProveResults(mode, in, options);
  if (!proven) return false;
  EXPECT_EQ(ProvenTexts(*proven), CommandShows(mode, in, options)) << Describe(mode, in, options);
  return true;
}

TEST(ProvenResults, AreTheCommandsTextsForNumbersAndTexts) {
  std::mt19937_64 rng(1215);
  std::uniform_real_distribution<double> inclination(0.5, 179.5), azimuth(0, 360), change(-200, 200), rate(0.5, 12);
  std::vector<std::string> texts;  // the typed form of each number, with two decimals
  int proven = 0, reachable = 0;
  for (int i = 0; i < 20'000; ++i) {
    const double q1 = azimuth(rng);
    const double numbers[4] = {inclination(rng), q1, rate(rng) * (i % 2 == 0 ? 1 : -1), q1 + change(rng)};
    const TurnOptions options{i % 5 == 0 ? 30.0 : 100.0, i % 3 != 0};
    const TurnEntries as_numbers{InputEntry::Number(numbers[0]), InputEntry::Number(numbers[1]),
                                 InputEntry::Number(numbers[2]), InputEntry::Number(numbers[3])};
    texts.clear();
    for (const double n : numbers) texts.push_back(std::to_string(std::round(n * 100) / 100));
    const TurnEntries as_texts{std::string_view(texts[0]), std::string_view(texts[1]), std::string_view(texts[2]),
                               std::string_view(texts[3])};
    const double cosine = std::cos((numbers[3] - numbers[1]) * std::numbers::pi / 180);
    for (const TTurnMode mode : kModes) {
      for (const TurnEntries& in : {as_numbers, as_texts}) {
        const bool done = ProvenAsShown(mode, in, options);
        if (mode != TTurnMode::FullPowerTurn || cosine > 0.01) {
          ++reachable;
          proven += done;
        } else if (cosine < -0.01) {
          EXPECT_FALSE(done) << "unreachable: " << Describe(mode, in, options);
        }
      }
    }
  }
  // Nearly every row is proven: the command's extended functions run for the
  // few left.
  EXPECT_GT(proven, reachable * 0.995) << proven << " of " << reachable;
}

// Rows the random ones practically never make, each proven and shown as the
// command shows it; a failure names what the row is there for.
TEST(ProvenResults, AreTheCommandsTextsAtTheEdgesOfTheToolfaces) {
  const TurnOptions toolfaces{100, true};
  const struct {
    TTurnMode mode;
    TurnTexts in;
    const char* what;
  } rows[] = {
      {TTurnMode::HoldInclinationTurn, {"135", "0", "3", "180.0001"},
       "a left turn just past a half turn ends at a toolface of -180, shown as 180"},
      {TTurnMode::HoldInclinationTurn, {"135", "0", "3", "-179.9999"}, "the same turn typed the other way round"},
      {TTurnMode::HoldInclinationTurn, {"135", "0", "3", "179.9999"}, "a right turn just short of a half turn"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const TurnEntries in{row.in.A1, row.in.Q1, row.in.K, row.in.Q2};
    EXPECT_TRUE(ProvenAsShown(row.mode, in, toolfaces)) << "not proven: " << Describe(row.mode, in, toolfaces);
  }
}

// The two adjacent doubles of an input across which a result's text changes:
// their results lie as near a rounding boundary as doubles can put them.
struct Boundary {
  double below, above;
};

std::optional<std::string> ResultText(TTurnMode mode, const TurnEntries& in, const TurnOptions& options,
                                      const std::string& name) {
  for (const std::string& text : CommandShows(mode, in, options)) {
    if (text.starts_with(name + "=")) return text;
  }
  return std::nullopt;
}

TEST(ProvenResults, HoldBackAtTheRoundingBoundaries) {
  std::mt19937_64 rng(2026);
  std::uniform_real_distribution<double> inclination(5, 85), change(5, 80), rate(1, 8), step(1e-4, 1e-2);
  const TurnOptions options{100, true};
  int boundaries = 0, held_back = 0;
  for (int i = 0; i < 400; ++i) {
    const TTurnMode mode = kModes[i % 3];
    const double a1 = inclination(rng), q1 = 10, k = rate(rng);
    const double q2 = q1 + change(rng);
    // Each result by the input it follows: the azimuth, and the rate for L.
    for (const std::string name : {"Y", "W", "A2", "L", "TF2"}) {
      const bool by_rate = name == "L";
      const auto entries = [&](double x) {
        return TurnEntries{InputEntry::Number(a1), InputEntry::Number(q1), InputEntry::Number(by_rate ? x : k),
                           InputEntry::Number(by_rate ? q2 : x)};
      };
      double low = by_rate ? k : q2;
      double high = low + step(rng);
      const std::optional<std::string> low_text = ResultText(mode, entries(low), options, name);
      if (!low_text || low_text == ResultText(mode, entries(high), options, name)) continue;
      while (std::nextafter(low, high) != high) {
        const double middle = low + (high - low) / 2;
        if (ResultText(mode, entries(middle), options, name) == low_text) {
          low = middle;
        } else {
          high = middle;
        }
      }
      ++boundaries;
      for (const double x : {low, high}) {
        if (!ProvenAsShown(mode, entries(x), options)) ++held_back;
      }
    }
  }
  EXPECT_GT(boundaries, 200);
  // Both sides of a boundary are within the bounds' reach of it.
  EXPECT_EQ(held_back, 2 * boundaries);
}

// Rows the command stops, faults or reports on are never proven.
TEST(ProvenResults, LeaveEveryOtherOutcomeToTheCommand) {
  const TurnOptions toolfaces{100, true};
  struct Row {
    TTurnMode mode;
    TurnTexts in;
    TurnOptions options;
  };
  const Row rows[] = {
      {TTurnMode::HoldInclinationTurn, {"0", "10", "3", "40"}, {}},       // EInvalidOp
      {TTurnMode::NinetyDegreeTurn, {"30", "10", "0", "40"}, {}},         // zero build rate
      {TTurnMode::FullPowerTurn, {"30", "10", "3", "140"}, {}},           // unreachable
      {TTurnMode::HoldInclinationTurn, {"30", "10", "3", "10"}, {}},      // acos: DOMAIN error
      {TTurnMode::NinetyDegreeTurn, {"30", "10", "3", "abc"}, {}},        // EConvertError
      {TTurnMode::NinetyDegreeTurn, {"30", "10", "1e-305", "40"}, {}},    // EOverflow
      {TTurnMode::NinetyDegreeTurn, {"1e300", "10", "3", "40"}, {}},      // far beyond a turn
      {TTurnMode::HoldInclinationTurn, {"30", "10", "3", "370"}, toolfaces},  // no side: no toolface
      {TTurnMode::HoldInclinationTurn, {"90", "0", "3", "180"}, toolfaces},   // a reversal
  };
  for (const Row& row : rows) {
    ClearFaults();
    EXPECT_FALSE(ProveResults(row.mode, {row.in.A1, row.in.Q1, row.in.K, row.in.Q2}, row.options))
        << row.in.A1 << " " << row.in.Q1 << " " << row.in.K << " " << row.in.Q2;
  }
  ClearFaults();  // the refused rows' flags are this test's, not the next one's
}

}  // namespace
}  // namespace azturn
