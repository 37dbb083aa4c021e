#pragma once
// The calculate command of a page, from input texts to result texts.
//
// Steps, in this order: convert A1, Q1, K and Q2 one by one (ParseNumber, then
// DegToRad, stored as doubles); if the stored K is zero (either sign), stop with
// ZeroBuildRate; for the full-power turn, if the turn goes beyond a right angle
// (TurnsBeyondRightAngle), which no full-power arc reaches, stop with
// Unreachable; compute every result of the method; then format each result in
// display order and hand it to the observer before formatting the next.
// Conversion errors (EConvertError) and floating-point faults (EZeroDivide,
// EInvalidOp, EOverflow) leave as exceptions; results already handed over stay
// handed over. Math-library reports ("acos: DOMAIN error") reach the observer
// the moment they arise, in the middle of the calculation, which goes on once
// the observer returns.

#include <span>
#include <string_view>

#include "calc/turn.h"
#include "command/input_entry.h"

namespace azturn {

inline constexpr const char* ZeroBuildRateMessage = "给的条件错了，请重新输入！";
inline constexpr const char* ZeroBuildRateCaption = " 消息 !";

// TF and TF2: the toolface with the side of the turn, at the start and at the
// end of the arc (calc/turn_toolface.h); only when TurnOptions::toolfaces asks.
enum class ResultName { Y, W, A2, L, TF, TF2 };

// "Y", "W", "A2", "L", "TF" or "TF2".
const char* ResultNameText(ResultName name) noexcept;

// The results a method shows, in display order: Y, A2, L; Y, W, L; Y, W, A2, L.
std::span<const ResultName> ResultsOf(TTurnMode mode) noexcept;

// The same with the toolfaces after W (after Y for the 90-degree turn):
// Y, TF, TF2, A2, L; Y, W, TF, TF2, L; Y, W, TF, TF2, A2, L.
std::span<const ResultName> ResultsWithToolfaces(TTurnMode mode) noexcept;

// What the command line adds to a page's command; the window uses the defaults.
struct TurnOptions {
  double per = 100;        // K is degrees per `per` length units; positive and finite
  bool toolfaces = false;  // also hand over TF and TF2, shown in (-180, 180]
};

// The four input texts, exactly as typed; the command reads them while it runs.
struct TurnTexts {
  std::string_view A1, Q1, K, Q2;
};

// What a front end sees of a running command, as it happens.
class CalculationObserver {
public:
  // A result's text, as the result box shows it.
  virtual void OnResult(ResultName name, std::string_view text) = 0;
  // A math-library report, such as "acos: DOMAIN error".
  virtual void OnMathReport(std::string_view text) = 0;
  // A result in display order that this case does not have: a toolface where
  // the turn has no side or no arc.
  virtual void OnNoResult(ResultName /*name*/) {}

protected:
  ~CalculationObserver() = default;
};

enum class CalculateOutcome {
  Results,        // every result was handed to the observer
  ZeroBuildRate,  // K is zero: nothing computed; show ZeroBuildRateMessage
  Unreachable,    // the method cannot reach Q2 (full power beyond a right angle);
                  // shown with the same message
};

// How a command finds its floating-point faults.
enum class FaultTesting {
  // A test after every operation that can fault: the window's way, where a
  // math-library report is shown the moment it arises.
  AfterEveryOperation,
  // One test when the calculation is done, before anything is handed over; the
  // math-library reports are held until then. When a fault flag is set there,
  // or the calculation throws, what it recorded is dropped and the command runs
  // again with AfterEveryOperation, which then decides the outcome. The observer
  // sees exactly what AfterEveryOperation shows, in the same order, only later:
  // for callers that take a command's output as a whole (the CSV batch). Rows
  // whose texts error bounds prove (command/proven_results.h) take no extended
  // calculation at all.
  OncePerCommand,
  // OncePerCommand for a row whose proof the caller has tried already and that
  // gave nothing (ProveResultsOfMany): the same, without trying it again.
  OncePerCommandUnproven,
};

CalculateOutcome CalculateFromTexts(TTurnMode mode, const TurnTexts& inputs, CalculationObserver& observer,
                                    FaultTesting testing = FaultTesting::AfterEveryOperation,
                                    const TurnOptions& options = {});

// The four inputs, each a text or a number (a program's caller, such as the
// Python module): the same steps, a number taking the place of ParseNumber.
struct TurnEntries {
  InputEntry A1, Q1, K, Q2;
};

CalculateOutcome CalculateFromEntries(TTurnMode mode, const TurnEntries& inputs, CalculationObserver& observer,
                                      FaultTesting testing = FaultTesting::AfterEveryOperation,
                                      const TurnOptions& options = {});

}  // namespace azturn
