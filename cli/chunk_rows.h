#pragma once
// The output rows of a chunk of batch records, in the form the appender writes
// (CSV or JSON Lines): one row per record, each standing alone. A record that is
// malformed, has other than five fields or names no method becomes an error row
// naming its line; the others are calculated with one fault test per command.

#include "cli/csv_records.h"
#include "cli/ordered_chunks.h"
#include "command/calculate.h"
#include "rows/row_texts.h"

namespace azturn::cli {

// Appends a row per record of the chunk to out.text, skipping the header, and
// clears out.all_ok when any row is not ok. Safe to run on several threads at once,
// each with its own chunk and output.
// `turn` says the rate's basis and whether the toolfaces are calculated;
// `toolface_columns` whether the CSV rows carry them.
struct RowOptions {
  TurnOptions turn;
  bool toolface_columns = false;
};
void WriteChunkRows(const RecordChunk& chunk, rows::RowAppender append, const RowOptions& options, ChunkOutput& out);

}  // namespace azturn::cli
