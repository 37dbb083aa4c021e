#pragma once
// The guard where a click reaches a calculate command: exceptions must not unwind
// through Qt's own code, so they are caught here and handed to the presenter that
// the application installs.

#include <functional>

#include "base/exceptions.h"

namespace azturn {

using ExceptionPresenter = std::function<void(const Exception& e)>;

// Installs the presenter and returns the previous one. Without one, the message
// is written to standard error.
ExceptionPresenter SetExceptionPresenter(ExceptionPresenter presenter);

// Runs the action. An Exception that escapes it is handed to the presenter; any
// other exception as an Exception with an empty message. The floating-point fault
// flags are clear before the presenter runs.
void RunGuarded(const std::function<void()>& action);

}  // namespace azturn
