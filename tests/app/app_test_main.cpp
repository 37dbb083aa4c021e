// The main of the application tests: the program's own application object.

#include "app/TApplication.h"
#include "tests/support/qt_test_main.h"

int main(int argc, char** argv) { return azturn::testing::RunQtTests<azturn::TApplication>(argc, argv); }
