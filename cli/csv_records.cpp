#include "cli/csv_records.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

#include "cli/platform_files.h"

namespace azturn::cli {
namespace {
// Reads start at a few kilobytes and double up to the working block, so a short
// input costs no large buffer.
constexpr std::size_t kFirstBlockBytes = 4 * 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;
int NoSpaces(unsigned char) { return 0; }  // fields keep their blanks and tabs
constexpr unsigned char kOptions = CSV_STRICT | CSV_STRICT_FINI;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the text's start that holds no quote and no carriage return
// but those of CRLF line ends: spreadsheets end their lines so. A carriage
// return that is the text's last byte is not counted, its line feed unseen.
std::size_t PlainLength(const char* text, std::size_t size) {
  const void* quote = std::memchr(text, '"', size);
  const std::size_t before_quote =
      quote == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(quote) - text);
  std::size_t at = 0;
  while (const void* found = std::memchr(text + at, '\r', before_quote - at)) {
    const std::size_t carriage_return = static_cast<std::size_t>(static_cast<const char*>(found) - text);
    if (carriage_return + 1 == size || text[carriage_return + 1] != '\n') return carriage_return;
    at = carriage_return + 2;
    if (at >= before_quote) break;
  }
  return before_quote;
}

std::size_t Through(const char* start, const void* found) {
  return static_cast<std::size_t>(static_cast<const char*>(found) - start) + 1;
}

// The line feeds in a stretch: one memchr per line, much faster than a byte loop
// on lines of a few dozen bytes.
long LinesIn(const char* text, std::size_t size) {
  long lines = 0;
  const char* const end = text + size;
  while (const void* line_feed = std::memchr(text, '\n', static_cast<std::size_t>(end - text))) {
    ++lines;
    text = static_cast<const char*>(line_feed) + 1;
  }
  return lines;
}

// Splits a plain line at its commas: there are no quotes to honour.
void SplitPlainLine(std::string_view line, RecordView& record) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    record.fields[record.field_count] = line.substr(start, end - start);
    ++record.field_count;
    if (comma == std::string_view::npos) return;
    start = comma + 1;
    if (record.field_count == RecordView::kShownFields) {
      // Beyond the shown fields only their number counts.
      record.field_count += 1 + static_cast<std::size_t>(std::count(line.begin() + start, line.end(), ','));
      return;
    }
  }
}

}  // namespace

void RecordChunk::Clear() noexcept {
  plain_text_.clear();
  plain_first_line_ = 0;
  header_index_ = kNoHeader;
  bytes_.clear();
  fields_.clear();
  records_.clear();
}

RecordChunk::Cursor::Cursor(const RecordChunk& chunk) noexcept
    : chunk_(chunk), plain_(chunk.plain_text_), line_(chunk.plain_first_line_) {}

bool RecordChunk::Cursor::Next(RecordView& record) {
  const std::string_view text = plain_;
  while (at_ < text.size()) {
    const std::size_t end = std::min(text.find('\n', at_), text.size());
    std::string_view line = text.substr(at_, end - at_);
    const long number = line_++;
    at_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a CRLF line end
    if (line.empty()) continue;  // a blank line is no record
    record = RecordView{};
    record.line = number;
    record.plain = true;
    record.header = index_++ == chunk_.header_index_;
    SplitPlainLine(line, record);
    return true;
  }
  if (!text.empty() || at_ >= chunk_.records_.size()) return false;
  const Record& parsed = chunk_.records_[at_++];
  record = RecordView{};
  record.line = parsed.line;
  record.malformed = parsed.malformed;
  record.field_count = parsed.field_count;
  record.header = index_++ == chunk_.header_index_;
  for (std::size_t i = 0; i < RecordView::kShownFields && i < parsed.field_count; ++i) {
    const FieldSpan& field = chunk_.fields_[parsed.first_field + i];
    record.fields[i] = {chunk_.bytes_.data() + field.offset, field.length};
  }
  return true;
}

CsvRecordReader::CsvRecordReader(ByteSource& in, std::string_view header_first_field)
    : in_(in),
      header_first_field_(header_first_field),
      header_looked_for_(header_first_field.empty()),
      block_bytes_(kFirstBlockBytes),
      parser_(new csv_parser{}) {
  csv_init(parser_.get(), kOptions);
  csv_set_space_func(parser_.get(), NoSpaces);
}

CsvRecordReader::~CsvRecordReader() = default;

void CsvRecordReader::ParserFree::operator()(csv_parser* parser) const noexcept {
  csv_free(parser);
  delete parser;
}

void CsvRecordReader::RestartParser() {
  csv_free(parser_.get());
  csv_init(parser_.get(), kOptions);
  csv_set_space_func(parser_.get(), NoSpaces);
  pending_fields_ = 0;
  between_records_ = true;
}

// Reads a block after what is buffered. A failed read ends the input.
bool CsvRecordReader::Fill() {
  if (input_ended_) return false;
  buffer_.erase(0, next_);
  next_ = 0;
  const std::size_t kept = buffer_.size();
  const std::size_t block = block_bytes_;
  block_bytes_ = std::min(2 * block_bytes_, kBlockBytes);
  buffer_.resize(kept + block);
  std::size_t got = 0;
  try {
    got = in_.Read({buffer_.data() + kept, block});
  } catch (const ReadFailed& failed) {
    failure_ = failed;
  }
  buffer_.resize(kept + got);
  if (got == 0) input_ended_ = true;
  return got != 0;
}

void CsvRecordReader::SkipByteOrderMark() {
  while (buffer_.size() - next_ < kByteOrderMark.size() && Fill()) {
  }
  if (std::string_view(buffer_).substr(next_).starts_with(kByteOrderMark)) next_ += kByteOrderMark.size();
}

// A line runs to its line feed, which it keeps; the last one may have none. A
// failed read ends the input without the line it cut short.
bool CsvRecordReader::NextLine(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.data() + next_;
    const std::size_t available = buffer_.size() - next_;
    if (const void* end = std::memchr(start, '\n', available)) {
      line = {start, Through(start, end)};
      next_ += line.size();
      return true;
    }
    if (input_ended_) {
      if (available == 0 || failure_) return false;
      line = {start, available};
      next_ = buffer_.size();
      return true;
    }
    Fill();
  }
}

// Looks at the next line without taking it.
bool CsvRecordReader::NextLineIsPlain() {
  std::string_view line;
  if (!NextLine(line)) return false;
  next_ -= line.size();
  return PlainLength(line.data(), line.size()) == line.size();
}

bool CsvRecordReader::ReadPlain(RecordChunk& chunk, std::size_t chunk_bytes) {
  std::string& text = chunk.plain_text_;
  chunk.plain_first_line_ = line_ + 1;
  for (;;) {
    const char* start = buffer_.data() + next_;
    const std::size_t available = buffer_.size() - next_;
    const std::size_t budget = chunk_bytes > text.size() ? chunk_bytes - text.size() : 1;
    // Whole lines of the plain stretch: up to the last line end within the
    // budget, or one line longer than the budget. Only the budget's bytes are
    // looked at first: a CRLF file has a carriage return on every line.
    std::size_t plain = PlainLength(start, std::min(available, budget));
    std::size_t take = 0;
    if (const void* last = LastByte(start, '\n', plain)) {
      take = Through(start, last);
    } else {
      plain = PlainLength(start, available);
      if (const void* first = std::memchr(start, '\n', plain)) {
        take = Through(start, first);
      } else if (plain == available && input_ended_ && !failure_) {
        take = available;  // the last line, without a line break
      } else if (plain + 1 == available && start[plain] == '\r' && !input_ended_) {
        Fill();  // its line feed may follow
        continue;
      }
    }
    if (take > 0) {
      text.append(start, take);
      line_ += LinesIn(start, take);
      if (start[take - 1] != '\n') ++line_;
      next_ += take;
      if (text.size() >= chunk_bytes) return true;
      continue;
    }
    if (plain < available) return true;  // the next line holds a quote or a lone carriage return
    if (input_ended_) return Finish(chunk);
    Fill();
  }
}

bool CsvRecordReader::ReadParsed(RecordChunk& chunk, std::size_t chunk_bytes) {
  std::size_t fed = 0;
  for (;;) {
    // A record in progress stays in the chunk it began in.
    if (BetweenRecords() && fed > 0 && (fed >= chunk_bytes || NextLineIsPlain())) return true;
    std::string_view line;
    if (!NextLine(line)) return Finish(chunk);
    ++line_;
    fed += line.size();
    FeedToParser(line, chunk);
  }
}

bool CsvRecordReader::Finish(RecordChunk& chunk) {
  // After a failed read, an open record stays unfinished rather than be
  // reported as malformed for a fault of the device.
  if (!failure_) FinishParser(chunk);
  finished_ = true;
  return false;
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
  self.record_ended_ = true;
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
//
// The line goes to the parser in pieces that each end at its first carriage
// return or line feed, so the only byte of a piece that can end a record is its
// last: after a piece, the parser is between records when a record ended in it,
// or when the piece was a lone line end taken between records (the parser skips
// those); any other byte left a record in progress.
void CsvRecordReader::FeedToParser(std::string_view line, RecordChunk& chunk) {
  if (BetweenRecords()) record_start_line_ = line_;
  while (!line.empty()) {
    const std::size_t end = std::min(line.find_first_of("\r\n"), line.size() - 1) + 1;
    const std::string_view piece = line.substr(0, end);
    line.remove_prefix(end);
    const bool lone_line_end = piece.size() == 1 && (piece[0] == '\r' || piece[0] == '\n');
    record_ended_ = false;
    const std::size_t parsed =
        csv_parse(parser_.get(), piece.data(), piece.size(), OnField, OnRecordEnd, this);
    if (parsed != piece.size()) {
      AddMalformed(chunk);
      RestartParser();
      return;
    }
    between_records_ = record_ended_ || (between_records_ && lone_line_end);
  }
}

void CsvRecordReader::FinishParser(RecordChunk& chunk) {
  if (csv_fini(parser_.get(), OnField, OnRecordEnd, this) != 0) AddMalformed(chunk);
  RestartParser();
}

bool CsvRecordReader::Read(RecordChunk& chunk, std::size_t chunk_bytes) {
  const bool more = ReadRecords(chunk, chunk_bytes);
  if (!header_looked_for_) MarkHeader(chunk);
  return more;
}

void CsvRecordReader::MarkHeader(RecordChunk& chunk) {
  RecordChunk::Cursor cursor(chunk);
  RecordView record;
  for (std::size_t i = 0; cursor.Next(record); ++i) {
    if (record.malformed) continue;
    header_looked_for_ = true;
    if (record.fields[0] == header_first_field_) chunk.header_index_ = i;
    return;
  }
}

bool CsvRecordReader::ReadRecords(RecordChunk& chunk, std::size_t chunk_bytes) {
  if (finished_) return false;
  if (!started_) {
    SkipByteOrderMark();
    started_ = true;
  }
  target_ = &chunk;
  if (BetweenRecords() && NextLineIsPlain()) return ReadPlain(chunk, chunk_bytes);
  return ReadParsed(chunk, chunk_bytes);
}

}  // namespace azturn::cli
