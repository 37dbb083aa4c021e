#include "cli/csv_batch.h"

#include <algorithm>
#include <array>
#include <deque>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calc/exceptions.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/method_name.h"
#include "command/calculate.h"
#include "command/exception_text.h"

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
class RowWriter final : public CalculationObserver {
public:
  RowWriter() = default;
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  void Write(const InputRecord& record) {
    BeginRow();
    if (!record.malformed.empty()) {
      Fail(Located(record.line, record.malformed));
    } else {
      Calculate(record.fields, record.line);
    }
    WriteRow(record.fields);
  }

  void Reserve(std::size_t rows) { out_.reserve(rows * kTypicalRowBytes); }
  ChunkOutput Take() { return {std::move(out_), all_ok_}; }

  void OnResult(ResultName name, std::string_view text) override {
    results_[static_cast<std::size_t>(name)] = text;  // columns Y, W, A2, L
  }
  void OnMathReport(std::string_view text) override { messages_.emplace_back(text); }

private:
  static std::string Located(long line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
  }

  void BeginRow() {
    messages_.clear();
    results_.fill({});
    status_ = "ok";
  }

  void Fail(std::string message) {
    messages_.push_back(std::move(message));
    status_ = "error";
  }

  void Calculate(const std::vector<std::string>& fields, long line) {
    if (fields.size() != kInputFields) {
      Fail(Located(line, "expected 5 fields (method,A1,Q1,K,Q2), found " + std::to_string(fields.size())));
      return;
    }
    const auto mode = ParseMethodName(fields[0]);
    if (!mode) {
      Fail(Located(line, "unknown method '" + fields[0] + "' (use ninety, hold or full)"));
      return;
    }
    try {
      switch (CalculateFromTexts(*mode, {fields[1], fields[2], fields[3], fields[4]}, *this)) {
        case CalculateOutcome::Results: return;
        case CalculateOutcome::ZeroBuildRate: status_ = "zero-build-rate"; break;
        case CalculateOutcome::Unreachable: status_ = "unreachable"; break;
      }
      messages_.emplace_back(ZeroBuildRateMessage);
    } catch (const Exception& e) {
      Fail(ExceptionBoxText(e.Message()));
    }
  }

  void WriteRow(const std::vector<std::string>& fields) {
    if (std::string_view(status_) != "ok") all_ok_ = false;
    for (std::size_t i = 0; i < kInputFields; ++i) {
      if (i < fields.size()) AppendCsvField(out_, fields[i]);
      out_ += ',';
    }
    for (const std::string& result : results_) {
      AppendCsvField(out_, result);
      out_ += ',';
    }
    out_ += status_;
    out_ += ',';
    joined_.clear();
    for (const std::string& m : messages_) {
      if (!joined_.empty()) joined_ += "; ";
      joined_ += m;
    }
    AppendCsvField(out_, joined_);
    out_ += '\n';
  }

  std::string out_;
  std::string joined_;
  std::vector<std::string> messages_;
  std::array<std::string, 4> results_;
  const char* status_ = "ok";
  bool all_ok_ = true;
};

ChunkOutput CalculateChunk(const std::vector<InputRecord>& records) {
  RowWriter writer;
  writer.Reserve(records.size());
  for (const InputRecord& record : records) writer.Write(record);
  return writer.Take();
}

// Reads records into chunks, hands each to a worker, and writes the finished
// chunks in input order.
class ChunkPipeline {
public:
  explicit ChunkPipeline(std::ostream& out)
      : out_(out), in_flight_(std::max(1u, std::thread::hardware_concurrency())) {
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
    out_.flush();
    return all_ok_;
  }

private:
  void Submit() {
    if (chunk_.empty()) return;
    if (pending_.size() == in_flight_) WriteOldest();
    pending_.push_back(
        std::async(std::launch::async, [records = std::move(chunk_)] { return CalculateChunk(records); }));
    chunk_ = {};
    chunk_.reserve(kChunkRows);
  }

  void WriteOldest() {
    const ChunkOutput done = pending_.front().get();
    pending_.pop_front();
    out_ << done.text;
    all_ok_ = all_ok_ && done.all_ok;
  }

  std::ostream& out_;
  const std::size_t in_flight_;
  std::vector<InputRecord> chunk_;
  std::deque<std::future<ChunkOutput>> pending_;
  bool all_ok_ = true;
};

}  // namespace

int RunCsvBatch(std::istream& in, std::ostream& out) {
  out << kBatchHeader << '\n';
  ChunkPipeline pipeline(out);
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
  const bool read_whole = reader.ReadAll(in);
  const bool all_ok = pipeline.Finish();
  if (!read_whole) return 2;
  return all_ok ? 0 : 1;
}

}  // namespace azturn::cli
