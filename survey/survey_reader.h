#pragma once
// Reading a survey from CSV text: measured depth, inclination and azimuth of each
// station, in the order of the file.
//
// - A UTF-8 byte-order mark at the start is skipped; lines end in LF or CR LF;
//   blank lines are skipped; a field may be quoted ("..." with "" for a quote,
//   within its line). Numbers as the window's boxes read them (ParseDouble of
//   numtext/parse_number.h); tabs around a field count as blanks too, as
//   spreadsheets pad columns with them. A field that is no number gets the one
//   message for a bad number ("'5x' is not a valid floating point value."), a
//   number beyond the double range "Floating point overflow.".
// - The first line is a header when a field of it names a column
//   (survey/column_names.h) or when its first three fields are not all numbers.
//   Each of the three quantities must then be named by exactly one column:
//   other columns are ignored, and a quantity named by two (an azimuth true and
//   grid) is refused with a message that names both and the option that chooses
//   (--columns). A line right under the header whose three chosen fields are all
//   not numbers ("ft,deg,deg") is a units row and skipped.
// - Without a header the first three columns are MD, Inc, Azi.
// - Inclination in [0, 180] degrees; azimuths outside [0, 360) are read as the
//   direction they name (370 is 10, -10 is 350); depths strictly increasing.
// Anything else is a SurveyError naming the line and the field, raised before the
// caller has any station to write: a survey is read whole, then used.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "survey/survey_error.h"

namespace azturn::survey {

// One surveyed station as read: degrees; inc in [0, 180], azi in [0, 360).
struct SurveyStation {
  double md = 0, inc = 0, azi = 0;
  int line = 0;  // the line of the file it came from
  std::string group = {};  // the text of the group column (SurveyReadOptions::group_column), blanks trimmed
};

// A chosen column: its header name (whole, case-insensitive) or its number from 1.
using ColumnChoice = std::string;

struct SurveyReadOptions {
  // MD, Inc and Azi columns chosen by the user (the --columns option) instead of
  // by the header names; a choice by number also works without a header.
  std::optional<std::array<ColumnChoice, 3>> columns;
  // A column read beside the three, by header name (many wells in one file, the
  // --well option): each station carries its text, and depths increase within
  // each of its values only.
  std::optional<std::string> group_column;
  // With a group column: a station that cannot be read is handed here with its
  // group's text, and the reading goes on; without, it is thrown.
  std::function<void(const std::string& group, const SurveyError& error)> bad_station;
};

// Reads a survey fed in pieces of any size (a read buffer at a time), so the text
// need not be held whole. The stations are kept, or handed one by one to a
// handler as they are read and then forgotten (a file read twice needs no room
// for its stations).
class SurveyReader {
public:
  using StationHandler = std::function<void(const SurveyStation&)>;

  // Without a handler the stations are kept for Finish.
  explicit SurveyReader(SurveyReadOptions options = {}, StationHandler each = {});

  // Reads the complete lines of `bytes` (the rest waits for the next piece).
  // Throws SurveyError.
  void Feed(std::string_view bytes);

  // Reads the last line and hands over the stations kept (none with a handler).
  // Throws SurveyError, also for a survey without stations.
  std::deque<SurveyStation> Finish();

private:
  enum class Expect { FirstLine, UnitsOrData, Data };
  void ReadLine(std::string_view line);
  void ReadFirstLine();
  void ChooseColumnsByHeader();
  bool ChosenFieldsAreNumbers() const;
  void ReadStation();
  void ReadStationOfGroup();

  SurveyReadOptions options_;
  Expect expect_ = Expect::FirstLine;
  bool at_start_ = true;  // the byte-order mark may come
  int line_ = 0;
  std::string partial_;                         // an incomplete line from the last piece
  std::vector<std::string> fields_;             // the current line's fields
  std::array<std::size_t, 3> column_{0, 1, 2};  // MD, Inc, Azi: field indexes
  StationHandler each_;
  std::deque<SurveyStation> stations_;
  std::optional<SurveyStation> last_;  // the station before, for the depth check
  std::optional<std::size_t> group_at_;                       // the group column's field
  std::map<std::string, SurveyStation, std::less<>> last_of_group_;  // the depth check by group
};

// The whole text at once.
std::deque<SurveyStation> ReadSurveyText(std::string_view text, const SurveyReadOptions& options = {});

// The number of a survey's field: ParseDouble of the field without the blanks
// (spaces and tabs) around it. Raises EConvertError naming the whole field, or
// EOverflow (base/exceptions.h).
double SurveyNumber(std::string_view field);

}  // namespace azturn::survey
