#pragma once
// The main of a test program on Qt: one application object of type Application
// for all its tests, on the offscreen platform unless another one is asked for.

#include <gtest/gtest.h>
#include <QLocale>
#include <QtGlobal>

#include "tests/support/box_watchdog.h"
#include "ui/font_substitutes.h"

namespace azturn::testing {

template <typename Application>
int RunQtTests(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  // Numbers in the tests are written with ".", whatever the machine's locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  InstallFontSubstitutions();
  StartBoxWatchdog();
  return RUN_ALL_TESTS();
}

}  // namespace azturn::testing
