#include "cli/chunk_rows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rows/methods.h"
#include "rows/turn_row.h"
#include "command/proven_results.h"

namespace azturn::cli {
namespace {

constexpr std::size_t kInputFields = 5;
static_assert(RecordView::kShownFields == kInputFields);
constexpr const char* kMalformed = "malformed CSV: a quote out of place or a quoted field not closed";
// Records taken at a time: enough rows of each method to fill the vector lanes
// many times over, few enough that the block stays in the core's cache.
constexpr std::size_t kBlockRecords = 512;
constexpr std::size_t kMethodCount = rows::kMethods.size();

std::string Located(long line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// The method of a record the command can calculate: not malformed, five fields,
// a method word. None for the others, which become error rows.
std::optional<TTurnMode> CalculableMethod(const RecordView& record) {
  if (record.malformed || record.field_count != kInputFields) return std::nullopt;
  return rows::ParseMethodName(record.fields[0]);
}

// A row the proof left: an error row, or the command's row.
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
  row.CalculateEntries(*mode, {f[1], f[2], f[3], f[4]}, options, FaultTesting::OncePerCommandUnproven);
}

// The texts a proof gives, handed to the row as the command hands them over.
void ShowProven(const ProvenResults& proven, rows::TurnRow& row) {
  std::array<char, kFormattedResultRoom> text;
  for (std::size_t i = 0; i < proven.count; ++i) {
    const ProvenResult& result = proven.results[i];
    row.OnResult(result.name, {text.data(), FormatThousandthsTo(result.shown, text.data())});
  }
}

// A block of a chunk's records, and the proofs of those the command can
// calculate: the rows of each method are proven together, on the vector units.
struct RecordBlock {
  std::array<RecordView, kBlockRecords> records;
  std::size_t count = 0;
  std::array<std::array<std::uint16_t, kBlockRecords>, kMethodCount> rows_of;  // records by method
  std::array<std::size_t, kMethodCount> rows_of_count{};
  std::array<bool, kBlockRecords> proven{};
  std::array<ProvenResults, kBlockRecords> results;

  // Takes the next records, without the header; false when there were none.
  bool Fill(RecordChunk::Cursor& cursor) {
    count = 0;
    rows_of_count.fill(0);
    while (count < kBlockRecords && cursor.Next(records[count])) {
      const RecordView& record = records[count];
      if (record.header) continue;
      proven[count] = false;
      if (const std::optional<TTurnMode> mode = CalculableMethod(record)) {
        const auto m = static_cast<std::size_t>(*mode);
        rows_of[m][rows_of_count[m]++] = static_cast<std::uint16_t>(count);
      }
      ++count;
    }
    return count > 0;
  }

  void Prove(const TurnOptions& options) {
    for (std::size_t m = 0; m < kMethodCount; ++m) {
      const auto& rows = rows_of[m];
      ProveResultsOfMany(
          static_cast<TTurnMode>(m), rows_of_count[m],
          [&](std::size_t j) {
            const auto& f = records[rows[j]].fields;
            return TurnEntries{f[1], f[2], f[3], f[4]};
          },
          options,
          [&](std::size_t j, const ProvenResults& proof) {
            results[rows[j]] = proof;
            proven[rows[j]] = true;
          });
    }
  }
};
static_assert(kBlockRecords <= UINT16_MAX + 1);

}  // namespace

void WriteChunkRows(const RecordChunk& chunk, rows::RowAppender append, const RowOptions& options, ChunkOutput& out) {
  rows::TurnRow row;
  RecordChunk::Cursor cursor(chunk);
  RecordBlock block;
  bool all_ok = true;
  while (block.Fill(cursor)) {
    block.Prove(options.turn);
    for (std::size_t i = 0; i < block.count; ++i) {
      const RecordView& record = block.records[i];
      row.Reset();
      // A row the proof left (a fault, a stop, a value near a rounding
      // boundary, a text that is no number) runs the command.
      if (block.proven[i]) {
        ShowProven(block.results[i], row);
      } else {
        FillRow(record, options.turn, row);
      }
      all_ok = all_ok && row.Ok();
      rows::RowTexts texts = row.Texts(record.fields);
      texts.inputs_plain = record.plain;
      texts.toolface_columns = options.toolface_columns;
      append(out.text, texts);
    }
  }
  out.all_ok = out.all_ok && all_ok;
}

}  // namespace azturn::cli
