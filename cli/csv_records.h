#pragma once
// The batch's CSV reader: RFC 4180 records read in blocks into reusable chunks.
// Fields are never trimmed. Blank lines are not records. A malformed record (a
// quote inside an unquoted field, text after a closing quote, an unterminated
// quote at the end) becomes a record marked malformed, without fields, and
// reading goes on with the next line. A UTF-8 byte-order mark at the very start
// of the input is skipped.
//
// Most input holds no quotes and no carriage returns but those of CRLF line
// ends. Such stretches are cut at line ends and copied into a chunk whole; the
// fields are split where the chunk is used, on the worker that calculates it,
// and a line's CRLF ends it as its LF alone would. libcsv reads only from the
// first line holding a quote or another carriage return until the record in
// progress ends, into chunks of parsed records. A chunk keeps its bytes in buffers that are
// reused, so filling a chunk again allocates nothing once it has grown to its
// working size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"

struct csv_parser;

namespace azturn::cli {

// One record as its user sees it.
struct RecordView {
  static constexpr std::size_t kShownFields = 5;
  long line = 0;           // the line the record began on, from 1
  bool malformed = false;  // could not be read; it has no fields
  bool plain = false;      // its line held no quote, nor a carriage return but its CRLF end:
                           // no field holds a comma, quote, CR or LF
  bool header = false;     // the input's header (see CsvRecordReader)
  std::size_t field_count = 0;
  std::array<std::string_view, kShownFields> fields{};  // the first ones; empty beyond field_count
};

// Records read from the input, in input order.
class RecordChunk {
public:
  // Goes through the chunk's records in order.
  class Cursor {
  public:
    explicit Cursor(const RecordChunk& chunk) noexcept;
    // The next record; false after the last.
    bool Next(RecordView& record);

  private:
    const RecordChunk& chunk_;
    const std::string_view plain_;  // the chunk's plain text, read once
    std::size_t at_ = 0;            // the next byte of the plain text, or the next parsed record
    long line_ = 0;                 // the line at that byte
    std::size_t index_ = 0;         // the next record's place in the chunk
  };

  // True when no input went into the chunk.
  bool empty() const noexcept { return plain_text_.empty() && records_.empty(); }
  // Empties the chunk, keeping its buffers.
  void Clear() noexcept;

private:
  friend class CsvRecordReader;
  struct FieldSpan {
    std::size_t offset;
    std::size_t length;
  };
  struct Record {
    std::uint32_t first_field = 0;
    std::uint32_t field_count = 0;
    long line = 0;
    bool malformed = false;
  };
  static constexpr std::size_t kNoHeader = static_cast<std::size_t>(-1);
  std::size_t header_index_ = kNoHeader;  // the header's place among the records
  // Whole lines without quotes or carriage returns (but those of CRLF ends), the
  // first on plain_first_line_.
  std::string plain_text_;
  long plain_first_line_ = 0;
  // Or records libcsv read: their fields' bytes, the fields, the records.
  std::string bytes_;
  std::vector<FieldSpan> fields_;
  std::vector<Record> records_;
};

class CsvRecordReader {
public:
  // The header is the first record that is not malformed, when its first field
  // is header_first_field; with an empty one no record is the header.
  explicit CsvRecordReader(ByteSource& in, std::string_view header_first_field = {});
  ~CsvRecordReader();
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;

  // Fills the (empty) chunk with whole records until it holds at least
  // chunk_bytes of input or the input ends; a record spread over several lines
  // is never cut between chunks. False once the input has ended (the chunk may
  // still have got its last records) or a read failed.
  bool Read(RecordChunk& chunk, std::size_t chunk_bytes);

  // The read that failed, if one did. The records of the lines before it were
  // handed over; the line it cut short, and a record still open, were not.
  const std::optional<ReadFailed>& Failure() const noexcept { return failure_; }

private:
  bool ReadRecords(RecordChunk& chunk, std::size_t chunk_bytes);
  void MarkHeader(RecordChunk& chunk);
  bool Fill();
  void SkipByteOrderMark();
  bool NextLine(std::string_view& line);
  bool NextLineIsPlain();
  bool ReadPlain(RecordChunk& chunk, std::size_t chunk_bytes);
  bool ReadParsed(RecordChunk& chunk, std::size_t chunk_bytes);
  void FeedToParser(std::string_view line, RecordChunk& chunk);
  void FinishParser(RecordChunk& chunk);
  bool Finish(RecordChunk& chunk);
  void AddMalformed(RecordChunk& chunk);
  void RestartParser();
  bool BetweenRecords() const noexcept { return between_records_; }
  static void OnField(void* data, std::size_t length, void* self);
  static void OnRecordEnd(int terminator, void* self);

  ByteSource& in_;
  std::string header_first_field_;
  bool header_looked_for_;   // the first record that is not malformed has been seen
  std::string buffer_;       // bytes read and not yet taken
  std::size_t next_ = 0;     // the first byte of buffer_ not yet taken
  std::size_t block_bytes_;  // the size of the next read
  bool input_ended_ = false;
  bool started_ = false;  // the byte-order mark has been looked for
  bool finished_ = false;
  std::optional<ReadFailed> failure_;
  long line_ = 0;               // the lines taken so far
  long record_start_line_ = 1;  // where the parser's record in progress began
  struct ParserFree {
    void operator()(csv_parser* parser) const noexcept;
  };
  std::unique_ptr<csv_parser, ParserFree> parser_;
  // No record is in progress in the parser: the last byte it took ended a record
  // or was a line end between records. Kept from the callbacks and the bytes fed.
  bool between_records_ = true;
  bool record_ended_ = false;      // a record ended during the piece being fed
  RecordChunk* target_ = nullptr;  // the chunk the parser's records go to
  std::size_t pending_first_field_ = 0;
  std::size_t pending_fields_ = 0;  // fields of the parser's record in progress
};

}  // namespace azturn::cli
