#pragma once
// Reads the input in chunks of records, calculates the chunks on a fixed pool of
// worker threads, and hands the finished chunks back in input order on the
// calling thread. A bounded number of chunks is in flight, each in a slot whose
// buffers are reused, so memory stays the same whatever the length of the input.

#include <cstddef>
#include <functional>
#include <string>

#include "cli/csv_records.h"

namespace azturn::cli {

struct ChunkOutput {
  std::string text;    // the chunk's rows, each ending in a line break
  bool all_ok = true;  // every row had the status "ok"
};

inline constexpr std::size_t kNoHeader = static_cast<std::size_t>(-1);

struct ChunkPlan {
  std::size_t chunk_bytes = 128 * 1024;  // input per chunk, in whole records
  unsigned workers = 1;                  // threads that calculate; at least one
};

// Called on a worker thread for each chunk: fills the (emptied) output from the
// records; header_index is the place of the header among the chunk's records, or
// kNoHeader when it holds none.
using ChunkCalculation =
    std::function<void(const RecordChunk& chunk, std::size_t header_index, ChunkOutput& out)>;
// Called on the calling thread with each finished chunk, in input order.
using ChunkSink = std::function<void(const ChunkOutput& out)>;

// Runs the reader to the end of its input (a failed read ends it too; see the
// reader's Failure). The header is the first record that is not malformed, when
// its first field is "method". An exception thrown by the calculation or by the
// sink leaves here once the workers have stopped; no later chunk reaches the sink.
void RunOrderedChunks(CsvRecordReader& reader, const ChunkPlan& plan, const ChunkCalculation& calculate,
                      const ChunkSink& sink);

}  // namespace azturn::cli
