#include "cli/chunk_rows.h"

#include <array>
#include <string>
#include <string_view>

#include "rows/methods.h"
#include "rows/turn_row.h"

namespace azturn::cli {
namespace {

constexpr std::size_t kInputFields = 5;
static_assert(RecordView::kShownFields == kInputFields);
constexpr const char* kMalformed = "malformed CSV: a quote out of place or a quoted field not closed";

std::string Located(long line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

void FillRow(const RecordView& record, const TurnOptions& options, rows::TurnRow& row) {
  if (record.malformed) {
    row.Fail(Located(record.line, kMalformed));
    return;
  }
  if (record.field_count != kInputFields) {
    row.Fail(Located(record.line,
                     "expected 5 fields (method,A1,Q1,K,Q2), found " + std::to_string(record.field_count)));
    return;
  }
  const auto& f = record.fields;
  const auto mode = rows::ParseMethodName(f[0]);
  if (!mode) {
    row.Fail(Located(record.line, rows::UnknownMethodText(f[0])));
    return;
  }
  row.Calculate(*mode, {f[1], f[2], f[3], f[4]}, options);
}

}  // namespace

void WriteChunkRows(const RecordChunk& chunk, rows::RowAppender append, const RowOptions& options, ChunkOutput& out) {
  rows::TurnRow row;
  RecordChunk::Cursor cursor(chunk);
  RecordView record;
  bool all_ok = true;
  while (cursor.Next(record)) {
    if (record.header) continue;
    row.Reset();
    FillRow(record, options.turn, row);
    all_ok = all_ok && row.Ok();
    rows::RowTexts texts = row.Texts(record.fields);
    texts.inputs_plain = record.plain;
    texts.toolface_columns = options.toolface_columns;
    append(out.text, texts);
  }
  out.all_ok = out.all_ok && all_ok;
}

}  // namespace azturn::cli
