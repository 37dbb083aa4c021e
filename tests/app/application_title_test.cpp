#include "ui/application_title.h"

#include <gtest/gtest.h>

namespace azturn {
namespace {

TEST(ApplicationTitle, DerivedFromTheExecutablePath) {
  const struct {
    const char* path;
    const char* title;
    const char* file_name;
  } cases[] = {
      {"C:\\Tools\\MYCALC.EXE", "Mycalc", "MYCALC.EXE"},
      {"D:\\calc.new.exe", "calc", "calc.new.exe"},
      {"C:\\Tools\\.hidden.exe", "", ".hidden.exe"},
      {"/usr/bin/azturn", "azturn", "azturn"},
      {"/opt/Tools/AZTURN", "Azturn", "AZTURN"},
      {"/opt/x.y/Calc", "Calc", "Calc"},
      {"C:CALC.EXE", "C:calc", "CALC.EXE"},
      {"MYCALC", "Mycalc", "MYCALC"},
      {"/usr/bin/Ärger.bin", "Ärger", "Ärger.bin"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationTitleFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
    EXPECT_EQ(ExecutableFileName(QString::fromUtf8(c.path)), QString::fromUtf8(c.file_name)) << c.path;
  }
}

}  // namespace
}  // namespace azturn
