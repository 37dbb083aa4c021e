// Loaded into a Qt Widgets program with LD_PRELOAD by bench/window_start: the
// program ends, status 0, once its first window has been painted, so that its
// run from start to exit is its time to the first paint. The program's own code
// knows nothing of it.
//
// It hooks in through qtHookData, the table Qt keeps for tools that attach to a
// running program: the entry Startup (5) is called when the application object
// has been made, and the hook then watches every event from there.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdlib>

extern quintptr qtHookData[];  // QtCore's hook table (qhooks_p.h)

namespace {

constexpr int kStartupHook = 5;  // QHooks::Startup

class ExitAfterFirstPaint final : public QObject {
public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!painted_ && event->type() == QEvent::Paint && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
      painted_ = true;
      // Queued: the window and its children are painted and flushed first.
      QMetaObject::invokeMethod(qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  bool painted_ = false;
};

void WatchTheApplication() { qApp->installEventFilter(new ExitAfterFirstPaint); }

[[maybe_unused]] const bool kInstalled = [] {
  qtHookData[kStartupHook] = reinterpret_cast<quintptr>(&WatchTheApplication);
  return true;
}();

}  // namespace
