#pragma once
// The calculate command of a page, from input texts to result texts.
//
// Steps, in this order: convert A1, Q1, K and Q2 one by one (ParseNumber, then
// DegToRad, stored as doubles); if the stored K is zero (either sign), notify the
// zero build rate and stop; for the full-power turn, if the turn goes beyond a
// right angle (TurnsBeyondRightAngle), which no full-power arc reaches, notify the
// same way and stop; compute every result of the method; then format each
// result in display order and hand it to the sink before formatting the next.
// Conversion errors (EConvertError) and floating-point faults (EZeroDivide,
// EInvalidOp, EOverflow) leave as exceptions; results already handed to the sink
// stay handed. Math-library reports go to the reporter of calc/mathfunc.h.

#include <functional>
#include <span>
#include <string>

#include "calc/turn.h"

namespace azturn {

inline constexpr const char* ZeroBuildRateMessage = "给的条件错了，请重新输入！";
inline constexpr const char* ZeroBuildRateCaption = " 消息 !";

enum class ResultName { Y, W, A2, L };

// "Y", "W", "A2" or "L".
const char* ResultNameText(ResultName name) noexcept;

// The results a method shows, in display order: Y, A2, L; Y, W, L; Y, W, A2, L.
std::span<const ResultName> ResultsOf(TTurnMode mode) noexcept;

struct TurnTexts {
  std::string A1, Q1, K, Q2;
};

using ResultSink = std::function<void(ResultName name, const std::string& text)>;
// Called for ZeroBuildRate and Unreachable alike: both show the zero-build-rate message.
using ZeroBuildRateNotifier = std::function<void()>;

enum class CalculateOutcome {
  Results,
  ZeroBuildRate,  // K is zero: nothing computed
  Unreachable,    // the method cannot reach Q2 (full power beyond a right angle)
};

CalculateOutcome CalculateFromTexts(TTurnMode mode, const TurnTexts& inputs, const ResultSink& sink,
                                    const ZeroBuildRateNotifier& notify_zero_build_rate);

}  // namespace azturn
