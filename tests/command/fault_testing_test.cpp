// A command that tests its faults once, with or without trying the proof by
// error bounds first, gives what the per-operation tests give: the same
// outcome, the same exception class and message, the same results and
// math-library reports in the same order. A fault flag the one test missed would
// show here as results where the other way throws.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "command/calculate.h"

namespace azturn {
namespace {

constexpr auto kNinety = TTurnMode::NinetyDegreeTurn;
constexpr auto kHold = TTurnMode::HoldInclinationTurn;
constexpr auto kFull = TTurnMode::FullPowerTurn;

// Everything a command showed, in order, as one text per event.
class EventLog final : public CalculationObserver {
public:
  void OnResult(ResultName name, std::string_view text) override {
    events.push_back(std::string(ResultNameText(name)) + "=" + std::string(text));
  }
  void OnMathReport(std::string_view text) override { events.push_back("report " + std::string(text)); }
  std::vector<std::string> events;
};

std::vector<std::string> RunCommand(TTurnMode mode, const TurnTexts& in, FaultTesting testing) {
  EventLog log;
  try {
    switch (CalculateFromTexts(mode, in, log, testing)) {
      case CalculateOutcome::Results: log.events.emplace_back("results"); break;
      case CalculateOutcome::ZeroBuildRate: log.events.emplace_back("zero build rate"); break;
      case CalculateOutcome::Unreachable: log.events.emplace_back("unreachable"); break;
    }
  } catch (const EZeroDivide& e) {
    log.events.push_back("EZeroDivide " + e.Message());
  } catch (const EInvalidOp& e) {
    log.events.push_back("EInvalidOp " + e.Message());
  } catch (const EOverflow& e) {
    log.events.push_back("EOverflow " + e.Message());
  } catch (const EConvertError& e) {
    log.events.push_back("EConvertError " + e.Message());
  }
  return log.events;
}

// The two ways that test once: the proof is tried first, or the caller tried it.
constexpr std::array kOnce{FaultTesting::OncePerCommand, FaultTesting::OncePerCommandUnproven};

std::string Describe(TTurnMode mode, const TurnTexts& in) {
  return std::to_string(static_cast<int>(mode)) + ": " + std::string(in.A1) + "," + std::string(in.Q1) + "," +
         std::string(in.K) + "," + std::string(in.Q2);
}

struct Row {
  TTurnMode mode;
  TurnTexts in;
  const char* last;  // the event that ends the command
};

// Every fault class this system can reach, at every place it can arise, also
// where the calculation would go on to a later error, a zero build rate or a
// math-library report if the fault were not caught where it happens.
const Row kRows[] = {
    {kNinety, {"30", "40", "3", "60"}, "results"},
    // Overflow converting each input, then a later conversion error or zero rate.
    {kNinety, {"1e400", "40", "3", "60"}, "EOverflow Floating point overflow"},
    {kHold, {"30", "2e310", "3", "60"}, "EOverflow Floating point overflow"},
    {kFull, {"30", "40", "1e400", "60"}, "EOverflow Floating point overflow"},
    {kNinety, {"30", "40", "3", "-2e310"}, "EOverflow Floating point overflow"},
    {kHold, {"1e400", "40", "3", "x"}, "EOverflow Floating point overflow"},
    {kFull, {"1e400", "", "3", "60"}, "EOverflow Floating point overflow"},
    {kNinety, {"1e400", "40", "0", "60"}, "EOverflow Floating point overflow"},
    {kFull, {"30", "1e400", "3", "200"}, "EOverflow Floating point overflow"},
    // The azimuth change overflows although both azimuths fit.
    {kNinety, {"30", "-1e310", "3", "1e310"}, "EOverflow Floating point overflow"},
    {kFull, {"30", "-1e310", "3", "1e310"}, "EOverflow Floating point overflow"},
    // Overflow of the length at the end of each method.
    {kNinety, {"30", "40", "1e-306", "60"}, "EOverflow Floating point overflow"},
    {kHold, {"30", "40", "1e-306", "60"}, "EOverflow Floating point overflow"},
    {kFull, {"30", "40", "1e-306", "60"}, "EOverflow Floating point overflow"},
    // 0/0 for the toolface at zero inclination; a NaN divided by zero is no fault.
    {kHold, {"0", "40", "3", "60"}, "EInvalidOp Invalid floating point operation"},
    {kFull, {"0", "40", "3", "60"}, "EInvalidOp Invalid floating point operation"},
    {kHold, {"0", "40", "3", "1e18"}, "EConvertError 'NAN' is not a valid floating point value"},
    {kHold, {"-0", "40", "1e-306", "60"}, "EInvalidOp Invalid floating point operation"},
    // NaNs that reach the display, with their domain reports.
    {kHold, {"30", "40", "3", "1e18"}, "EConvertError 'NAN' is not a valid floating point value"},
    {kFull, {"30", "40", "3", "1e18"}, "EConvertError 'NAN' is not a valid floating point value"},
    {kFull, {"45", "0", "3", "90.0000015345"}, "EConvertError 'NAN' is not a valid floating point value"},
    {kNinety, {"30", "40", "3", "1e18"}, "EConvertError 'NAN' is not a valid floating point value"},
    // Conversion errors, zero rates and refusals without a fault.
    {kNinety, {"", "0", "0", "0"}, "EConvertError '' is not a valid floating point value"},
    {kFull, {"1e4999", "40", "3", "60"}, "EConvertError '1e4999' is not a valid floating point value"},
    {kHold, {"30", "40", "1e-330", "60"}, "zero build rate"},
    {kFull, {"30", "0", "3", "120"}, "unreachable"},
    {kFull, {"30", "0", "0", "120"}, "zero build rate"},
};

TEST(FaultTesting, OneTestPerCommandShowsWhatEveryOperationShows) {
  for (const Row& row : kRows) {
    const std::vector<std::string> every = RunCommand(row.mode, row.in, FaultTesting::AfterEveryOperation);
    for (const FaultTesting once : kOnce) {
      EXPECT_EQ(RunCommand(row.mode, row.in, once), every) << Describe(row.mode, row.in);
    }
    ASSERT_FALSE(every.empty());
    EXPECT_EQ(every.back(), row.last) << Describe(row.mode, row.in);
  }
}

TEST(FaultTesting, ReportsMetPastAFaultAreDropped) {
  // The hold turn at zero inclination fails 0/0 for the toolface; the single
  // test carries on past it to the arc cosine of that NaN, which reports, but
  // the fault ends the command before any report.
  for (const FaultTesting once : kOnce) {
    EXPECT_EQ(RunCommand(kHold, {"0", "40", "3", "60"}, once),
              (std::vector<std::string>{"EInvalidOp Invalid floating point operation"}));
  }
}

// Texts that reach every branch: ordinary angles, right angles and reversals,
// zeros of both signs, values that overflow when converted or when divided,
// rates that vanish, texts that do not convert, and arguments past 2^53.
constexpr std::array<std::string_view, 26> kTexts{
    "0",     "-0",    "30",     "45",    "60",   "89.9999999", "90",     "120",    "180",
    "270",   "-200",  "3",      "-3",    "0.01", "1e-306",     "1e-330", "1e-320", "1e18",
    "1e400", "2e310", "-1e310", "1e310", "x",    "",           "1e4999", "5e15"};

TEST(FaultTesting, AgreesOnRandomRowsOfEdgeTexts) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> pick(0, kTexts.size() - 1);
  const std::array modes{kNinety, kHold, kFull};
  int faults = 0;
  for (int i = 0; i < 20000; ++i) {
    const TTurnMode mode = modes[static_cast<std::size_t>(i) % modes.size()];
    const TurnTexts in{kTexts[pick(random)], kTexts[pick(random)], kTexts[pick(random)],
                       kTexts[pick(random)]};
    const std::vector<std::string> every = RunCommand(mode, in, FaultTesting::AfterEveryOperation);
    for (const FaultTesting once : kOnce) ASSERT_EQ(RunCommand(mode, in, once), every) << Describe(mode, in);
    if (every.back().starts_with("EOverflow") || every.back().starts_with("EInvalidOp")) ++faults;
  }
  EXPECT_GT(faults, 1000) << "the texts should reach the faults often";
}

TEST(FaultTesting, DeferredStretchSeesAFaultRaisedEarlyInIt) {
  const DeferredFaultTests deferred;
  EXPECT_FALSE(FaultPending());
  const double overflowed = Stored(1e400L);
  ClearFaults();  // a method's own start does not lose what came before
  EXPECT_EQ(Quotient(1.0L, 2.0L), 0.5L);
  EXPECT_TRUE(FaultPending());
  EXPECT_EQ(overflowed, std::numeric_limits<double>::infinity());
}

TEST(FaultTesting, TestsResumeAfterTheDeferredStretch) {
  {
    const DeferredFaultTests deferred;
    (void)Quotient(0.0L, 0.0L);
  }
  EXPECT_FALSE(FaultPending()) << "the stretch leaves the flags clear";
  EXPECT_THROW((void)Quotient(1.0L, 0.0L), EZeroDivide);
}

}  // namespace
}  // namespace azturn
