#pragma once
// The start-up steps after the application object exists, and the message loop.

#include <functional>

#include "app/TApplication.h"

namespace azturn {

// Runs `create_and_show_main_form`, then the message loop until the main form is
// closed. Exit status: 0 after a normal close; 1 when the start-up failed, after
// its exception box has been shown.
int RunMainForm(TApplication& app, const std::function<void()>& create_and_show_main_form);

}  // namespace azturn
