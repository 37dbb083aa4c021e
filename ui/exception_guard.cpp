#include "ui/exception_guard.h"

#include <exception>
#include <iostream>
#include <utility>

#include <QWidget>

#include "calc/fpfault.h"

namespace azturn {
namespace {

void WriteToStandardError(const Exception& e) { std::cerr << e.Message() << '\n'; }

ExceptionPresenter& Presenter() {
  static ExceptionPresenter presenter = WriteToStandardError;
  return presenter;
}

void Present(const Exception& e) noexcept {
  ClearFaults();
  // A control that still holds the mouse would keep it while the box is open.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  try {
    Presenter()(e);
  } catch (...) {
    // Nothing may unwind into Qt's event dispatch; standard error is the last resort.
    WriteToStandardError(e);
  }
}

}  // namespace

ExceptionPresenter SetExceptionPresenter(ExceptionPresenter presenter) {
  if (!presenter) presenter = WriteToStandardError;
  return std::exchange(Presenter(), std::move(presenter));
}

void RunGuarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    Present(e);
  } catch (...) {
    Present(Exception(""));
  }
}

}  // namespace azturn
