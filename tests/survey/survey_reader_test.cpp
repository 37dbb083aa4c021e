// Reading a survey: which header names a column, what a good file gives, and
// the message each bad file gets.

#include "survey/survey_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "survey/column_names.h"
#include "survey/length_unit.h"

namespace azturn::survey {
namespace {

// The table checks ColumnNamed on each header text. A whole accepted name, in any case and with
// blanks trimmed, names its column, with or without a unit after an underscore or in round or
// square brackets. A name that only contains an accepted one or extends it gives nullopt, and so
// do an empty header and a bare unit.
TEST(ColumnNames, MatchWholeNamesWithOrWithoutAUnit) {
  // Each case pairs a header cell with the column it must name, or with nullopt when it must name
  // none.
  const struct {
    const char* header;
    std::optional<SurveyColumn> column;
  } cases[] = {
      {"MD", SurveyColumn::Depth},
      {"md", SurveyColumn::Depth},
      {" Depth ", SurveyColumn::Depth},
      {"Measured Depth", SurveyColumn::Depth},
      {"Measured_Depth", SurveyColumn::Depth},
      {"DEPT", SurveyColumn::Depth},
      {"MD_ft", SurveyColumn::Depth},
      {"MD (ft)", SurveyColumn::Depth},
      {"Measured Depth [m]", SurveyColumn::Depth},
      {"Inc", SurveyColumn::Inclination},
      {"INCL", SurveyColumn::Inclination},
      {"Incl.", SurveyColumn::Inclination},
      {"Inclination (deg)", SurveyColumn::Inclination},
      {"Inc_deg", SurveyColumn::Inclination},
      {"Azi", SurveyColumn::Azimuth},
      {"Az", SurveyColumn::Azimuth},
      {"Azim", SurveyColumn::Azimuth},
      {"AZM", SurveyColumn::Azimuth},
      {"Azimuth [deg]", SurveyColumn::Azimuth},
      {"Azi True", SurveyColumn::Azimuth},
      {"Azimuth Grid (deg)", SurveyColumn::Azimuth},
      {"Azi_mag", SurveyColumn::Azimuth},
      // Never by a part of a name.
      {"True Vertical Depth", std::nullopt},
      {"TVD", std::nullopt},
      {"TVD_m", std::nullopt},
      {"Depth TVD", std::nullopt},
      {"Vertical Section", std::nullopt},
      {"Inclination Angle", std::nullopt},
      {"Azimuth Change", std::nullopt},
      {"MDX", std::nullopt},
      {"AMD", std::nullopt},
      {"DLS", std::nullopt},
      {"", std::nullopt},
      {"(ft)", std::nullopt},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so the quoted header in the message tells
  // which case failed.
  for (const auto& c : cases) EXPECT_EQ(ColumnNamed(c.header), c.column) << "'" << c.header << "'";
}

// One station a test expects: depth, inclination and azimuth as read, and the number of the line
// it came from, counting the text's first line as 1.
struct Expected {
  double md, inc, azi;
  int line;
};

// Reads the whole text with the given options and compares each station field by field. Doubles
// are compared exactly, so an expected value must be the exact parse result, as 100 is for " 1e2
// ".
void ExpectStations(const std::string& text, const std::vector<Expected>& expected,
                    const SurveyReadOptions& options = {}) {
  // Puts the input text into every failure message below, so a failing shape of file can be told
  // from the others.
  SCOPED_TRACE(text);
  const auto stations = ReadSurveyText(text, options);
  // ASSERT returns from the helper when the counts differ, so the loop never indexes past the
  // shorter vector.
  ASSERT_EQ(stations.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stations[i].md, expected[i].md);
    EXPECT_EQ(stations[i].inc, expected[i].inc);
    EXPECT_EQ(stations[i].azi, expected[i].azi);
    EXPECT_EQ(stations[i].line, expected[i].line);
  }
}

TEST(SurveyReader, ReadsTheUsualShapesOfAFile) {
  const std::vector<Expected> two{{0, 0, 0, 2}, {100, 5, 40, 3}};
  ExpectStations("MD,Inc,Azi\n0,0,0\n100,5,40\n", two);
  ExpectStations("\xEF\xBB\xBFMD,Inc,Azi\r\n0,0,0\r\n100,5,40\r\n", two);  // mark, CR LF
  ExpectStations("MD,Inc,Azi\n0,0,0\n100,5,40", two);                      // no last line break
  // Without a header the first line is itself a station, numbered 1, and its fields are read in
  // the order MD, Inc, Azi.
  ExpectStations("0,0,0\n100,5,40\n", {{0, 0, 0, 1}, {100, 5, 40, 2}});    // no header
  // Other columns anywhere, a units row, blank lines, quotes, blanks around numbers.
  ExpectStations(
      "Station,TVD,Azimuth (deg),\"Inc\",Measured Depth\n,m,deg,deg,m\n\n1,0, 0 ,0,0\n"
      "2,99.87,\"40\",5, 1e2 \n",
      {{0, 0, 0, 4}, {100, 5, 40, 5}});
  // Azimuths outside [0, 360) name a direction.
  ExpectStations("MD,Inc,Azi\n0,10,370\n10,10,-10\n20,10,360\n30,10,-720.5\n",
                 {{0, 10, 10, 2}, {10, 10, 350, 3}, {20, 10, 0, 4}, {30, 10, 359.5, 5}});
}

// A file with two azimuth columns can be read when columns are chosen. Names match header cells in
// any case, so "azi grid" finds "Azi Grid", and numbers count from 1.
TEST(SurveyReader, ColumnsChosenByNameOrNumber) {
  const std::string two_azimuths = "MD,Inc,Azi True,Azi Grid\n0,0,10,12\n100,5,40,42\n";
  SurveyReadOptions by_name;
  by_name.columns = {"md", "INC", "azi grid"};
  ExpectStations(two_azimuths, {{0, 0, 12, 2}, {100, 5, 42, 3}}, by_name);
  SurveyReadOptions by_number;
  // Column 3 is "Azi True", so the azimuths read are 10 and 40 rather than the grid values 12 and
  // 42.
  by_number.columns = {"1", "2", "3"};
  ExpectStations(two_azimuths, {{0, 0, 10, 2}, {100, 5, 40, 3}}, by_number);
  // By number without a header.
  by_number.columns = {"3", "1", "2"};
  ExpectStations("5,40,100\n", {{100, 5, 40, 1}}, by_number);
}

TEST(SurveyReader, EachBadFileGetsAMessageNamingItsLineAndField) {
  // Each case pairs the text read with the whole message of the error it must raise.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "the survey has no stations"},
      {"MD,Inc,Azi\nft,deg,deg\n", "the survey has no stations"},
      {"MD,Inc,Azi,Azimuth\n0,0,0,0\n",
       "line 1: two azimuth columns, 'Azi' (column 3) and 'Azimuth' (column 4): choose one with --columns "
       "MD,INC,AZI (header names or column numbers)"},
      {"MD,Inc,Azi True,Azi Grid,Azi Magnetic\n",
       "line 1: three azimuth columns, 'Azi True' (column 3), 'Azi Grid' (column 4) and 'Azi Magnetic' "
       "(column 5): "
       "choose one with --columns MD,INC,AZI (header names or column numbers)"},
      // A header that names no column of a quantity: the names it may give, in the message.
      {"True Vertical Depth,Inc,Azi\n0,0,0\n",
       "line 1: no measured depth column in the header (accepted names: MD, Depth, Measured Depth or DEPT; "
       "whole, any case, a unit in brackets or after _ allowed)"},
      {"MD,Inc,Dir\n",
       "line 1: no azimuth column in the header (accepted names: Azi, Az, Azim, Azm or Azimuth; whole, any case, "
       "a unit in brackets or after _ allowed)"},
      {"Depth,Angle,Direction\n0,0,0\n",
       "line 1: no inclination column in the header (accepted names: Inc, Incl, Incl. or Inclination; whole, "
       "any case, a unit in brackets or after _ allowed)"},
      {"Length,Angle,Direction\n0,0,0\n",
       "line 1: neither a header naming MD, Inc and Azi columns nor a station of three numbers within the first "
       "50 lines (accepted names: MD, Depth, Measured Depth or DEPT; Inc, Incl, Incl. or Inclination; Azi, Az, "
       "Azim, Azm or Azimuth; whole, any case, a unit in brackets or after _ allowed)"},
      // A units row and a header unit that disagree; a row under the header that
      // is no units row (a text under the depth, nothing else) is a station.
      {"MD (ft),Inc,Azi\nm,deg,deg\n0,0,0\n",
       "line 2, field MD: the units row gives the depths in m, but the header in ft"},
      {"MD,Inc,Azi\nabc,,\n0,0,0\n", "line 2, field MD: 'abc' is not a valid floating point value."},
      {"MD,Inc,Azi\n0,0,0\n100,abc,40\n", "line 3, field Inc: 'abc' is not a valid floating point value."},
      {"MD,Inc,Azi\n0,0,0\n100,5,\n", "line 3, field Azi: empty"},
      {"MD,Inc,Azi\n0,0,0\n100,5,nan\n", "line 3, field Azi: 'nan' is not a valid floating point value."},
      {"MD,Inc,Azi\n0,0,0\n100,5,inf\n", "line 3, field Azi: 'inf' is not a valid floating point value."},
      {"MD,Inc,Azi\n0,0,0\n100,5,1e999\n", "line 3, field Azi: Floating point overflow."},
      {"MD,Inc,Azi\n0,0,0\n100,5\n", "line 3: too few columns: 2 of 3"},
      {"0,0,0\n100,5\n", "line 2: too few columns: 2 of 3"},
      {"MD,Inc,Azi\n0,0,0\n100,180.5,40\n",
       "line 3, field Inc: inclination 180.5 is outside [0, 180] degrees"},
      {"MD,Inc,Azi\n0,-1,0\n", "line 2, field Inc: inclination -1 is outside [0, 180] degrees"},
      {"MD,Inc,Azi\n0,0,0\n\n100,5,40\n100,6,40\n",
       "line 5, field MD: depth not increasing: 100 after 100 on line 4"},
      {"MD,Inc,Azi\n200,0,0\n100,5,40\n", "line 3, field MD: depth not increasing: 100 after 200 on line 2"},
      {"MD,Inc,Azi\n0,0,0\n\"100,5,40\n", "line 3: a quoted field is not closed on its line"},
      {"MD,Inc,Azi\nft,deg\n", "line 2: too few columns: 2 of 3"},
      {"MD,Inc,Azi\nft,5,deg\n", "line 2, field MD: 'ft' is not a valid floating point value."},
  };
  // ADD_FAILURE records a text that reads without an error but lets the loop go on to the other
  // cases.
  for (const auto& c : cases) {
    try {
      ReadSurveyText(c.text);
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const SurveyError& e) {
      // what() is copied into a std::string so that EXPECT_EQ compares the text and not the
      // pointers.
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

// Chosen columns that the header cannot give fail on the header's line and name the quantity they
// were chosen for.
TEST(SurveyReader, ColumnChoicesThatFitNoHeader) {
  SurveyReadOptions options;
  options.columns = {"MD", "Inc", "Azimuth"};
  try {
    ReadSurveyText("MD,Inc,Azi\n0,0,0\n", options);
    ADD_FAILURE();
  } catch (const SurveyError& e) {
    EXPECT_STREQ(e.what(), "line 1: no column is named 'Azimuth' (--columns, the azimuth)");
  }
  // Column 7 lies beyond the header's 3 columns, and the message gives both numbers.
  options.columns = {"1", "2", "7"};
  try {
    ReadSurveyText("MD,Inc,Azi\n0,0,0\n", options);
    ADD_FAILURE();
  } catch (const SurveyError& e) {
    EXPECT_STREQ(e.what(),
                 "line 1: --columns chooses column 7 for the azimuth, but the header has 3 columns");
  }
}

// Files as exports write them give the stations of the plain file, with lines
// (or rows) as the file numbers them.
TEST(SurveyReader, FilesAsTheFieldSendsThemReadAsTheirCleanCsv) {
  // The three stations every case must give. The line member is left at 0 here, because each
  // case's lines vector holds the expected line numbers.
  const std::vector<Expected> clean{{0, 0, 0, 0}, {100, 5.5, 40, 0}, {250.5, 12.25, 47, 0}};
  const struct {
    const char* name;
    std::string text;
    std::vector<int> lines;
    std::vector<std::string> notes;
  } cases[] = {
      {"title rows, key-value rows, trailing empty rows",
       "Survey report,,,,\nWell:,A-1,,,\n,,,,\nMD,Inc,Azi,,\n0,0,0,,\n100,5.5,40,,\n250.5,12.25,47,,\n,,,,\n,,,,\n",
       {5, 6, 7},
       {"Survey report", "Well:, A-1"}},
      {"a header cell over two lines", "\"Measured\nDepth\",\"Inc\",Azi\n0,0,0\n100,5.5,40\n\n250.5,12.25,47\n", {3, 4, 6}, {}},
      {"tabs", "Company\tX\nMD\tInc\tAzi\n0\t0\t0\n100\t5.5\t40\n250.5\t12.25\t47\n", {3, 4, 5}, {"Company, X"}},
      {"semicolons and decimal commas", "MD;Inc;Azi\n0;0;0\n100;5,5;40\n250,5;12,25;47\n", {2, 3, 4}, {}},
      {"runs of spaces", "  Measured Depth   Inc    Azi\n   0.0   0.00   0.0\n 100.0   5.50  40.0\n 250.5  12.25  47.0  \n",
       {2, 3, 4}, {}},
      {"no header, semicolons", "0;0;0\n100;5,5;40\n250,5;12,25;47\n", {1, 2, 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stations come only from Finish, after all the text has been fed, and Facts is read after
    // Finish.
    SurveyReader reader;
    reader.Feed(c.text);
    const auto stations = reader.Finish();
    ASSERT_EQ(stations.size(), clean.size());
    for (std::size_t i = 0; i < clean.size(); ++i) {
      EXPECT_EQ(stations[i].md, clean[i].md);
      EXPECT_EQ(stations[i].inc, clean[i].inc);
      EXPECT_EQ(stations[i].azi, clean[i].azi);
      EXPECT_EQ(stations[i].line, c.lines[i]);
    }
    EXPECT_EQ(reader.Facts().notes, c.notes);
  }
}

// An explicit delimiter is used even when the text would suggest another one.
TEST(SurveyReader, DelimiterGivenOverridesTheOneFound) {
  // Read as commas, the semicolons are part of the fields, and the line is no header.
  SurveyReadOptions options;
  // Split on commas, "MD;Inc;Azi" is a single field, so no header and no station of three numbers
  // is found.
  options.delimiter = table::Delimiter::Comma;
  try {
    ReadSurveyText("MD;Inc;Azi\n0;0;0\n", options);
    ADD_FAILURE();
  } catch (const SurveyError& e) {
    // Only the start is checked; the rest of the message, the list of accepted names, is checked
    // in full elsewhere.
    EXPECT_TRUE(std::string(e.what()).starts_with(
        "line 1: neither a header naming MD, Inc and Azi columns nor a station of three numbers within the first "
        "50 lines (accepted names: MD, Depth"))
        << e.what();
  }
  // Spaces splits on runs of blanks, so the plain space-separated file reads as usual.
  options.delimiter = table::Delimiter::Spaces;
  ExpectStations("MD Inc Azi\n0 0 0\n100 5 40\n", {{0, 0, 0, 2}, {100, 5, 40, 3}}, options);
}

// Facts: the unit comes from the depth header's unit or from a units row ("feet", "( m )",
// "[usft]", "metres"; usft counts as Foot, "hours" sets none). North comes from the azimuth name's
// qualifier in lower case. The tie comes from the TVD, NS and EW cells of the first station, with
// "12.3 S" giving -12.3 and "+N/-S" read as signed. TVDSS, Northing and Easting give no tie.
TEST(SurveyReader, HeaderGivesUnitNorthAndTieOn) {
  const struct {
    const char* text;
    std::optional<LengthUnit> unit;
    std::optional<std::string> north;
    std::optional<std::array<double, 3>> tie;
  } cases[] = {
      {"MD (ft),Inc,Azi\n0,0,0\n", LengthUnit::Foot, std::nullopt, std::nullopt},
      {"Depth [m],Inc,Azimuth Grid\n0,0,0\n", LengthUnit::Metre, "grid", std::nullopt},
      {"MD_usft,Inc,Azi_true\n0,0,0\n", LengthUnit::Foot, "true", std::nullopt},
      {"MD ( ft ),Inc,Azi (Magnetic)\n0,0,0\n", LengthUnit::Foot, "magnetic", std::nullopt},
      // A units row sets the unit as a header name's unit does, in the spellings
      // reports use; one that names no length sets none.
      {"MD,Inc,Azi\nfeet,deg,deg\n0,0,0\n", LengthUnit::Foot, std::nullopt, std::nullopt},
      {"Measured Depth,Incl,Azim\n( m ),(deg),(deg)\n0,0,0\n", LengthUnit::Metre, std::nullopt, std::nullopt},
      {"MD\tInc\tAzi\n[usft]\t\t\n0\t0\t0\n", LengthUnit::Foot, std::nullopt, std::nullopt},
      {"MD;Inc;Azi\nmetres;°;°\n0;0;0\n", LengthUnit::Metre, std::nullopt, std::nullopt},
      {"MD (m),Inc,Azi\nm,deg,deg\n0,0,0\n", LengthUnit::Metre, std::nullopt, std::nullopt},
      {"MD,Inc,Azi\nhours,deg,deg\n0,0,0\n", std::nullopt, std::nullopt, std::nullopt},
      {"MD,Inc,Azi,TVD,NS,EW\n2500,10,20,2480.5,12.3 S,4 E\n2600,11,21,,,\n", std::nullopt, std::nullopt,
       std::array<double, 3>{2480.5, -12.3, 4}},
      {"MD;Inc;Azi;TVD;+N/-S;+E/-W\n2500;10;20;2480,5;-12,3;4\n", std::nullopt, std::nullopt,
       std::array<double, 3>{2480.5, -12.3, 4}},
      // Never a subsea depth or map coordinates.
      {"MD,Inc,Azi,TVDSS,Northing,Easting\n0,0,0,-25,6500000,400000\n", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SurveyReader reader;
    reader.Feed(c.text);
    // The stations are discarded; Finish is still needed before Facts is read.
    reader.Finish();
    EXPECT_EQ(reader.Facts().unit, c.unit);
    EXPECT_EQ(reader.Facts().north, c.north);
    EXPECT_EQ(reader.Facts().tie, c.tie);
  }
}

// A spreadsheet's rows: the same header search, the rows' own numbers in messages.
TEST(SurveyReader, RowsOfASpreadsheet) {
  // row_word makes messages say "row". FeedRow takes the spreadsheet's own row numbers, gaps
  // included, so the second station is row 5. The header cell "Measured\nDepth (ft)" still names
  // the depth and gives Foot, and row 1 becomes a note.
  SurveyReadOptions rows;
  rows.row_word = "row";
  SurveyReader reader(rows);
  reader.FeedRow(1, {"Survey of A-1"});
  reader.FeedRow(3, {"Measured\nDepth (ft)", "Inc", "Azi"});
  reader.FeedRow(4, {"0", "0", "0"});
  reader.FeedRow(5, {"100", "5", "40"});
  const auto stations = reader.Finish();
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[1].line, 5);
  EXPECT_EQ(reader.Facts().unit, LengthUnit::Foot);
  EXPECT_EQ(reader.Facts().notes, std::vector<std::string>{"Survey of A-1"});
  // The empty azimuth is reported only at Finish, with the row word and the spreadsheet's row
  // number 7.
  SurveyReader bad(rows);
  bad.FeedRow(2, {"MD", "Inc", "Azi"});
  bad.FeedRow(7, {"100", "5", ""});
  try {
    bad.Finish();
    ADD_FAILURE();
  } catch (const SurveyError& e) {
    EXPECT_STREQ(e.what(), "row 7, field Azi: empty");
  }
}

// Pieces of any size give the stations of the whole text, the byte-order mark
// split over pieces too.
TEST(SurveyReader, PiecesOfAnySizeReadAsTheWhole) {
  // The text has the mark, CR LF endings and a units row, so small pieces split the three-byte
  // mark and each line ending.
  const std::string text = "\xEF\xBB\xBFMD,Inc,Azi\r\nm,deg,deg\r\n0,0,0\r\n100,5,40\r\n250.5,12.25,47\r\n";
  const auto whole = ReadSurveyText(text);
  // Sizes 1 to 7 put the piece boundaries at every offset of the mark and the line endings.
  for (std::size_t size = 1; size <= 7; ++size) {
    SurveyReader reader;
    // substr clamps at the end of the text, so the last piece may be shorter than size.
    for (std::size_t at = 0; at < text.size(); at += size)
      reader.Feed(std::string_view(text).substr(at, size));
    const auto stations = reader.Finish();
    ASSERT_EQ(stations.size(), whole.size()) << size;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(stations[i].md, whole[i].md);
      // Only depth and line number are compared with the whole-text reading.
      EXPECT_EQ(stations[i].line, whole[i].line);
    }
  }
}

}  // namespace
}  // namespace azturn::survey
