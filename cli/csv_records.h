#pragma once
// The batch's CSV reader: RFC 4180 records read in blocks into reusable chunks.
// Fields are never trimmed. Blank lines are not records. A malformed record (a
// quote inside an unquoted field, text after a closing quote, an unterminated
// quote at the end) becomes a record marked malformed, without fields, and
// reading goes on with the next line. A UTF-8 byte-order mark at the very start
// of the input is skipped.
//
// The input is split at line ends with memchr. A line without quotes or carriage
// returns, met between records, is split at its commas directly; libcsv reads
// only from the first line holding a quote or a carriage return until the record
// in progress ends. A chunk keeps the bytes of its fields in one buffer, so
// filling a chunk again allocates nothing once it has grown to its working size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"

struct csv_parser;

namespace azturn::cli {

// Records read from the input, in input order.
class RecordChunk {
public:
  struct Record {
    std::uint32_t first_field = 0;
    std::uint32_t field_count = 0;
    long line = 0;           // the line the record began on, from 1
    bool malformed = false;  // could not be read; it has no fields
  };

  std::size_t size() const noexcept { return records_.size(); }
  bool empty() const noexcept { return records_.empty(); }
  const Record& operator[](std::size_t i) const noexcept { return records_[i]; }
  std::string_view Field(const Record& record, std::size_t i) const noexcept {
    const FieldSpan& f = fields_[record.first_field + i];
    return {bytes_.data() + f.offset, f.length};
  }
  // Empties the chunk, keeping its buffers.
  void Clear() noexcept;

private:
  friend class CsvRecordReader;
  struct FieldSpan {
    std::size_t offset;
    std::size_t length;
  };
  std::string bytes_;
  std::vector<FieldSpan> fields_;
  std::vector<Record> records_;
};

class CsvRecordReader {
public:
  explicit CsvRecordReader(ByteSource& in);
  ~CsvRecordReader();
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;

  // Appends records to the chunk until it holds at least max_records or the
  // input ends; a record spread over several lines is never cut between chunks.
  // False once the input has ended (the chunk may still have got its last
  // records) or a read failed.
  bool Read(RecordChunk& chunk, std::size_t max_records);

  // The read that failed, if one did. The records of the lines before it were
  // handed over; the line it cut short, and a record still open, were not.
  const std::optional<ReadFailed>& Failure() const noexcept { return failure_; }

private:
  bool NextLine(std::string_view& line);
  void SplitPlainLine(std::string_view line, RecordChunk& chunk);
  void FeedToParser(std::string_view line, RecordChunk& chunk);
  void FinishParser(RecordChunk& chunk);
  void AddMalformed(RecordChunk& chunk);
  void RestartParser();
  bool BetweenRecords() const noexcept;
  static void OnField(void* data, std::size_t length, void* self);
  static void OnRecordEnd(int terminator, void* self);

  ByteSource& in_;
  std::string buffer_;    // bytes read and not yet taken as lines
  std::size_t next_ = 0;  // the first byte of buffer_ not yet taken
  bool input_ended_ = false;
  bool finished_ = false;
  std::optional<ReadFailed> failure_;
  long line_ = 0;               // the line being read
  long record_start_line_ = 1;  // where the parser's record in progress began
  csv_parser* parser_;
  RecordChunk* target_ = nullptr;  // the chunk the parser's records go to
  std::size_t pending_first_field_ = 0;
  std::size_t pending_fields_ = 0;  // fields of the parser's record in progress
};

}  // namespace azturn::cli
