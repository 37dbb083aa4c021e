/*
 * Builds the survey table as CSV text: a header of the station columns, plus the yield columns
 * when the sheet shows Slide columns, then one row per sheet row whose outcome is a station, then
 * the bit row. A single StationRow and YieldCells are refilled for each row, so every row must be
 * filled before its cells are appended.
 */
#include "job/table_csv.h"

#include "job/course_yields.h"
#include "rows/station_row.h"
#include "survey/bit_projection.h"

namespace azturn::job {
namespace {

void AppendCells(std::string& text, const auto& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) text += ',';
    // A cell with no value writes nothing, so the row keeps its column count with an empty field
    // between commas.
    if (cells[c]) text += *cells[c];  // numbers and words: never a comma or a quote
  }
}

// The station's cells, and with the Slide and TFset columns the course's yield
// (empty cells for none).
void AppendRow(std::string& text, const rows::StationCells& cells, const rows::YieldCells* yield) {
  AppendCells(text, cells);
  if (yield) {
    text += ',';
    AppendCells(text, yield->Cells());
  }
  text += '\n';
}

}  // namespace

std::string TableCsv(const SurveySheet& sheet, const JobResults& results, BitChoice bit) {
  std::string text;
  const bool yield_columns = sheet.SlideColumns();
  for (std::size_t c = 0; c < rows::kStationColumns.size(); ++c) {
    if (c) text += ',';
    text += rows::kStationColumns[c].name;
  }
  if (yield_columns)
    for (const rows::Column& c : rows::kYieldColumns) {
      text += ',';
      text += c.name;
    }
  text += '\n';
  rows::YieldCells yield;
  const char* projection = nullptr;
  // The projection name goes to every row, but only when the results hold both a bit and the
  // read's bit method; otherwise null is passed.
  if (results.bit && results.read.bit) projection = survey::BitMethodName(results.read.bit->method);
  rows::StationRow row;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    const RowOutcome& outcome = sheet.Outcome(r);
    if (outcome.state != RowOutcome::State::Station) continue;
    // Only the sheet's first station row is marked tie-on; skipped non-station rows before it do
    // not shift this.
    const auto kind = sheet.FirstStation() == r ? rows::StationKind::TieOn : rows::StationKind::Survey;
    row.Fill(outcome.point, kind, results.read.tie, results.vs_azimuth, projection);
    yield.Fill(CourseYieldAt(sheet, r, results.read.per));
    AppendRow(text, row.Cells(), yield_columns ? &yield : nullptr);
  }
  if (results.bit && bit != BitChoice::None) {
    row.Fill(*results.bit, rows::StationKind::Bit, results.read.tie, results.vs_azimuth, projection);
    // Without clearing, the bit row would repeat the last station's course yield instead of empty
    // yield cells.
    yield.Clear();
    AppendRow(text, row.Cells(), yield_columns ? &yield : nullptr);
  }
  return text;
}

}  // namespace azturn::job
