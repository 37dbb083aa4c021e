#include "tests/support/box_watchdog.h"

#include <utility>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTimer>

namespace azturn::testing {
namespace {

std::function<void(QMessageBox&)> inspector;

void FailAndClose(QMessageBox& box) {
  ADD_FAILURE() << "unexpected message box \"" << box.windowTitle().toStdString()
                << "\": " << box.text().toStdString();
  box.close();
}

void VisitVisibleBoxes(const std::function<void(QMessageBox&)>& visit) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(window);
    if (box != nullptr && box->isVisible()) visit(*box);
  }
}

}  // namespace

void StartBoxWatchdog() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] { VisitVisibleBoxes(inspector ? inspector : FailAndClose); });
  timer->start(10);
}

void SweepBoxes() { VisitVisibleBoxes(FailAndClose); }

ExpectBoxes::ExpectBoxes(std::function<void(QMessageBox& box)> inspect) { inspector = std::move(inspect); }

ExpectBoxes::~ExpectBoxes() { inspector = nullptr; }

}  // namespace azturn::testing
