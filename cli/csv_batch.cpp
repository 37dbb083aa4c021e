#include "cli/csv_batch.h"

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/methods.h"
#include "cli/turn_row.h"

namespace azturn::cli {
namespace {

constexpr std::size_t kInputFields = 5;
// Rows are calculated in chunks on worker threads and written in input order;
// a bounded number of chunks in flight keeps memory constant.
constexpr std::size_t kChunkRows = 4096;
constexpr std::size_t kTypicalRowBytes = 96;

struct InputRecord {
  std::vector<std::string> fields;
  long line = 0;
  std::string malformed;  // set when the record could not be read
};

struct ChunkOutput {
  std::string text;
  bool all_ok = true;
};

// Turns records into output rows; lives on one thread.
class RowWriter {
public:
  explicit RowWriter(RowAppender append) : append_(append) {}

  void Write(const InputRecord& record) {
    row_.Reset();
    if (!record.malformed.empty()) {
      row_.Fail(Located(record.line, record.malformed));
    } else {
      Calculate(record.fields, record.line);
    }
    std::array<std::string_view, kInputFields> inputs;
    for (std::size_t i = 0; i < kInputFields && i < record.fields.size(); ++i) inputs[i] = record.fields[i];
    all_ok_ = all_ok_ && row_.Ok();
    append_(out_, row_.Texts(inputs));
  }

  void Reserve(std::size_t rows) { out_.reserve(rows * kTypicalRowBytes); }
  ChunkOutput Take() { return {std::move(out_), all_ok_}; }

private:
  static std::string Located(long line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
  }

  void Calculate(const std::vector<std::string>& fields, long line) {
    if (fields.size() != kInputFields) {
      row_.Fail(
          Located(line, "expected 5 fields (method,A1,Q1,K,Q2), found " + std::to_string(fields.size())));
      return;
    }
    const auto mode = ParseMethodName(fields[0]);
    if (!mode) {
      row_.Fail(Located(line, UnknownMethodText(fields[0])));
      return;
    }
    row_.Calculate(*mode, {fields[1], fields[2], fields[3], fields[4]});
  }

  RowAppender append_;
  TurnRow row_;
  std::string out_;
  bool all_ok_ = true;
};

ChunkOutput CalculateChunk(const std::vector<InputRecord>& records, RowAppender append) {
  RowWriter writer(append);
  writer.Reserve(records.size());
  for (const InputRecord& record : records) writer.Write(record);
  return writer.Take();
}

// Reads records into chunks, hands each to a worker, and writes the finished
// chunks in input order.
class ChunkPipeline {
public:
  ChunkPipeline(ByteSink& out, RowAppender append)
      : out_(out), append_(append), in_flight_(std::max(1u, std::thread::hardware_concurrency())) {
    chunk_.reserve(kChunkRows);
  }

  void Add(InputRecord record) {
    chunk_.push_back(std::move(record));
    if (chunk_.size() == kChunkRows) Submit();
  }

  // Writes everything still pending; true when every row was ok.
  bool Finish() {
    Submit();
    while (!pending_.empty()) WriteOldest();
    return all_ok_;
  }

private:
  void Submit() {
    if (chunk_.empty()) return;
    if (pending_.size() == in_flight_) WriteOldest();
    pending_.push_back(std::async(std::launch::async, [records = std::move(chunk_), append = append_] {
      return CalculateChunk(records, append);
    }));
    chunk_ = {};
    chunk_.reserve(kChunkRows);
  }

  void WriteOldest() {
    const ChunkOutput done = pending_.front().get();
    pending_.pop_front();
    out_.Write(done.text);
    all_ok_ = all_ok_ && done.all_ok;
  }

  ByteSink& out_;
  const RowAppender append_;
  const std::size_t in_flight_;
  std::vector<InputRecord> chunk_;
  std::deque<std::future<ChunkOutput>> pending_;
  bool all_ok_ = true;
};

}  // namespace

int RunCsvBatch(ByteSource& in, ByteSink& out, OutputForm form) {
  if (form == OutputForm::Csv) out.Write(std::string(kBatchHeader) + '\n');
  ChunkPipeline pipeline(out, form == OutputForm::Csv ? AppendCsvRow : AppendJsonRow);
  bool first_record = true;
  CsvReader reader(
      [&](std::vector<std::string>& fields, long line) {
        const bool header = first_record && !fields.empty() && fields[0] == "method";
        first_record = false;
        if (!header) pipeline.Add({std::move(fields), line, {}});
      },
      [&](long line, const std::string& what) {
        pipeline.Add({{}, line, what});
      });
  std::optional<ReadFailed> read_failure;
  try {
    reader.ReadAll(in);
  } catch (const ReadFailed& failure) {
    read_failure = failure;
  }
  const bool all_ok = pipeline.Finish();
  if (read_failure) throw *read_failure;
  return all_ok ? 0 : 1;
}

}  // namespace azturn::cli
