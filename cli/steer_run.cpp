#include "cli/steer_run.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/csv_records.h"
#include "cli/ordered_chunks.h"
#include "base/exceptions.h"
#include "cli/row_printer.h"
#include "cli/toolface_texts.h"
#include "numtext/parse_number.h"
#include "rows/steer_row.h"

namespace azturn::cli {
namespace {

constexpr std::string_view kHeaderFirstField = "A1";
constexpr std::size_t kInputFields = 5;
static_assert(RecordView::kShownFields == kInputFields);

std::string Located(long line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

void FillRow(const RecordView& record, double per, long double declination, rows::SteerRow& row) {
  if (record.malformed) {
    row.Fail(Located(record.line, "malformed CSV: a quote out of place or a quoted field not closed"));
  } else if (record.field_count != kInputFields) {
    row.Fail(Located(record.line,
                     "expected 5 fields (A1,Q1,A2,Q2,K), found " + std::to_string(record.field_count)));
  } else {
    const auto& f = record.fields;
    row.Calculate({f[0], f[1], f[2], f[3], f[4]}, per, declination);
  }
}

using SteerPrinter = RowPrinter<rows::kSteerColumns>;
constexpr SteerPrinter kSteerText(RowForm::Text);
constexpr SteerPrinter kSteerCsv(RowForm::Csv);
constexpr SteerPrinter kSteerJson(RowForm::JsonLines);

// Whether the text shows MTF: at an inclination A1 below `below`.
bool ShowsMtf(std::string_view a1, double below) {
  try {
    return ParseNumber(a1) < below;
  } catch (const Exception&) {
    return false;
  }
}

// The text form's lines as a person reads them: TF and TF2 with their sides
// (read at A1 and at A2), MTF only when shown.
std::string ForAPerson(std::string_view lines, const SteerTexts& inputs, double mtf_below) {
  std::string text;
  while (!lines.empty()) {
    const std::string_view line = lines.substr(0, lines.find('\n'));
    lines.remove_prefix(std::min(lines.size(), line.size() + 1));
    const std::string_view name = line.substr(0, line.find('\t'));
    const std::string_view value = line.substr(std::min(line.size(), name.size() + 1));
    if (name == "MTF" && !ShowsMtf(inputs.A1, mtf_below)) continue;
    (text += line) += '\n';
    if (name != "TF" && name != "TF2") continue;
    if (const auto side = ToolfaceSideText(value, name == "TF" ? inputs.A1 : inputs.A2)) {
      text.back() = '\t';
      (text += *side) += '\n';
    }
  }
  return text;
}

}  // namespace

int RunSteer(const SteerTexts& inputs, OutputForm form, double per, ByteSink& out, std::FILE* err,
             const SteerShown& shown) {
  rows::SteerRow row;
  row.Calculate(inputs, per, shown.declination);
  std::string text;
  const rows::SteerCells cells = row.Cells({inputs.A1, inputs.Q1, inputs.A2, inputs.Q2, inputs.K});
  if (form == OutputForm::Json) {
    kSteerJson.AppendRow(text, cells);
  } else {
    std::string lines;
    kSteerText.AppendRow(lines, cells, {.complete = row.Ok()});
    text = ForAPerson(lines, inputs, shown.mtf_below);
  }
  out.Write(text);
  if (form == OutputForm::Text && !row.Message().empty()) {
    std::fprintf(err, "%s\n", row.Message().c_str());
    std::fflush(err);
  }
  return row.Ok() ? 0 : 1;
}

int RunSteerBatch(ByteSource& in, ByteSink& out, OutputForm form, double per, long double declination) {
  const SteerPrinter& printer = form == OutputForm::Json ? kSteerJson : kSteerCsv;
  std::string header;
  printer.AppendHeader(header);
  if (!header.empty()) out.Write(header);
  return RunRowBatch(
      in, kHeaderFirstField, WorkerPerCore(),
      [&printer, per, declination](const RecordChunk& chunk, ChunkOutput& rows) {
        rows::SteerRow row;
        RecordChunk::Cursor cursor(chunk);
        RecordView record;
        while (cursor.Next(record)) {
          if (record.header) continue;
          row.Reset();
          FillRow(record, per, declination, row);
          rows.all_ok = rows.all_ok && row.Ok();
          printer.AppendRow(rows.text, row.Cells(record.fields), {.inputs_plain = record.plain});
        }
      },
      out);
}

}  // namespace azturn::cli
