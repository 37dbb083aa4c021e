#pragma once
// A page's calculate command on its edit boxes: the widget side of
// CalculateFromTexts (command/calculate.h). No arithmetic and no number text here.

#include <array>
#include <span>

#include <QLineEdit>

#include "calc/turn.h"

namespace azturn {

// The page's input boxes in the order A1, Q1, K, Q2.
using PageInputs = std::array<QLineEdit*, 4>;

// Reads the inputs and runs the command of `mode`. `results` are the result boxes
// in display order (ResultsOf(mode)); each receives its text as soon as it is
// formatted. A math-library report shows the math-library box in the middle of
// the command, which goes on when it is dismissed. A zero build rate, or a turn
// the method cannot reach, shows the zero-build-rate box and changes no box.
// Failures leave as exceptions (EConvertError, EZeroDivide, EInvalidOp, EOverflow).
void RunPageCommand(TTurnMode mode, const PageInputs& inputs, std::span<QLineEdit* const> results);

}  // namespace azturn
