#include "cli/chunk_rows.h"

#include <array>
#include <string>
#include <string_view>

#include "cli/methods.h"
#include "cli/turn_row.h"

namespace azturn::cli {
namespace {

constexpr std::size_t kInputFields = 5;
// Rows are short; reserving for a typical row keeps a chunk from regrowing its
// buffer the first time round.
constexpr std::size_t kTypicalRowBytes = 96;
constexpr const char* kMalformed = "malformed CSV: a quote out of place or a quoted field not closed";

std::string Located(long line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

void FillRow(const RecordChunk& chunk, const RecordChunk::Record& record, TurnRow& row) {
  if (record.malformed) {
    row.Fail(Located(record.line, kMalformed));
    return;
  }
  if (record.field_count != kInputFields) {
    row.Fail(Located(record.line,
                     "expected 5 fields (method,A1,Q1,K,Q2), found " + std::to_string(record.field_count)));
    return;
  }
  const std::string_view method = chunk.Field(record, 0);
  const auto mode = ParseMethodName(method);
  if (!mode) {
    row.Fail(Located(record.line, UnknownMethodText(method)));
    return;
  }
  row.Calculate(*mode, {chunk.Field(record, 1), chunk.Field(record, 2), chunk.Field(record, 3),
                        chunk.Field(record, 4)});
}

}  // namespace

void WriteChunkRows(const RecordChunk& chunk, std::size_t header_index, RowAppender append,
                    ChunkOutput& out) {
  out.text.reserve(chunk.size() * kTypicalRowBytes);
  TurnRow row;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    if (i == header_index) continue;
    const RecordChunk::Record& record = chunk[i];
    row.Reset();
    FillRow(chunk, record, row);
    std::array<std::string_view, kInputFields> inputs;
    for (std::size_t f = 0; f < kInputFields && f < record.field_count; ++f)
      inputs[f] = chunk.Field(record, f);
    out.all_ok = out.all_ok && row.Ok();
    append(out.text, row.Texts(inputs));
  }
}

}  // namespace azturn::cli
