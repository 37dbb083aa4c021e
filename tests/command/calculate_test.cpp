#include "command/calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "base/extended_format.h"
#include "tests/support/worked_rows.h"

namespace azturn {
namespace {

using Written = std::vector<std::pair<std::string, std::string>>;

constexpr auto kNinety = TTurnMode::NinetyDegreeTurn;
constexpr auto kHold = TTurnMode::HoldInclinationTurn;
constexpr auto kFull = TTurnMode::FullPowerTurn;

// Runs one command and records what it wrote, whether it noticed a zero build
// rate, and the message of the exception that ended it.
struct CommandRun {
  Written written;
  int zero_notices = 0;
  std::string error;
  std::string error_kind;
};

// Keeps the math-library reports of every command run through it.
class ReportRecorder final : public CalculationObserver {
public:
  void OnResult(ResultName name, std::string_view text) override {
    if (run_ != nullptr) run_->written.emplace_back(ResultNameText(name), text);
  }
  void OnMathReport(std::string_view text) override { reports.emplace_back(text); }

  CommandRun Calculate(TTurnMode mode, TurnTexts texts, const TurnOptions& options = {}) {
    CommandRun run;
    run_ = &run;
    try {
      if (CalculateFromTexts(mode, texts, *this, FaultTesting::AfterEveryOperation, options) ==
          CalculateOutcome::ZeroBuildRate)
        ++run.zero_notices;
    } catch (const EConvertError& e) {
      run.error_kind = "convert";
      run.error = e.Message();
    } catch (const EMathError& e) {
      run.error_kind = "fault";
      run.error = e.Message();
    }
    run_ = nullptr;
    return run;
  }

  std::vector<std::string> reports;

private:
  CommandRun* run_ = nullptr;
};

class Command : public ::testing::Test {
protected:
  CommandRun Calculate(TTurnMode mode, TurnTexts texts, const TurnOptions& options = {}) {
    return recorder.Calculate(mode, texts, options);
  }
  ReportRecorder recorder;
};

TEST_F(Command, WorkedRowsShowTheirExactTexts) {
  for (const testing::WorkedRow& row : testing::WorkedRows()) {
    const auto& [a1, q1, k, q2] = row.inputs;
    Written shown;
    for (const auto& [name, text] : {std::pair{"Y", row.Y}, {"W", row.W}, {"A2", row.A2}, {"L", row.L}}) {
      if (text != nullptr) shown.emplace_back(name, text);
    }
    const CommandRun run = Calculate(row.mode, {a1, q1, k, q2});
    EXPECT_EQ(run.written, shown) << a1 << ", " << q1 << ", " << k << ", " << q2;
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.zero_notices, 0);
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// The build rate alone decides: a zero K with every other input non-zero is
// noticed, and zeros everywhere but K are not.
TEST_F(Command, ZeroBuildRateIsNoticedAndNothingIsWritten) {
  for (TTurnMode mode : {kNinety, kHold, kFull}) {
    for (const char* k : {"0", "0.000", "-0", " +.0e5 ", "1e-330"}) {
      const CommandRun run = Calculate(mode, {"30", "40", k, "60"});
      EXPECT_EQ(run.zero_notices, 1) << k;
      EXPECT_TRUE(run.written.empty()) << k;
      EXPECT_EQ(run.error, "") << k;
    }
  }
  for (const TurnTexts& in :
       {TurnTexts{"0", "40", "3", "60"}, TurnTexts{"30", "0", "3", "60"}, TurnTexts{"30", "40", "3", "0"}}) {
    const CommandRun run = Calculate(kNinety, in);
    EXPECT_EQ(run.zero_notices, 0) << in.A1 << ", " << in.Q1 << ", " << in.Q2;
    EXPECT_EQ(run.written.size(), 3u) << in.A1 << ", " << in.Q1 << ", " << in.Q2;
  }
}

TEST_F(Command, FullPowerBeyondARightAngleIsRefusedLikeAZeroBuildRate) {
  for (const TurnTexts& in : {TurnTexts{"30", "0", "3", "120"}, TurnTexts{"45", "10", "4", "-200"},
                              TurnTexts{"30", "40", "3", "220"}}) {
    const CommandRun run = Calculate(kFull, in);
    EXPECT_EQ(CalculateFromTexts(kFull, in, recorder), CalculateOutcome::Unreachable) << in.Q2;
    EXPECT_TRUE(run.written.empty()) << in.Q2;
    EXPECT_EQ(run.error, "") << in.Q2;
  }
  // A zero build rate is looked at first, and the other methods reach such turns.
  EXPECT_EQ(CalculateFromTexts(kFull, {"30", "0", "0", "120"}, recorder), CalculateOutcome::ZeroBuildRate);
  EXPECT_EQ(CalculateFromTexts(kNinety, {"30", "0", "3", "120"}, recorder), CalculateOutcome::Results);
  EXPECT_EQ(CalculateFromTexts(kHold, {"30", "0", "3", "120"}, recorder), CalculateOutcome::Results);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(Command, FailuresStopBeforeAnyResult) {
  const struct {
    TTurnMode mode;
    TurnTexts in;
    const char* kind;
    const char* message;
  } cases[] = {
      {kNinety, {"", "0", "0", "0"}, "convert", "'' is not a valid floating point value"},
      {kNinety, {"30", "40", "0", "6O"}, "convert", "'6O' is not a valid floating point value"},
      {kHold, {"30", " 4 0 ", "x", "6O"}, "convert", "' 4 0 ' is not a valid floating point value"},
      {kHold, {"0", "40", "3", "60"}, "fault", "Invalid floating point operation"},
      {kFull, {"0", "40", "3", "60"}, "fault", "Invalid floating point operation"},
      {kNinety, {"30", "40", "1e400", "60"}, "fault", "Floating point overflow"},
      {kNinety, {"30", "40", "0", "2e310"}, "fault", "Floating point overflow"},
      {kNinety, {"30", "40", "1e-306", "60"}, "fault", "Floating point overflow"},
      {kFull, {"1e4999", "40", "3", "60"}, "convert", "'1e4999' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    const CommandRun run = Calculate(c.mode, c.in);
    EXPECT_EQ(run.error_kind, c.kind) << c.message;
    EXPECT_EQ(run.error, c.message);
    EXPECT_TRUE(run.written.empty()) << c.message;
    EXPECT_EQ(run.zero_notices, 0) << c.message;
  }
  EXPECT_TRUE(recorder.reports.empty()) << "a fault stops before any later mathematics function";
}

TEST_F(Command, NextCalculationAfterAFaultIsClean) {
  ASSERT_EQ(Calculate(kHold, {"0", "40", "3", "60"}).error_kind, "fault");
  EXPECT_EQ(Calculate(kNinety, {"30", "40", "3", "60"}).written,
            (Written{{"Y", "10.314"}, {"A2", "31.567"}, {"L", "343.803"}}));
}

TEST_F(Command, NaNFailsAtTheDisplayOfTheFirstNaNResult) {
  const CommandRun huge = Calculate(kHold, {"30", "40", "3", "1e18"});
  EXPECT_EQ(recorder.reports, (std::vector<std::string>{"acos: DOMAIN error", "acos: DOMAIN error"}));
  EXPECT_EQ(huge.error, "'NAN' is not a valid floating point value");
  EXPECT_TRUE(huge.written.empty());

  recorder.reports.clear();
  const CommandRun right_angle = Calculate(kFull, {"45", "0", "3", "90.0000015345"});
  // At this change the x87 format's rounding takes the dogleg just past the
  // inclination, and both arc cosines after it leave their domain; a wider
  // long double (arm64's quadruple precision) rounds so that one does.
  if (kExtendedIsX87) {
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"acos: DOMAIN error", "acos: DOMAIN error"}));
  } else {
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"acos: DOMAIN error"}));
  }
  EXPECT_EQ(right_angle.written, (Written{{"Y", "45"}})) << "Y is written before W fails";
  EXPECT_EQ(right_angle.error, "'NAN' is not a valid floating point value");

  recorder.reports.clear();
  const CommandRun full = Calculate(kFull, {"30", "40", "3", "1e18"});
  EXPECT_EQ(recorder.reports.size(), 3u);
  EXPECT_EQ(full.error, "'NAN' is not a valid floating point value");
  EXPECT_TRUE(full.written.empty());
}

// Asking for the toolfaces changes nothing else: the same reports in the same
// order, the same results, the same failure at the same place.
TEST_F(Command, ToolfacesAddNothingButTheirOwnResults) {
  TurnOptions toolfaces;
  toolfaces.toolfaces = true;
  const struct {
    TTurnMode mode;
    TurnTexts texts;
  } cases[] = {{kNinety, {"30", "40", "3", "1e18"}}, {kHold, {"30", "40", "3", "1e18"}},
               {kFull, {"30", "40", "3", "1e18"}},   {kFull, {"45", "0", "3", "90.0000015345"}},
               {kHold, {"30", "40", "3", "170"}},    {kNinety, {"30", "350", "3", "10"}},
               {kHold, {"0", "40", "3", "60"}},      {kFull, {"30", "40", "1e-320", "60"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.texts.Q2));
    recorder.reports.clear();
    const CommandRun plain = Calculate(c.mode, c.texts);
    const std::vector<std::string> plain_reports = recorder.reports;
    recorder.reports.clear();
    CommandRun with = Calculate(c.mode, c.texts, toolfaces);
    EXPECT_EQ(recorder.reports, plain_reports);
    EXPECT_EQ(with.error, plain.error);
    std::erase_if(with.written, [](const auto& result) { return result.first.starts_with("TF"); });
    EXPECT_EQ(with.written, plain.written);
  }
}

TEST_F(Command, ResultOrderPerMethod) {
  const auto names = [](TTurnMode mode) {
    std::string joined;
    for (ResultName n : ResultsOf(mode)) joined += std::string(ResultNameText(n)) + " ";
    return joined;
  };
  EXPECT_EQ(names(kNinety), "Y A2 L ");
  EXPECT_EQ(names(kHold), "Y W L ");
  EXPECT_EQ(names(kFull), "Y W A2 L ");
}

}  // namespace
}  // namespace azturn
