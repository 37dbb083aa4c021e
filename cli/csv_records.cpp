#include "cli/csv_records.h"

#include <csv.h>

#include <cstring>

namespace azturn::cli {
namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
int NoSpaces(unsigned char) { return 0; }  // fields keep their blanks and tabs
constexpr unsigned char kOptions = CSV_STRICT | CSV_STRICT_FINI;
constexpr int kRecordNotBegun = 0;  // libcsv's parser state between records
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Holds(std::string_view text, char c) { return std::memchr(text.data(), c, text.size()) != nullptr; }
}  // namespace

void RecordChunk::Clear() noexcept {
  bytes_.clear();
  fields_.clear();
  records_.clear();
}

CsvRecordReader::CsvRecordReader(ByteSource& in) : in_(in), parser_(new csv_parser) {
  csv_init(parser_, kOptions);
  csv_set_space_func(parser_, NoSpaces);
}

CsvRecordReader::~CsvRecordReader() {
  csv_free(parser_);
  delete parser_;
}

void CsvRecordReader::RestartParser() {
  csv_free(parser_);
  csv_init(parser_, kOptions);
  csv_set_space_func(parser_, NoSpaces);
  pending_fields_ = 0;
}

bool CsvRecordReader::BetweenRecords() const noexcept {
  return parser_->pstate == kRecordNotBegun && pending_fields_ == 0;
}

// A line runs to its line feed, which it keeps; the last one may have none. A
// failed read ends the input without the line it cut short.
bool CsvRecordReader::NextLine(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.data() + next_;
    const std::size_t available = buffer_.size() - next_;
    if (const void* end = std::memchr(start, '\n', available)) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - start) + 1;
      line = {start, length};
      next_ += length;
      return true;
    }
    if (input_ended_) {
      if (available == 0 || failure_) return false;
      line = {start, available};
      next_ = buffer_.size();
      return true;
    }
    buffer_.erase(0, next_);
    next_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kBlockBytes);
    std::size_t got = 0;
    try {
      got = in_.Read({buffer_.data() + kept, kBlockBytes});
    } catch (const ReadFailed& failed) {
      failure_ = failed;
    }
    buffer_.resize(kept + got);
    if (got == 0) input_ended_ = true;
  }
}

void CsvRecordReader::SplitPlainLine(std::string_view line, RecordChunk& chunk) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (line.empty()) return;  // a blank line is no record
  const std::size_t offset = chunk.bytes_.size();
  chunk.bytes_.append(line);
  RecordChunk::Record record;
  record.first_field = static_cast<std::uint32_t>(chunk.fields_.size());
  record.line = line_;
  std::size_t field_start = 0;
  for (;;) {
    const void* comma = std::memchr(line.data() + field_start, ',', line.size() - field_start);
    const std::size_t field_end =
        comma == nullptr ? line.size()
                         : static_cast<std::size_t>(static_cast<const char*>(comma) - line.data());
    chunk.fields_.push_back({offset + field_start, field_end - field_start});
    if (comma == nullptr) break;
    field_start = field_end + 1;
  }
  record.field_count = static_cast<std::uint32_t>(chunk.fields_.size() - record.first_field);
  chunk.records_.push_back(record);
}

void CsvRecordReader::OnField(void* data, std::size_t length, void* self_ptr) {
  auto& self = *static_cast<CsvRecordReader*>(self_ptr);
  RecordChunk& chunk = *self.target_;
  if (self.pending_fields_ == 0) self.pending_first_field_ = chunk.fields_.size();
  const std::size_t offset = chunk.bytes_.size();
  if (data != nullptr) chunk.bytes_.append(static_cast<const char*>(data), length);
  chunk.fields_.push_back({offset, data != nullptr ? length : 0});
  ++self.pending_fields_;
}

void CsvRecordReader::OnRecordEnd(int /*terminator*/, void* self_ptr) {
  auto& self = *static_cast<CsvRecordReader*>(self_ptr);
  RecordChunk& chunk = *self.target_;
  RecordChunk::Record record;
  record.first_field = static_cast<std::uint32_t>(self.pending_fields_ == 0 ? chunk.fields_.size()
                                                                            : self.pending_first_field_);
  record.field_count = static_cast<std::uint32_t>(self.pending_fields_);
  record.line = self.record_start_line_;
  chunk.records_.push_back(record);
  // A lone carriage return ends a record in the middle of a line; the next one
  // begins on the same line.
  self.record_start_line_ = self.line_;
  self.pending_fields_ = 0;
}

void CsvRecordReader::AddMalformed(RecordChunk& chunk) {
  if (pending_fields_ != 0) chunk.fields_.resize(pending_first_field_);
  pending_fields_ = 0;
  RecordChunk::Record record;
  record.first_field = static_cast<std::uint32_t>(chunk.fields_.size());
  record.line = record_start_line_;
  record.malformed = true;
  chunk.records_.push_back(record);
}

// A malformed record drops the rest of its line; reading goes on with the next.
void CsvRecordReader::FeedToParser(std::string_view line, RecordChunk& chunk) {
  if (BetweenRecords()) record_start_line_ = line_;
  const std::size_t parsed = csv_parse(parser_, line.data(), line.size(), OnField, OnRecordEnd, this);
  if (parsed != line.size()) {
    AddMalformed(chunk);
    RestartParser();
  }
}

void CsvRecordReader::FinishParser(RecordChunk& chunk) {
  if (csv_fini(parser_, OnField, OnRecordEnd, this) != 0) AddMalformed(chunk);
  RestartParser();
}

bool CsvRecordReader::Read(RecordChunk& chunk, std::size_t max_records) {
  if (finished_) return false;
  target_ = &chunk;
  while (chunk.size() < max_records || !BetweenRecords()) {
    std::string_view line;
    if (!NextLine(line)) {
      // After a failed read, an open record stays unfinished rather than be
      // reported as malformed for a fault of the device.
      if (!failure_) FinishParser(chunk);
      finished_ = true;
      return false;
    }
    if (++line_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    if (BetweenRecords() && !Holds(line, '"') && !Holds(line, '\r')) {
      SplitPlainLine(line, chunk);
    } else {
      FeedToParser(line, chunk);
    }
  }
  return true;
}

}  // namespace azturn::cli
