/*
 * ReadPastedCells turns pasted text into sheet rows. It splits the text into lines, picks tab or
 * comma as the separator, and maps columns by a header when the first line names any survey
 * column. It also skips a units row under that header and turns locale-comma decimals into points
 * when that makes them read as numbers. CopiedCells writes rows back as tab-separated lines, with
 * only the station cells or with the slide cells too.
 */
#include "job/pasted_cells.h"

#include <array>
#include <optional>

#include "base/exceptions.h"
#include "numtext/parse_number.h"
#include "survey/column_names.h"

namespace azturn::job {
namespace {

// Splits at '\n' and drops a trailing '\r' from each line. For "a\r\nb\n\n" the lines are "a", "b"
// and "", and the trailing blank is then removed. Blank lines between rows stay and become empty
// rows.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) lines.pop_back();
  return lines;
}

// Splits at every separator first; only then does a cell wrapped in a pair of quotes lose that
// pair. "a,,b" gives "a", "", "b", and an empty line gives one empty cell.
std::vector<std::string> Split(std::string_view line, char separator) {
  std::vector<std::string> cells;
  while (true) {
    const auto at = line.find(separator);
    std::string_view cell = line.substr(0, at);
    // Spreadsheets quote a cell that holds the separator or a quote.
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
    cells.emplace_back(cell);
    if (at == std::string_view::npos) return cells;
    line.remove_prefix(at + 1);
  }
}

// Only a conversion error means "not a number".
bool IsNumber(const std::string& cell) {
  try {
    ParseDouble(cell);
    return true;
  } catch (const EConvertError&) {
    return false;
  } catch (const Exception&) {
    return true;  // beyond the doubles: a number, which the sheet then refuses
  }
}

// "12,5" written with the locale's comma is 12.5; a cell that reads as it is stays.
std::string WithPoint(std::string cell, char locale_decimal) {
  // With a point as the locale's decimal nothing changes. A converted text is used only if it then
  // parses, so a word such as "none" stays as typed for the sheet to refuse.
  if (locale_decimal == '.' || IsNumber(cell)) return cell;
  std::string converted = cell;
  for (char& c : converted)
    if (c == locale_decimal) c = '.';
  return IsNumber(converted) ? converted : cell;
}

}  // namespace

PastedCells ReadPastedCells(std::string_view text, char locale_decimal, bool slide_columns) {
  PastedCells pasted;
  const auto lines = Lines(text);
  bool any_tab = false;
  for (auto line : lines) any_tab = any_tab || line.find('\t') != std::string_view::npos;
  // A comma is the locale's decimal mark when locale_decimal is ',', so then only a tab separates;
  // otherwise a tab anywhere wins over commas. "100,2.5,30" with a '.' locale splits at the
  // commas.
  const char separator = any_tab || locale_decimal == ',' ? '\t' : ',';

  std::array<std::size_t, kStationCells> column{0, 1, 2};
  // Slide and TFset: by the header, else the fourth and fifth cells when shown.
  std::array<std::optional<std::size_t>, 2> motor;
  // Without a header, the fourth and fifth cells are taken as Slide and TFset only when those
  // columns are shown.
  if (slide_columns) motor = {3, 4};
  std::size_t first = 0;
  if (!lines.empty()) {
    const auto cells = Split(lines[0], separator);
    std::array<std::optional<std::size_t>, kStationCells> named;
    bool names_any = false;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (const auto quantity = survey::ColumnNamed(cells[c])) {
        names_any = true;
        // Indexed by the named quantity; when two cells name the same quantity, the first one
        // wins.
        auto& slot = named[static_cast<std::size_t>(*quantity)];
        if (!slot) slot = c;
      }
    }
    if (names_any) {
      pasted.had_header = true;
      first = 1;
      // With a header, the slide cells come only from named columns, whatever `slide_columns`
      // says, and naming one turns them on.
      motor = {};
      for (std::size_t c = 0; c < cells.size(); ++c) {
        if (const auto named_motor = survey::SlideColumnNamed(cells[c])) {
          auto& slot = motor[*named_motor == survey::SlideColumn::Slide ? 0 : 1];
          if (!slot) slot = c;
          pasted.slide_columns = true;
        }
      }
      for (std::size_t q = 0; q < kStationCells; ++q) {
        if (named[q])
          column[q] = *named[q];
        else
          pasted.note = "the header names no MD, Inc or Azi column for each: the first three columns are taken";
      }
      // If even one of MD, Inc and Azi is unnamed, all three fall back to the first three columns,
      // including the named ones.
      if (!pasted.note.empty()) column = {0, 1, 2};
      const std::size_t azimuth = static_cast<std::size_t>(survey::SurveyColumn::Azimuth);
      if (named[azimuth])
        if (const auto north = survey::AzimuthNorth(cells[*named[azimuth]]))
          pasted.north = std::string(*north);
      // A units row right under the header.
      if (lines.size() > 1) {
        // The second line is skipped only when each chosen station column holds a non-blank cell
        // that is not a number; a missing cell keeps it as data.
        const auto units = Split(lines[1], separator);
        bool all_words = true;
        for (std::size_t c : column)
          all_words = all_words && c < units.size() && units[c].find_first_not_of(" \t") != std::string::npos &&
                      !IsNumber(units[c]);
        if (all_words) first = 2;
      }
    }
  }
  for (std::size_t l = first; l < lines.size(); ++l) {
    const auto cells = Split(lines[l], separator);
    SheetRow row;
    for (std::size_t q = 0; q < kStationCells; ++q)
      row[q] = column[q] < cells.size() ? WithPoint(cells[column[q]], locale_decimal) : std::string();
    for (std::size_t m = 0; m < motor.size(); ++m)
      if (motor[m] && *motor[m] < cells.size()) row[kSlideCell + m] = WithPoint(cells[*motor[m]], locale_decimal);
    pasted.rows.push_back(std::move(row));
  }
  return pasted;
}

std::string CopiedCells(const std::vector<SheetRow>& rows, bool slide_columns) {
  std::string text;
  for (const SheetRow& row : rows) {
    // Tabs join the cells and each row ends in '\n', so pasting the text back reads it with the
    // tab separator.
    for (std::size_t c = 0; c < (slide_columns ? kSheetColumns : kStationCells); ++c) {
      if (c) text += '\t';
      text += row[c];
    }
    text += '\n';
  }
  return text;
}

}  // namespace azturn::job
