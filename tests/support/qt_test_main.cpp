// The main of the window tests and the window soak: one QApplication for the
// whole program, on the offscreen platform unless another one is asked for.

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>
#include <QtGlobal>

#include "tests/support/box_watchdog.h"
#include "ui/font_substitutes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Numbers in the tests are written with ".", whatever the machine's locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  azturn::InstallFontSubstitutions();
  azturn::testing::StartBoxWatchdog();
  return RUN_ALL_TESTS();
}
