// Cells pasted from a spreadsheet: with and without a header, a units row, the
// columns in another order, decimals with the locale's comma, and what is kept.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "job/pasted_cells.h"

namespace azturn::job {
namespace {

TEST(PastedCells, HeadersUnitsOrderAndDecimals) {
  struct Case {
    const char* name;
    std::string text;
    char decimal;
    std::vector<SheetRow> rows;
    bool header;
  };
  const std::vector<Case> cases{
      {"bare cells", "0\t0\t0\r\n100\t2.5\t45\r\n", '.', {{"0", "0", "0"}, {"100", "2.5", "45"}}, false},
      {"a header and a units row, the columns reordered",
       "Azimuth\tTVD\tMD\tInc\ndeg\tm\tm\tdeg\n45\t99\t100\t2.5\n",
       '.',
       {{"100", "2.5", "45"}},
       true},
      {"locale decimals", "MD\tInc\tAzi\n100,5\t2,25\t45\n", ',', {{"100.5", "2.25", "45"}}, true},
      {"comma-separated when no tab", "MD,Inc,Azi\n100,2.5,45\n", '.', {{"100", "2.5", "45"}}, true},
      {"a bad cell kept for the sheet to mark", "100\t2x\t45\n200\t3", '.', {{"100", "2x", "45"}, {"200", "3", ""}},
       false},
      {"quoted cells from a spreadsheet", "\"100\"\t\"2.5\"\t\"45\"\n", '.', {{"100", "2.5", "45"}}, false},
  };
  for (const Case& c : cases) {
    const PastedCells pasted = ReadPastedCells(c.text, c.decimal);
    EXPECT_EQ(pasted.rows, c.rows) << c.name;
    EXPECT_EQ(pasted.had_header, c.header) << c.name;
  }
}

// The north the azimuth column's header names, as the survey reader reads it from a file.
TEST(PastedCells, TheAzimuthHeadersNorth) {
  struct Case {
    std::string text;
    std::optional<std::string> north;
  };
  const std::vector<Case> cases{
      {"MD\tInc\tAzi True\n100\t2.5\t45\n", "true"},
      {"Azimuth (Grid)\tMD\tInc\n45\t100\t2.5\n", "grid"},
      {"MD (ft)\tInc\tAzi_mag\tTVD\nft\tdeg\tdeg\tft\n100\t2.5\t45\t99\n", "magnetic"},
      {"MD\tInc\tAzi\n100\t2.5\t45\n", std::nullopt},   // a header that names no north
      {"100\t2.5\t45\n", std::nullopt},                 // no header
      {"MD\tInc\tGrid\n100\t2.5\t45\n", std::nullopt},  // no azimuth column: the first three taken
  };
  for (const Case& c : cases) {
    const PastedCells pasted = ReadPastedCells(c.text);
    EXPECT_EQ(pasted.north, c.north) << c.text;
    ASSERT_EQ(pasted.rows.size(), 1u) << c.text;
    EXPECT_EQ(pasted.rows[0], (SheetRow{"100", "2.5", "45"})) << c.text;
  }
}

TEST(PastedCells, CopiedCellsPasteBackAsTheyWere) {
  const std::vector<SheetRow> rows{{"0", "0", "0"}, {"1e3", " 12.5", "x"}};
  EXPECT_EQ(ReadPastedCells(CopiedCells(rows)).rows, rows);
}

}  // namespace
}  // namespace azturn::job

namespace azturn::job {
namespace {

// Slide and TFset come by their header names, in any place; without a header
// they are the fourth and fifth cells only while the sheet shows them.
TEST(PastedCells, SlideAndTfSetColumns) {
  struct Case {
    const char* name;
    std::string text;
    bool sheet_shows;
    std::vector<SheetRow> rows;
    bool slide_columns;
  };
  const std::vector<Case> cases{
      {"by the header, reordered, with units",
       "TF Set\tMD\tInc\tAzi\tSlide Length\ndeg\tm\tdeg\tdeg\tm\n-30\t100\t2.5\t45\t9,5\n",
       false,
       {{"100", "2.5", "45", "9,5", "-30"}},
       true},
      {"a Slide column alone", "MD,Inc,Azi,Slid\n100,2.5,45,12\n", false, {{"100", "2.5", "45", "12", ""}}, true},
      {"no header, the sheet shows them", "100\t2.5\t45\t12\t-20\t99\n", true, {{"100", "2.5", "45", "12", "-20"}},
       false},
      {"no header, the sheet does not show them", "100\t2.5\t45\t12\t-20\n", false, {{"100", "2.5", "45"}}, false},
  };
  for (const Case& c : cases) {
    const PastedCells pasted = ReadPastedCells(c.text, '.', c.sheet_shows);
    EXPECT_EQ(pasted.rows, c.rows) << c.name;
    EXPECT_EQ(pasted.slide_columns, c.slide_columns) << c.name;
  }
  const std::vector<SheetRow> rows{{"0", "0", "0", "", ""}, {"30", "2", "45", "12.5", "-20"}};
  EXPECT_EQ(ReadPastedCells(CopiedCells(rows, true), '.', true).rows, rows);
}

}  // namespace
}  // namespace azturn::job
