#include "cli/csv_batch.h"

#include <array>
#include <string>
#include <vector>

#include "calc/exceptions.h"
#include "calc/mathfunc.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/method_name.h"
#include "command/calculate.h"
#include "command/exception_text.h"

namespace azturn::cli {
namespace {

constexpr std::size_t kInputFields = 5;
constexpr std::size_t kFlushAt = 1 << 16;

std::size_t ResultColumn(ResultName name) { return static_cast<std::size_t>(name); }

class Batch {
public:
  explicit Batch(std::ostream& out) : out_(out) {
    previous_reporter_ = SetMathErrorReporter([this](const std::string& text) { messages_.push_back(text); });
    buffer_ = kBatchHeader;
    buffer_ += '\n';
  }
  ~Batch() { SetMathErrorReporter(previous_reporter_); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  void Record(const std::vector<std::string>& fields, long line) {
    const bool first = !seen_record_;
    seen_record_ = true;
    if (first && !fields.empty() && fields[0] == "method") return;
    Calculate(fields, line);
  }

  void MalformedRecord(long line, const std::string& what) {
    BeginRow();
    Fail("line " + std::to_string(line) + ": " + what);
    WriteRow({});
  }

  void Flush() {
    out_ << buffer_;
    out_.flush();
    buffer_.clear();
  }

  bool all_ok() const { return all_ok_; }

private:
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
    BeginRow();
    if (fields.size() != kInputFields) {
      Fail("line " + std::to_string(line) + ": expected 5 fields (method,A1,Q1,K,Q2), found " +
           std::to_string(fields.size()));
      WriteRow(fields);
      return;
    }
    const auto mode = ParseMethodName(fields[0]);
    if (!mode) {
      Fail("line " + std::to_string(line) + ": unknown method '" + fields[0] +
           "' (use ninety, hold or full)");
      WriteRow(fields);
      return;
    }
    try {
      const auto sink = [this](ResultName name, const std::string& text) {
        results_[ResultColumn(name)] = text;
      };
      const auto zero = [this] {
        messages_.emplace_back(ZeroBuildRateMessage);
        status_ = "zero-build-rate";
      };
      CalculateFromTexts(*mode, {fields[1], fields[2], fields[3], fields[4]}, sink, zero);
    } catch (const Exception& e) {
      Fail(ExceptionBoxText(e.Message()));
    }
    WriteRow(fields);
  }

  void WriteRow(const std::vector<std::string>& fields) {
    if (status_ != std::string_view("ok")) all_ok_ = false;
    for (std::size_t i = 0; i < kInputFields; ++i) {
      if (i < fields.size()) AppendCsvField(buffer_, fields[i]);
      buffer_ += ',';
    }
    for (const std::string& result : results_) {
      AppendCsvField(buffer_, result);
      buffer_ += ',';
    }
    buffer_ += status_;
    buffer_ += ',';
    std::string joined;
    for (const std::string& m : messages_) {
      if (!joined.empty()) joined += "; ";
      joined += m;
    }
    AppendCsvField(buffer_, joined);
    buffer_ += '\n';
    if (buffer_.size() >= kFlushAt) Flush();
  }

  std::ostream& out_;
  MathErrorReporter previous_reporter_;
  std::string buffer_;
  std::vector<std::string> messages_;
  std::array<std::string, 4> results_;  // Y, W, A2, L
  const char* status_ = "ok";
  bool seen_record_ = false;
  bool all_ok_ = true;
};

}  // namespace

int RunCsvBatch(std::istream& in, std::ostream& out) {
  Batch batch(out);
  CsvReader reader([&batch](const std::vector<std::string>& fields, long line) { batch.Record(fields, line); },
                   [&batch](long line, const std::string& what) { batch.MalformedRecord(line, what); });
  const bool read_whole = reader.ReadAll(in);
  batch.Flush();
  if (!read_whole) return 2;
  return batch.all_ok() ? 0 : 1;
}

}  // namespace azturn::cli
