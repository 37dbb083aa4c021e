#pragma once
// Whether the window can be shown at all, checked before anything else, so that a
// program started without a usable display says so plainly and ends with status 1.

#include <QtGlobal>

namespace azturn {

// Whether a window system is named to show the window on (an X or Wayland
// display, or a platform chosen with QT_QPA_PLATFORM).
bool HasWindowSystem();

// Writes why the window cannot be shown (`why`, such as "no DISPLAY is set") and
// how to run the program on a virtual display instead, to standard error.
void ExplainNoWindowSystem(const char* program, const char* why);

// While it lives (around the creation of the application object), a window
// system that cannot be reached (an X display that cannot be opened) ends the
// program with ExplainNoWindowSystem and status 1, where Qt would abort. Qt's
// own messages meanwhile are held back, and passed on once the application
// object exists.
class WindowSystemStartWatch {
public:
  explicit WindowSystemStartWatch(const char* program);
  ~WindowSystemStartWatch();
  WindowSystemStartWatch(const WindowSystemStartWatch&) = delete;
  WindowSystemStartWatch& operator=(const WindowSystemStartWatch&) = delete;

private:
  QtMessageHandler previous_;
};

}  // namespace azturn
