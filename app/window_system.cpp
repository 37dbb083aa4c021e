#include "app/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>

namespace azturn {
namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

// The watch's state: a message handler is a plain function.
const char* watched_program = "azturn";
std::vector<HeldMessage> held;

void HoldOrExplain(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    const QByteArray display = qgetenv("DISPLAY");
    const std::string why = display.isEmpty() ? std::string("the window system cannot be reached")
                                              : "cannot open the display '" + display.toStdString() + "'";
    ExplainNoWindowSystem(watched_program, why.c_str());
    std::_Exit(1);  // nothing of the program's own exists yet
  }
  held.push_back({type, text});
}

}  // namespace

bool HasWindowSystem() {
#ifdef _WIN32
  return true;  // a Windows program always starts on a desktop
#else
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

void ExplainNoWindowSystem(const char* program, const char* why) {
  std::fprintf(stderr,
               "azturn is a desktop program and needs a desktop session (%s).\n"
               "To run it on a virtual display instead: xvfb-run -a %s\n",
               why, program);
}

WindowSystemStartWatch::WindowSystemStartWatch(const char* program) {
  watched_program = program;
  previous_ = qInstallMessageHandler(HoldOrExplain);
}

WindowSystemStartWatch::~WindowSystemStartWatch() {
  qInstallMessageHandler(previous_);
  const std::vector<HeldMessage> messages = std::exchange(held, {});
  for (const HeldMessage& m : messages) {
    const QMessageLogContext context;
    if (previous_ != nullptr) {
      previous_(m.type, context, m.text);
    } else {
      std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
    }
  }
}

}  // namespace azturn
