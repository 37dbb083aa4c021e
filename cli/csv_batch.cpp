/*
 * Runs the CSV batch. For text output it first writes the CSV header, then sets the row options
 * from the batch options and the output form. It hands the input to RunRowBatch, which calls
 * WriteChunkRows on each record chunk with the chosen row appender. The overload without a plan
 * runs on WorkerPerCore().
 */
#include "cli/csv_batch.h"

#include <string>
#include <string_view>

#include "cli/chunk_rows.h"
#include "cli/csv_records.h"
#include "cli/ordered_chunks.h"
#include "cli/row_printer.h"
#include "rows/row_texts.h"

namespace azturn::cli {
namespace {
constexpr std::string_view kHeaderFirstField = "method";  // an input header's first field
}  // namespace

int RunCsvBatch(ByteSource& in, ByteSink& out, OutputForm form, const BatchOptions& options) {
  return RunCsvBatch(in, out, form, WorkerPerCore(), options);
}

int RunCsvBatch(ByteSource& in, ByteSink& out, OutputForm form, const ChunkPlan& plan,
                const BatchOptions& options) {
  const bool text = form == OutputForm::Text;
  if (text) {
    std::string header;
    RowPrinter<rows::kTurnColumns>(RowForm::Csv, options.toolface_columns).AppendHeader(header);
    out.Write(header);
  }
  RowOptions rows_options;
  rows_options.turn.per = options.per;
  // Toolfaces are always calculated for JSON rows, but for CSV rows only when toolface_columns
  // asks, since only then do they get columns.
  rows_options.turn.toolfaces = !text || options.toolface_columns;
  rows_options.toolface_columns = text && options.toolface_columns;
  const rows::RowAppender append = text ? AppendCsvRow : AppendJsonRow;
  return RunRowBatch(
      in, kHeaderFirstField, plan,
      [append, &rows_options](const RecordChunk& chunk, ChunkOutput& rows) {
        WriteChunkRows(chunk, append, rows_options, rows);
      },
      out);
}

}  // namespace azturn::cli
