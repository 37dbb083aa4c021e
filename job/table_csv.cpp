#include "job/table_csv.h"

#include "rows/station_row.h"
#include "survey/bit_projection.h"

namespace azturn::job {
namespace {

void AppendRow(std::string& text, const rows::StationCells& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c) text += ',';
    if (cells[c]) text += *cells[c];  // numbers and words: never a comma or a quote
  }
  text += '\n';
}

}  // namespace

std::string TableCsv(const SurveySheet& sheet, const JobResults& results, BitChoice bit) {
  std::string text;
  for (std::size_t c = 0; c < rows::kStationColumns.size(); ++c) {
    if (c) text += ',';
    text += rows::kStationColumns[c].name;
  }
  text += '\n';
  const char* projection = nullptr;
  if (results.bit && results.read.bit) projection = survey::BitMethodName(results.read.bit->method);
  rows::StationRow row;
  for (std::size_t r = 0; r < sheet.RowCount(); ++r) {
    const RowOutcome& outcome = sheet.Outcome(r);
    if (outcome.state != RowOutcome::State::Station) continue;
    const auto kind = sheet.FirstStation() == r ? rows::StationKind::TieOn : rows::StationKind::Survey;
    row.Fill(outcome.point, kind, results.read.tie, results.vs_azimuth, projection);
    AppendRow(text, row.Cells());
  }
  if (results.bit && bit != BitChoice::None) {
    row.Fill(*results.bit, rows::StationKind::Bit, results.read.tie, results.vs_azimuth, projection);
    AppendRow(text, row.Cells());
  }
  return text;
}

}  // namespace azturn::job
