// One application object, the program's own, for all application tests, on the
// offscreen platform unless another one is asked for.

#include <gtest/gtest.h>
#include <QLocale>
#include <QtGlobal>

#include "app/TApplication.h"
#include "tests/support/box_watchdog.h"
#include "ui/font_substitutes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  azturn::TApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  azturn::InstallFontSubstitutions();
  azturn::testing::StartBoxWatchdog();
  return RUN_ALL_TESTS();
}
