#pragma once
// Reading a survey from a table as the field sends it: measured depth,
// inclination and azimuth of each station, in the order of the file.
//
// - Text: a UTF-8 byte-order mark at the start is skipped; lines end in LF or
//   CR LF. The delimiter is given (SurveyReadOptions::delimiter) or found: the
//   first of tab, semicolon (its numbers with a decimal comma), comma and runs of
//   spaces under which the first lines hold a header or a station
//   (table/delimiter.h). A field may be quoted ("..." with "" for a quote); a
//   data field within its line, a header cell over several lines (a line break
//   in a header name reads as a space).
// - Rows (a spreadsheet's, FeedRow): the same, without delimiters.
// - Blank rows, and rows whose fields are all empty, are skipped wherever they
//   are. Numbers as the window's boxes read them (ParseDouble of
//   numtext/parse_number.h); blanks and tabs around a field are no part of it. A
//   field that is no number gets the one message for a bad number ("'5x' is not
//   a valid floating point value."), a number beyond the double range "Floating
//   point overflow.".
// - The header is the first row within the first 50 lines that names an MD, an
//   inclination and an azimuth column (survey/column_names.h), or every column
//   --columns names; the rows before it are the file's notes. Each quantity must
//   be named by exactly one column: other columns are ignored, and a quantity
//   named by two (an azimuth true and grid) is refused with a message that
//   names both and the option that chooses (--columns); a header that names
//   no column of a quantity is refused with the names accepted in the message.
//   A row right under the header whose three chosen fields are no numbers
//   ("ft,deg,deg", "(m),,") is a units row. The unit in the depth column's
//   header name, or the depth's in the units row, is the file's length unit
//   (survey/length_unit.h; the two must agree); the azimuth header's
//   north is kept; TVD and N/E columns give the tie-on's position from the first
//   station ("12.3 S" is -12.3); Slide and TFset columns what the motor did in
//   the course ending at each station (an empty field: nothing said).
// - Without a header (the first row a station of numbers) the first three
//   columns are MD, Inc, Azi.
// - Inclination in [0, 180] degrees; azimuths outside [0, 360) are read as the
//   direction they name (370 is 10, -10 is 350); depths strictly increasing.
// Anything else is a SurveyError naming the line (or row) and the field, what
// was found and what was expected, raised before the caller has any station to
// write: a survey is read whole, then used.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "survey/length_unit.h"
#include "survey/survey_error.h"
#include "table/delimiter.h"

namespace azturn::survey {

// One surveyed station as read: degrees; inc in [0, 180], azi in [0, 360).
struct SurveyStation {
  double md = 0, inc = 0, azi = 0;
  int line = 0;  // the line of the file it came from
  std::string group = {};  // the text of the group column (SurveyReadOptions::group_column), blanks trimmed
  // The Slide and TFset columns (survey/column_names.h) where the file has them
  // and the field is not empty: the length slid in the course ending here (0 to
  // the course), the toolface set for it (degrees, any value).
  std::optional<double> slide = {}, tf_set = {};
};

// A chosen column: its header name (whole, case-insensitive) or its number from 1.
using ColumnChoice = std::string;

struct SurveyReadOptions {
  // MD, Inc and Azi columns chosen by the user (the --columns option) instead of
  // by the header names; a choice by number also works without a header.
  std::optional<std::array<ColumnChoice, 3>> columns;
  // The text's delimiter (--delimiter) instead of the one found.
  std::optional<table::Delimiter> delimiter;
  // What the messages call a row of the input: "line" for a text, "row" for a
  // spreadsheet's rows.
  const char* row_word = "line";
  // A column read beside the three, by header name (many wells in one file, the
  // --well option): each station carries its text, and depths increase within
  // each of its values only.
  std::optional<std::string> group_column;
  // With a group column: a station that cannot be read is handed here with its
  // group's text, and the reading goes on; without, it is thrown.
  std::function<void(const std::string& group, const SurveyError& error)> bad_station;
};

// What the file says besides its stations, known once its header is read.
struct SurveyFacts {
  std::vector<std::string> notes;  // the rows above the header, their non-empty fields joined by ", "
  std::optional<LengthUnit> unit;  // of the depths, from the depth column's header name
  std::optional<std::string> north;  // of the azimuths: "true", "grid" or "magnetic"
  std::optional<std::array<double, 3>> tie;  // TVD, N, E of the first station from its columns
  std::optional<table::Delimiter> delimiter;  // of a text, given or found
  bool slide_column = false, tf_set_column = false;  // the header names a Slide, a TFset column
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

  // Reads one row of a table already split into fields (a spreadsheet's):
  // `number` is its number in the messages. Not mixed with Feed.
  void FeedRow(int number, std::vector<std::string> fields);

  // Reads the last line and hands over the stations kept (none with a handler).
  // Throws SurveyError, also for a survey without stations.
  std::deque<SurveyStation> Finish();

  // What the file says besides its stations; complete once a station was read.
  const SurveyFacts& Facts() const noexcept { return facts_; }

private:
  enum class Expect { Header, UnitsOrData, Data };
  struct Row {
    int first = 0, last = 0;  // its lines (a header cell may span several)
    std::vector<std::string> fields;
    bool open = false;  // a quote left open at the end of the lines read
  };
  enum class Found { Nothing, Header, Headerless };

  void ReadLine(std::string_view line);
  void ReadLineAfterHeader(int number, std::string_view line);
  void ReadFields();
  void FindHeader();
  std::vector<Row> SplitPending(table::Delimiter delimiter) const;
  std::pair<Found, std::size_t> Find(const std::vector<Row>& rows, bool decimal_comma) const;
  void Take(const std::vector<Row>& rows, Found found, std::size_t at);
  void RefuseNoHeader(const std::vector<Row>& rows);
  bool IsHeader(const std::vector<std::string>& fields) const;
  bool IsStation(const std::vector<std::string>& fields, bool decimal_comma) const;
  bool IsUnitsRow() const;
  void TakeUnitsRow();
  void ChooseColumnsByHeader();
  void NoteHeaderFacts();
  void ReadStation();
  double Number(const std::string& field) const;
  std::optional<double> OptionalNumber(std::optional<std::size_t> at, const char* label) const;
  std::string RowPrefix(int line) const;
  void ReadStationOfGroup();

  SurveyReadOptions options_;
  Expect expect_ = Expect::Header;
  bool rows_given_ = false;  // FeedRow, not Feed
  bool decimal_comma_ = false;
  table::Delimiter delimiter_ = table::Delimiter::Comma;
  std::vector<std::pair<int, std::string>> pending_lines_;  // before the header is found
  std::vector<Row> pending_rows_;
  std::optional<std::array<std::size_t, 3>> position_column_;  // TVD, N, E
  std::optional<std::size_t> slide_at_, tf_set_at_;             // the Slide and TFset columns
  SurveyFacts facts_;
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

// A station given as numbers rather than as a text's fields (the Python
// module's columns), checked as the reader checks a line: the inclination in
// [0, 180], the depth above the one of `before` (the station before it, none
// for the first), with the reader's messages naming `row_word` `line` ("line
// 3, field Inc: ..."). The azimuth is taken into [0, 360). Throws SurveyError.
SurveyStation CheckedStation(double md, double inc, double azi, int line, const SurveyStation* before,
                             std::string_view row_word = "line");

// The whole text at once.
std::deque<SurveyStation> ReadSurveyText(std::string_view text, const SurveyReadOptions& options = {});

// The number of a survey's field: ParseDouble of the field without the blanks
// (spaces and tabs) around it, a comma read as the decimal point when
// `decimal_comma`. Raises EConvertError naming the whole field, or
// EOverflow (base/exceptions.h).
double SurveyNumber(std::string_view field, bool decimal_comma = false);

}  // namespace azturn::survey
