#pragma once
// One calculation from the command line: "NAME<TAB>TEXT" lines on standard output,
// math-library reports and failures on standard error.

#include <cstdio>

#include "command/calculate.h"

namespace azturn::cli {

// Exit status: 0 with results, 1 after a zero build rate, a conversion error or a
// floating-point fault (results already printed stay printed).
int RunSingle(TTurnMode mode, const TurnTexts& inputs, std::FILE* out, std::FILE* err);

}  // namespace azturn::cli
