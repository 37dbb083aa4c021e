#include "cli/steer_run.h"

#include <array>
#include <string>
#include <string_view>

#include "cli/csv_records.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/ordered_chunks.h"
#include "rows/steer_row.h"

namespace azturn::cli {
namespace {

constexpr std::string_view kHeaderFirstField = "A1";
constexpr std::size_t kInputFields = 5;
static_assert(RecordView::kShownFields == kInputFields);

std::string Located(long line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

void FillRow(const RecordView& record, double per, rows::SteerRow& row) {
  if (record.malformed) {
    row.Fail(Located(record.line, "malformed CSV: a quote out of place or a quoted field not closed"));
  } else if (record.field_count != kInputFields) {
    row.Fail(Located(record.line,
                     "expected 5 fields (A1,Q1,A2,Q2,K), found " + std::to_string(record.field_count)));
  } else {
    const auto& f = record.fields;
    row.Calculate({f[0], f[1], f[2], f[3], f[4]}, per);
  }
}

// A CSV row under kSteerBatchHeader with its line break. `plain` says the
// inputs hold no comma, quote, CR or LF.
void AppendCsv(std::string& out, const rows::SteerRow& row, const std::array<std::string_view, 5>& inputs,
               bool plain) {
  for (std::string_view input : inputs) {
    if (plain) {
      out.append(input);
    } else {
      AppendCsvField(out, input);
    }
    out.push_back(',');
  }
  for (std::size_t i = 0; i < 5; ++i) {
    if (const auto text = row.Result(i)) out.append(*text);  // a number's text: never quoted
    out.push_back(',');
  }
  out.append(rows::RowStatusWord(row.Status()));
  out.push_back(',');
  AppendCsvField(out, row.Message());
  out.push_back('\n');
}

// The JSON object of a row with its line break.
void AppendJson(std::string& out, const rows::SteerRow& row, const std::array<std::string_view, 5>& inputs) {
  AppendJsonLine(out, {{"method", "steer"},
                       {"A1", inputs[0]},
                       {"Q1", inputs[1]},
                       {"A2", inputs[2]},
                       {"Q2", inputs[3]},
                       {"K", inputs[4]},
                       {"Y", row.Result(0)},
                       {"TF", row.Result(1)},
                       {"TF2", row.Result(2)},
                       {"MTF", row.Result(3)},
                       {"L", row.Result(4)},
                       {"status", rows::RowStatusWord(row.Status())},
                       {"message", row.Message()}});
}

}  // namespace

int RunSteer(const SteerTexts& inputs, OutputForm form, double per, ByteSink& out, std::FILE* err) {
  rows::SteerRow row;
  row.Calculate(inputs, per);
  std::string text;
  if (form == OutputForm::Json) {
    AppendJson(text, row, {inputs.A1, inputs.Q1, inputs.A2, inputs.Q2, inputs.K});
  } else {
    const auto names = SteerResultNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A failed case prints what it handed over before it failed.
      if (!row.Ok() && !row.Result(i)) break;
      text += names[i];
      text += '\t';
      text += row.Result(i).value_or("-");
      text += '\n';
    }
  }
  out.Write(text);
  if (form == OutputForm::Text && !row.Message().empty()) {
    std::fprintf(err, "%s\n", row.Message().c_str());
    std::fflush(err);
  }
  return row.Ok() ? 0 : 1;
}

int RunSteerBatch(ByteSource& in, ByteSink& out, OutputForm form, double per) {
  const bool json = form == OutputForm::Json;
  if (!json) out.Write(std::string(kSteerBatchHeader) + '\n');
  return RunRowBatch(
      in, kHeaderFirstField, WorkerPerCore(),
      [json, per](const RecordChunk& chunk, ChunkOutput& rows) {
        rows::SteerRow row;
        RecordChunk::Cursor cursor(chunk);
        RecordView record;
        while (cursor.Next(record)) {
          if (record.header) continue;
          row.Reset();
          FillRow(record, per, row);
          rows.all_ok = rows.all_ok && row.Ok();
          if (json) {
            AppendJson(rows.text, row, record.fields);
          } else {
            AppendCsv(rows.text, row, record.fields, record.plain);
          }
        }
      },
      out);
}

}  // namespace azturn::cli
