// The main of the window tests and the window soak.

#include <QApplication>

#include "tests/support/qt_test_main.h"

int main(int argc, char** argv) { return azturn::testing::RunQtTests<QApplication>(argc, argv); }
