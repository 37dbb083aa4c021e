/*
 * Reads a survey, as text lines (Feed) or as spreadsheet rows (FeedRow), into checked stations.
 * The first lines or rows are held back until there are enough to look for a header. Each
 * delimiter in turn re-splits them, until one gives a row naming MD, inclination and azimuth, or a
 * first row of three numbers. The rows above that one become notes. expect_ then moves from Header
 * to UnitsOrData, for a possible units row, and on to Data. The held-back lines and every later
 * one are read as stations, each checked against the previous one (or the previous one of its
 * group). Finish must come last: it reads any unfinished line and searches for a header if none
 * was found yet.
 */
#include "survey/survey_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <utility>

#include "base/exceptions.h"
#include "numtext/parse_number.h"
#include "survey/angles.h"
#include "survey/column_names.h"

namespace azturn::survey {
namespace {

// The UTF-8 byte order mark, dropped from the start of the text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The header is looked for in the first lines; a header cell may add a few more.
constexpr int kHeaderLines = 50;
constexpr int kHeaderCellLines = 10;
// The order here is the order of column_ and of kQuantityWords: depth, inclination, azimuth.
constexpr std::array<SurveyColumn, 3> kQuantities{SurveyColumn::Depth, SurveyColumn::Inclination,
                                                  SurveyColumn::Azimuth};
constexpr std::array<const char*, 3> kQuantityWords{"measured depth", "inclination", "azimuth"};

// Only spaces and tabs; a carriage return is removed elsewhere, before this is used.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlankLine(std::string_view line) {
  // An empty line counts as blank.
  return std::all_of(line.begin(), line.end(), IsBlank);
}

bool AllEmpty(const std::vector<std::string>& fields) {
  // A row with no fields counts as empty too.
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return Trimmed(f).empty(); });
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The names a header may give, in a message: " (accepted names: MD, ...; whole, any case, ...)".
std::string AcceptedNamesWords(std::span<const SurveyColumn> columns) {
  std::string words = " (accepted names: ";
  for (const SurveyColumn column : columns) words += std::string(AcceptedNames(column)) + "; ";
  return words + NameMatching() + ")";
}

// A header cell as a name: line breaks and runs of blanks read as one space.
std::string CellName(std::string_view cell) {
  // For example, " Incl\n (deg) " becomes "Incl (deg)": leading blanks are skipped, runs collapse
  // to one space, and a trailing space is removed.
  std::string name;
  for (char c : cell) {
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank && (name.empty() || name.back() == ' ')) continue;
    name += blank ? ' ' : c;
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// A column chosen by the user: a number from 1, or a header name.
std::optional<std::size_t> ColumnNumber(std::string_view choice) {
  std::size_t number = 0;
  const auto text = Trimmed(choice);
  // Only digits are accepted; a sign, trailing text or 0 gives nullopt, and "3" gives index 2.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
  return number - 1;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  a = Trimmed(a);
  b = Trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Whether a field is a number: one too large for a double is one (and its
// station then says so).
bool IsNumber(std::string_view field, bool decimal_comma) {
  try {
    SurveyNumber(field, decimal_comma);
  } catch (const EConvertError&) {
    return false;
  } catch (const EOverflow&) {
  }
  return true;
}

bool NamesAColumn(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(),
                     [](const std::string& f) { return ColumnNamed(CellName(f)).has_value(); });
}

// A local coordinate, a trailing hemisphere letter allowed: "12.3 S" is -12.3.
std::optional<double> PositionNumber(std::string_view field, bool decimal_comma) {
  std::string_view text = Trimmed(field);
  double sign = 1;
  if (!text.empty()) {
    const char last = text.back();
    // "5 E" reads as 5 and "5W" as -5; the letter is removed and blanks are trimmed again before
    // parsing.
    if (last == 'N' || last == 'n' || last == 'E' || last == 'e' || last == 'S' || last == 's' || last == 'W' ||
        last == 'w') {
      sign = last == 'S' || last == 's' || last == 'W' || last == 'w' ? -1 : 1;
      text = Trimmed(text.substr(0, text.size() - 1));
    }
  }
  try {
    return sign * SurveyNumber(text, decimal_comma);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace

double SurveyNumber(std::string_view field, bool decimal_comma) {
  try {
    // The comma is turned into a point only under a decimal-comma delimiter and only when the
    // field has a comma, so "1,5" reads as 1.5.
    if (!decimal_comma || field.find(',') == std::string_view::npos) return ParseDouble(Trimmed(field));
    std::string text(Trimmed(field));
    std::replace(text.begin(), text.end(), ',', '.');
    return ParseDouble(text);
  } catch (const EConvertError&) {
    // The error message is built from the field as it was given, not from the edited text.
    throw EConvertError(ConvertErrorMessage(field));
  }
}

SurveyReader::SurveyReader(SurveyReadOptions options, StationHandler each)
    : options_(std::move(options)), each_(std::move(each)) {}

// For example "row 12" with row_word "row".
std::string SurveyReader::RowPrefix(int line) const { return std::string(options_.row_word) + " " + std::to_string(line); }

double SurveyReader::Number(const std::string& field) const { return SurveyNumber(field, decimal_comma_); }

void SurveyReader::Feed(std::string_view bytes) {
  if (at_start_) {
    // The mark may arrive split over pieces: wait until three bytes are there.
    partial_.append(bytes);
    // Waits only while the bytes so far could still be the start of the mark, so an empty first
    // piece also waits.
    if (partial_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(partial_)) return;
    at_start_ = false;
    if (std::string_view(partial_).starts_with(kByteOrderMark)) partial_.erase(0, kByteOrderMark.size());
    // partial_ is emptied before the re-feed, because from here on it holds an unfinished line.
    std::string first = std::move(partial_);
    partial_.clear();
    Feed(first);
    return;
  }
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    // A piece that ends without a newline is kept until the next Feed, or until Finish.
    if (end == std::string_view::npos) {
      partial_.append(bytes);
      return;
    }
    if (partial_.empty()) {
      ReadLine(bytes.substr(0, end));
    } else {
      partial_.append(bytes.substr(0, end));
      // A line split over several pieces is joined before it is read.
      ReadLine(partial_);
      partial_.clear();
    }
    bytes.remove_prefix(end + 1);
  }
}

void SurveyReader::FeedRow(int number, std::vector<std::string> fields) {
  // Makes FindHeader search the rows as given, without trying delimiters.
  rows_given_ = true;
  if (expect_ == Expect::Header) {
    pending_rows_.push_back(Row{number, number, std::move(fields), false});
    // The search runs once kHeaderLines rows are held; a shorter sheet is searched at Finish.
    if (pending_rows_.size() >= static_cast<std::size_t>(kHeaderLines)) FindHeader();
    return;
  }
  // Messages name the sheet's own row number.
  line_ = number;
  fields_ = std::move(fields);
  ReadFields();
}

std::deque<SurveyStation> SurveyReader::Finish() {
  if (at_start_) {
    at_start_ = false;
    // A text of fewer than three bytes that began like the mark is handled here, because Feed kept
    // waiting for it.
    if (std::string_view(partial_).starts_with(kByteOrderMark)) partial_.erase(0, kByteOrderMark.size());
  }
  if (!partial_.empty()) {
    std::string last = std::move(partial_);
    partial_.clear();
    ReadLine(last);
  }
  if (expect_ == Expect::Header) FindHeader();
  // last_ is set by every accepted station, so an unset last_ means none was read.
  if (!last_) throw SurveyError(0, "the survey has no stations");
  // When a handler was given, stations went to it and this deque is empty.
  return std::move(stations_);
}

void SurveyReader::ReadLine(std::string_view line) {
  ++line_;
  // A CRLF line ending loses its CR.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (expect_ != Expect::Header) {
    ReadLineAfterHeader(line_, line);
    return;
  }
  pending_lines_.emplace_back(line_, std::string(line));
  if (line_ >= kHeaderLines + kHeaderCellLines) FindHeader();
}

void SurveyReader::ReadLineAfterHeader(int number, std::string_view line) {
  line_ = number;
  if (IsBlankLine(line)) return;
  // Once a header is found, a quoted field may not run onto the next line.
  if (!table::SplitFields(line, delimiter_, fields_))
    throw SurveyError(line_, RowPrefix(line_) + ": a quoted field is not closed on its line");
  ReadFields();
}

void SurveyReader::ReadFields() {
  if (AllEmpty(fields_)) return;  // ",,,,," rows a spreadsheet leaves
  switch (expect_) {
    case Expect::Header: ReadStation(); return;
    case Expect::Data: ReadStationOfGroup(); return;
    case Expect::UnitsOrData:
      // Only the first non-empty row after the header can be a units row.
      expect_ = Expect::Data;
      if (IsUnitsRow()) {
        TakeUnitsRow();
        return;
      }
      ReadStationOfGroup();
      return;
  }
}

// A units row: its three chosen fields are no numbers, each a text ("ft,deg,deg")
// or, under a depth unit, empty ("(ft),,").
bool SurveyReader::IsUnitsRow() const {
  // A row too short to hold all three chosen fields is not a units row.
  if (fields_.size() <= std::max({column_[0], column_[1], column_[2]})) return false;
  const bool depth_unit = LengthUnitNamed(fields_[column_[0]]).has_value();
  for (const std::size_t c : column_) {
    // A chosen field is acceptable if it is text that is not a number, or if it is empty and the
    // depth field names a length unit. So "ft,deg,deg" and "(ft),," are units rows, but "100,0,0"
    // is not.
    if (Trimmed(fields_[c]).empty() ? !depth_unit : IsNumber(fields_[c], decimal_comma_)) return false;
  }
  return true;
}

// The depth's unit, as a header name's unit gives it; the two must agree.
void SurveyReader::TakeUnitsRow() {
  const auto unit = LengthUnitNamed(fields_[column_[0]]);
  if (!unit) return;  // "deg" or "hours" under a depth: no length, no unit
  // A unit from the header, set by NoteHeaderFacts, must match; when the header gave none, the
  // units row supplies it.
  if (facts_.unit && *facts_.unit != *unit)
    throw SurveyError(line_, RowPrefix(line_) + ", field MD: the units row gives the depths in " +
                                 LengthUnitSymbol(*unit) + ", but the header in " + LengthUnitSymbol(*facts_.unit));
  facts_.unit = unit;
}

// The pending lines as rows under a delimiter: blank lines left out, a quoted
// cell allowed to run over a few lines.
std::vector<SurveyReader::Row> SurveyReader::SplitPending(table::Delimiter delimiter) const {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < pending_lines_.size(); ++i) {
    if (IsBlankLine(pending_lines_[i].second)) continue;
    Row row{pending_lines_[i].first, pending_lines_[i].first, {}, false};
    std::string text = pending_lines_[i].second;
    std::size_t last = i;
    while (!table::SplitFields(text, delimiter, row.fields)) {
      // Lines are joined until the quote closes, the lines run out, or kHeaderCellLines more lines
      // have been added.
      if (last + 1 == pending_lines_.size() || last - i >= static_cast<std::size_t>(kHeaderCellLines)) {
        row.open = true;
        break;
      }
      text += '\n';
      text += pending_lines_[++last].second;
    }
    // Under the Spaces delimiter the text is split again at wide blanks, and that split is kept
    // only if it reads as a header.
    if (delimiter == table::Delimiter::Spaces && !row.open) {  // names with one space inside
      std::vector<std::string> wide;
      table::SplitAtWideBlanks(text, wide);
      if (IsHeader(wide)) row.fields = std::move(wide);
    }
    if (row.open) {
      // Left open: the row is its own line only, and the next lines are rows of their own.
      table::SplitFields(pending_lines_[i].second + "\"", delimiter, row.fields);
    } else {
      // The joined lines belong to this row, so the loop continues after the last of them.
      row.last = pending_lines_[last].first;
      i = last;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool SurveyReader::IsHeader(const std::vector<std::string>& fields) const {
  // With --columns: if any choice is a name, every named choice must appear; if all choices are
  // numbers, one known column name is enough.
  if (options_.columns) {
    bool by_name = false, all_found = true;
    for (const ColumnChoice& choice : *options_.columns) {
      if (ColumnNumber(choice)) continue;
      by_name = true;
      all_found = all_found && std::any_of(fields.begin(), fields.end(), [&](const std::string& f) {
                    return SameNameIgnoringCase(CellName(f), choice);
                  });
    }
    return by_name ? all_found : NamesAColumn(fields);
  }
  std::array<bool, 3> named{};
  for (const std::string& field : fields) {
    if (const auto column = ColumnNamed(CellName(field))) named[static_cast<std::size_t>(*column)] = true;
  }
  // Without --columns, all three quantities must be named.
  return named[0] && named[1] && named[2];
}

bool SurveyReader::IsStation(const std::vector<std::string>& fields, bool decimal_comma) const {
  std::array<std::size_t, 3> columns{0, 1, 2};
  if (options_.columns) {
    for (std::size_t q = 0; q < 3; ++q) {
      const auto number = ColumnNumber((*options_.columns)[q]);
      if (!number) return false;  // chosen by name: a header must come
      columns[q] = *number;
    }
  }
  // A row with fewer than two fields, or one that names a known column, is never a station.
  if (fields.size() < 2 || NamesAColumn(fields)) return false;
  for (std::size_t c : columns) {
    // Only the chosen columns the row actually has are tested; a short row is refused later, by
    // ReadStation.
    if (c < fields.size() && !IsNumber(fields[c], decimal_comma)) return false;
  }
  return true;
}

std::pair<SurveyReader::Found, std::size_t> SurveyReader::Find(const std::vector<Row>& rows,
                                                               bool decimal_comma) const {
  bool first = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (AllEmpty(row.fields)) continue;
    // Rows beginning after kHeaderLines are not searched, even if joining lines brought them in.
    if (row.first > kHeaderLines) break;
    if (!row.open && IsHeader(row.fields)) return {Found::Header, i};
    // A row without a header counts as a station only if it is the first non-empty row, so a
    // station after notes is not taken.
    if (first && !row.open && IsStation(row.fields, decimal_comma)) return {Found::Headerless, i};
    first = false;
  }
  return {Found::Nothing, 0};
}

void SurveyReader::FindHeader() {
  std::vector<table::Delimiter> delimiters;
  if (options_.delimiter)
    delimiters.push_back(*options_.delimiter);
  else
    delimiters.assign(std::begin(table::kDelimiters), std::end(table::kDelimiters));
  // Rows from a spreadsheet already have their cells, so no delimiter is tried and the decimal
  // point is a dot.
  if (rows_given_) {
    const auto [found, at] = Find(pending_rows_, false);
    if (found == Found::Nothing)
      RefuseNoHeader(pending_rows_);
    else
      Take(pending_rows_, found, at);
    return;
  }
  // Delimiters are tried in order, and the first one that finds a header or a station is kept for
  // the rest of the file.
  for (const table::Delimiter delimiter : delimiters) {
    const std::vector<Row> rows = SplitPending(delimiter);
    const auto [found, at] = Find(rows, table::DecimalComma(delimiter));
    if (found == Found::Nothing) continue;
    delimiter_ = delimiter;
    decimal_comma_ = table::DecimalComma(delimiter);
    facts_.delimiter = delimiter;
    Take(rows, found, at);
    return;
  }
  // This fallback delimiter splits the rows for the refusal, and for the lines RefuseNoHeader may
  // still take as the header.
  delimiter_ = options_.delimiter.value_or(table::Delimiter::Comma);
  decimal_comma_ = table::DecimalComma(delimiter_);
  RefuseNoHeader(SplitPending(delimiter_));
}

// Takes the header (or the first station) found at rows[at]: the rows above are
// notes, and the lines (or rows) after it are read as the survey's.
void SurveyReader::Take(const std::vector<Row>& rows, Found found, std::size_t at) {
  for (std::size_t i = 0; i < at; ++i) {
    std::string note;
    for (const std::string& field : rows[i].fields) {
      const std::string cell = CellName(field);
      // A note is a row's non-empty cells joined by ", ".
      if (!cell.empty()) note += (note.empty() ? "" : ", ") + cell;
    }
    if (!note.empty()) facts_.notes.push_back(std::move(note));
  }
  int after = rows[at].first - 1;  // the last line that is not the survey's
  if (found == Found::Header) {
    line_ = rows[at].first;
    fields_.clear();
    for (const std::string& field : rows[at].fields) fields_.push_back(CellName(field));
    ChooseColumnsByHeader();
    NoteHeaderFacts();
    expect_ = Expect::UnitsOrData;
    // A header that spans lines ends at its last line, so reading goes on after that.
    after = rows[at].last;
  } else {
    if (options_.group_column)
      throw SurveyError(rows[at].first, RowPrefix(rows[at].first) +
                                            ": --well names a column of the header, and the file has none");
    if (options_.columns) {
      // Find returns Headerless only when every choice is a number, so each look-up here gives a
      // value.
      for (std::size_t q = 0; q < 3; ++q) column_[q] = *ColumnNumber((*options_.columns)[q]);
    }
    expect_ = Expect::Data;
  }
  if (rows_given_) {
    // After a header the rest starts at the next row; without one it starts at the station itself.
    std::vector<Row> rest(std::make_move_iterator(pending_rows_.begin() + static_cast<std::ptrdiff_t>(at) +
                                                  (found == Found::Header ? 1 : 0)),
                          std::make_move_iterator(pending_rows_.end()));
    pending_rows_.clear();
    for (Row& row : rest) {
      line_ = row.first;
      fields_ = std::move(row.fields);
      ReadFields();
    }
    return;
  }
  const int last_line = line_;
  auto lines = std::move(pending_lines_);
  pending_lines_.clear();
  // Held-back lines up to `after` have already been used as notes or as the header, so only later
  // ones are read as the survey.
  for (const auto& [number, text] : lines) {
    if (number > after) ReadLineAfterHeader(number, text);
  }
  // Each line read here sets line_, and blank lines also set it before being skipped; taking the
  // maximum keeps the line count from going back, so later lines keep their numbers.
  line_ = std::max(line_, lines.empty() ? last_line : lines.back().first);
}

// No header and no station in the first lines: the message of the row that
// comes nearest, or of the first row.
void SurveyReader::RefuseNoHeader(const std::vector<Row>& rows) {
  const Row* first = nullptr;
  for (const Row& row : rows) {
    if (AllEmpty(row.fields)) continue;
    if (first == nullptr) first = &row;
    if (row.first > kHeaderLines) break;
    bool near = NamesAColumn(row.fields);
    if (options_.columns) {
      for (const ColumnChoice& choice : *options_.columns) {
        near = near || (!ColumnNumber(choice) && std::any_of(row.fields.begin(), row.fields.end(),
                                                             [&](const std::string& f) {
                                                               return SameNameIgnoringCase(CellName(f), choice);
                                                             }));
      }
    }
    // The row is taken as the header so that ChooseColumnsByHeader either accepts it or throws a
    // message naming the column it lacks.
    if (near && !row.open) {
      // Refused by the column choice; a choice by number that fits takes it as the header.
      Take(rows, Found::Header, static_cast<std::size_t>(&row - rows.data()));
      return;
    }
  }
  // With no rows at all nothing is thrown here; Finish then refuses a survey with no stations.
  if (first == nullptr) return;  // no rows: no stations
  if (first->open)
    throw SurveyError(first->first, RowPrefix(first->first) + ": a quoted field is not closed on its line");
  if (options_.columns) {
    // Columns chosen by number: the first row is the header, whatever it names.
    Take(rows, Found::Header, static_cast<std::size_t>(first - rows.data()));
    return;
  }
  throw SurveyError(first->first, RowPrefix(first->first) +
                                      ": neither a header naming MD, Inc and Azi columns nor a station of three "
                                      "numbers within the first " +
                                      std::to_string(kHeaderLines) + " lines" +
                                      AcceptedNamesWords(kQuantities));
}

void SurveyReader::ChooseColumnsByHeader() {
  // Candidates for each quantity: the column chosen by number, which must exist; every column
  // whose name matches the chosen name in any case; or, without --columns, every column with an
  // accepted name.
  for (std::size_t q = 0; q < 3; ++q) {
    std::vector<std::size_t> candidates;
    if (options_.columns) {
      const ColumnChoice& choice = (*options_.columns)[q];
      if (const auto number = ColumnNumber(choice)) {
        if (*number >= fields_.size())
          throw SurveyError(line_, RowPrefix(line_) + ": --columns chooses column " + std::to_string(*number + 1) +
                                       " for the " + kQuantityWords[q] + ", but the header has " +
                                       std::to_string(fields_.size()) + " columns");
        candidates.push_back(*number);
      } else {
        for (std::size_t c = 0; c < fields_.size(); ++c) {
          if (SameNameIgnoringCase(fields_[c], choice)) candidates.push_back(c);
        }
        if (candidates.empty())
          throw SurveyError(line_, RowPrefix(line_) + ": no column is named " + Quoted(Trimmed(choice)) +
                                       " (--columns, the " + kQuantityWords[q] + ")");
      }
    } else {
      for (std::size_t c = 0; c < fields_.size(); ++c) {
        if (ColumnNamed(fields_[c]) == kQuantities[q]) candidates.push_back(c);
      }
    }
    if (candidates.empty())
      throw SurveyError(line_, RowPrefix(line_) + ": no " + kQuantityWords[q] + " column in the header" +
                                   AcceptedNamesWords(std::span(kQuantities).subspan(q, 1)));
    // More than one candidate is refused. For example: "two azimuth columns, 'Azi' (column 3) and
    // 'AZI' (column 7)".
    if (candidates.size() > 1) {
      std::string names;
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        // ", " goes between the names and " and " before the last.
        names += i == 0 ? "" : i + 1 == candidates.size() ? " and " : ", ";
        names +=
            Quoted(Trimmed(fields_[candidates[i]])) + " (column " + std::to_string(candidates[i] + 1) + ")";
      }
      const std::size_t count = candidates.size();
      throw SurveyError(line_, RowPrefix(line_) + ": " +
                                   (count == 2   ? "two"
                                    : count == 3 ? "three"
                                                 : std::to_string(count)) +
                                   " " + kQuantityWords[q] + " columns, " + names +
                                   ": choose one with --columns MD,INC,AZI (header names or column numbers)");
    }
    column_[q] = candidates.front();
  }
  if (options_.group_column) {
    // The first column whose name matches --well is used.
    for (std::size_t c = 0; c < fields_.size() && !group_at_; ++c) {
      if (SameNameIgnoringCase(fields_[c], *options_.group_column)) group_at_ = c;
    }
    if (!group_at_)
      throw SurveyError(line_, RowPrefix(line_) + ": no column is named " +
                                   Quoted(Trimmed(*options_.group_column)) + " (--well)");
  }
}

void SurveyReader::ReadStationOfGroup() {
  // Without a group column or a handler, a bad station stops the read. With both, the handler gets
  // the row's group and the error, and reading goes on without recording that station.
  if (!group_at_ || !options_.bad_station) return ReadStation();
  try {
    ReadStation();
  } catch (const SurveyError& e) {
    options_.bad_station(*group_at_ < fields_.size() ? std::string(Trimmed(fields_[*group_at_])) : std::string(), e);
  }
}

// The unit, the north and the position columns the header names.
void SurveyReader::NoteHeaderFacts() {
  // The depth unit comes from the depth column's header name, and the north from the azimuth
  // column's.
  facts_.unit = LengthUnitOfHeader(fields_[column_[0]]);
  if (const auto north = AzimuthNorth(fields_[column_[2]])) facts_.north = std::string(*north);
  std::array<std::optional<std::size_t>, 3> position;
  for (std::size_t c = 0; c < fields_.size(); ++c) {
    if (const auto named = PositionColumnNamed(fields_[c])) {
      auto& slot = position[static_cast<std::size_t>(*named)];
      // The first column of each position kind is kept, and the columns are used only when all
      // three kinds appear.
      if (!slot) slot = c;
    }
  }
  if (position[0] && position[1] && position[2]) position_column_ = {*position[0], *position[1], *position[2]};
  for (std::size_t c = 0; c < fields_.size(); ++c) {
    const auto named = SlideColumnNamed(fields_[c]);
    // A column that is neither kind selects the TFset slot, but the `named` check stops it from
    // being assigned.
    auto& slot = named == SlideColumn::Slide ? slide_at_ : tf_set_at_;
    if (named && !slot) slot = c;
  }
  facts_.slide_column = slide_at_.has_value();
  facts_.tf_set_column = tf_set_at_.has_value();
}

// The Slide or TFset field at `at`, when the row has one that is not empty.
std::optional<double> SurveyReader::OptionalNumber(std::optional<std::size_t> at, const char* label) const {
  // An absent column, a short row or an empty field gives nullopt.
  if (!at || *at >= fields_.size() || Trimmed(fields_[*at]).empty()) return std::nullopt;
  try {
    return Number(fields_[*at]);
  } catch (const Exception& e) {
    throw SurveyError(line_, RowPrefix(line_) + ", field " + label + ": " + e.Message() + ".");
  }
}

void SurveyReader::ReadStation() {
  // One more than the highest chosen index; for chosen columns 0, 1 and 4 a row needs 5 fields.
  const std::size_t needed = std::max({column_[0], column_[1], column_[2]}) + 1;
  if (fields_.size() < needed)
    throw SurveyError(line_, RowPrefix(line_) + ": too few columns: " + std::to_string(fields_.size()) + " of " +
                                 std::to_string(needed));
  const auto field_prefix = [this](std::size_t q) {
    return RowPrefix(line_) + ", field " + ColumnLabel(kQuantities[q]);
  };
  std::array<double, 3> value{};
  for (std::size_t q = 0; q < 3; ++q) {
    const std::string& text = fields_[column_[q]];
    if (Trimmed(text).empty()) throw SurveyError(line_, field_prefix(q) + ": empty");
    try {
      value[q] = Number(text);
    } catch (const Exception& e) {
      // The message as the window's box shows it, with its final period.
      throw SurveyError(line_, field_prefix(q) + ": " + e.Message() + ".");
    }
  }
  std::string group;
  if (group_at_ && *group_at_ < fields_.size()) group = Trimmed(fields_[*group_at_]);
  // With groups, the previous station is the last one of the same group; otherwise it is the last
  // station overall.
  const auto before_in_group = group_at_ ? last_of_group_.find(group) : last_of_group_.end();
  const SurveyStation* const last = group_at_ ? (before_in_group == last_of_group_.end() ? nullptr : &before_in_group->second)
                                              : (last_ ? &*last_ : nullptr);
  SurveyStation station = CheckedStation(value[0], value[1], value[2], line_, last, options_.row_word);
  // The tie-on is read only from the first station's row, and only when all three coordinates
  // parse.
  if (!last_ && position_column_) {
    std::array<double, 3> tie{};
    bool complete = true;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t c = (*position_column_)[k];
      const auto number = c < fields_.size() ? PositionNumber(fields_[c], decimal_comma_) : std::nullopt;
      complete = complete && number.has_value();
      if (number) tie[k] = *number;
    }
    if (complete) facts_.tie = tie;
  }
  const std::optional<double> slide = OptionalNumber(slide_at_, "Slide");
  // The slid length must fit in the course; after MD 1000, a station at 1030 allows a Slide from 0
  // to 30.
  if (slide && last) {
    const double course = value[0] - last->md;
    if (!(*slide >= 0 && *slide <= course))
      throw SurveyError(line_, RowPrefix(line_) + ", field Slide: " + MessageNumber(*slide) +
                                   " is not a length slid in the course of " + MessageNumber(course) +
                                   " from MD " + MessageNumber(last->md));
  }
  // TFset is read but its range is not checked.
  const std::optional<double> tf_set = OptionalNumber(tf_set_at_, "TFset");
  station.group = std::move(group);
  // The first station ends no course: what its row says of one is not read.
  if (last) {
    station.slide = slide;
    station.tf_set = tf_set;
  }
  last_ = std::move(station);
  // The group's latest station is replaced with this one, for the next station of the same group
  // to check against.
  if (group_at_) last_of_group_.insert_or_assign(last_->group, *last_);
  if (each_)
    each_(*last_);
  else
    stations_.push_back(*last_);
}

SurveyStation CheckedStation(double md, double inc, double azi, int line, const SurveyStation* before,
                             std::string_view row_word) {
  const auto field_prefix = [&](SurveyColumn column) {
    return std::string(row_word) + " " + std::to_string(line) + ", field " + ColumnLabel(column);
  };
  // Written as a negated comparison so that NaN is refused as well.
  if (!(inc >= 0 && inc <= 180))
    throw SurveyError(line, field_prefix(SurveyColumn::Inclination) + ": inclination " + MessageNumber(inc) +
                                " is outside [0, 180] degrees");
  // Depth must increase only when there is a station before it; the first station's depth is not
  // checked.
  if (before && !(md > before->md)) {
    throw SurveyError(line, field_prefix(SurveyColumn::Depth) + ": depth not increasing: " + MessageNumber(md) +
                                " after " + MessageNumber(before->md) + " on " + std::string(row_word) + " " +
                                std::to_string(before->line));
  }
  // The azimuth is brought into the circle; the inclination and depth are kept as given.
  return SurveyStation{md, inc, AzimuthInCircle(azi), line};
}

// Reads a whole text in one call: Feed once, then Finish, so Finish's refusal of an empty survey
// also applies here.
std::deque<SurveyStation> ReadSurveyText(std::string_view text, const SurveyReadOptions& options) {
  SurveyReader reader(options);
  reader.Feed(text);
  return reader.Finish();
}

}  // namespace azturn::survey
