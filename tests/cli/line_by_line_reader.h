#pragma once
// The model the batch's block reader (cli/csv_records.h) is checked against: the
// plain way to read RFC 4180 with libcsv, one line at a time. Records are handed
// over one at a time, with the line each starts on. Fields are never trimmed. Blank lines are not records. A
// malformed record (a quote inside an unquoted field, text after a closing quote, an unterminated quote at
// the end) is reported as an error and reading goes on with the next line. A UTF-8 byte-order mark at the
// very start of the input is skipped.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/byte_stream.h"

struct csv_parser;

namespace azturn::cli {

class LineByLineCsvReader {
public:
  // The handler may move the fields away: the reader refills them for the next record.
  using RecordHandler = std::function<void(std::vector<std::string>& fields, long line)>;
  using ErrorHandler = std::function<void(long line, const std::string& what)>;

  LineByLineCsvReader(RecordHandler on_record, ErrorHandler on_error);
  ~LineByLineCsvReader();
  LineByLineCsvReader(const LineByLineCsvReader&) = delete;
  LineByLineCsvReader& operator=(const LineByLineCsvReader&) = delete;

  // Feeds one physical line, with its line break if it has one.
  void FeedLine(std::string_view line);
  // Ends the input: hands over a last record without a line break, or reports an
  // unterminated quote.
  void Finish();

  // Reads the source to its end, line by line. A read failure leaves as the
  // source's ReadFailed, after the records before it were handed over; malformed
  // CSV is reported record by record.
  void ReadAll(ByteSource& in);

private:
  static void OnField(void* data, std::size_t length, void* self);
  static void OnRecordEnd(int terminator, void* self);
  void Restart();

  RecordHandler on_record_;
  ErrorHandler on_error_;
  csv_parser* parser_;
  std::vector<std::string> fields_;  // of the record in progress
  long line_ = 0;                    // the line being fed
  long record_start_line_ = 1;       // where the record in progress began
};

}  // namespace azturn::cli
