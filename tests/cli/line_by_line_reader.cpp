#include "tests/cli/line_by_line_reader.h"

#include <csv.h>

namespace azturn::cli {
namespace {
constexpr std::size_t kInputFieldsHint = 8;
constexpr std::size_t kReadBlockBytes = 64 * 1024;
int NoSpaces(unsigned char) { return 0; }  // fields keep their blanks and tabs
constexpr unsigned char kOptions = CSV_STRICT | CSV_STRICT_FINI;
constexpr const char* kMalformed = "malformed CSV: a quote out of place or a quoted field not closed";
}  // namespace

LineByLineCsvReader::LineByLineCsvReader(RecordHandler on_record, ErrorHandler on_error)
    : on_record_(std::move(on_record)), on_error_(std::move(on_error)), parser_(new csv_parser) {
  csv_init(parser_, kOptions);
  csv_set_space_func(parser_, NoSpaces);
}

LineByLineCsvReader::~LineByLineCsvReader() {
  csv_free(parser_);
  delete parser_;
}

void LineByLineCsvReader::Restart() {
  csv_free(parser_);
  csv_init(parser_, kOptions);
  csv_set_space_func(parser_, NoSpaces);
  fields_.clear();
}

void LineByLineCsvReader::OnField(void* data, std::size_t length, void* self_ptr) {
  auto& self = *static_cast<LineByLineCsvReader*>(self_ptr);
  if (data != nullptr) {
    self.fields_.emplace_back(static_cast<const char*>(data), length);
  } else {
    self.fields_.emplace_back();
  }
}

void LineByLineCsvReader::OnRecordEnd(int /*terminator*/, void* self_ptr) {
  auto& self = *static_cast<LineByLineCsvReader*>(self_ptr);
  const long start = self.record_start_line_;
  self.record_start_line_ = self.line_;
  self.on_record_(self.fields_, start);
  self.fields_.clear();
  self.fields_.reserve(kInputFieldsHint);  // the handler may have taken the buffer
}

void LineByLineCsvReader::FeedLine(std::string_view line) {
  ++line_;
  constexpr int kRecordNotBegun = 0;  // libcsv's parser state between records
  if (parser_->pstate == kRecordNotBegun && fields_.empty()) record_start_line_ = line_;
  const std::size_t parsed = csv_parse(parser_, line.data(), line.size(), OnField, OnRecordEnd, this);
  if (parsed != line.size()) {
    on_error_(record_start_line_, kMalformed);
    Restart();
  }
}

void LineByLineCsvReader::Finish() {
  if (csv_fini(parser_, OnField, OnRecordEnd, this) != 0) {
    on_error_(record_start_line_, kMalformed);
  }
  Restart();
}

void LineByLineCsvReader::ReadAll(ByteSource& in) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::vector<char> block(kReadBlockBytes);
  std::string line;  // the line being gathered, whole before it is fed
  bool first_line = true;
  const auto feed = [&] {
    std::string_view whole = line;
    if (first_line && whole.starts_with(kByteOrderMark)) whole.remove_prefix(kByteOrderMark.size());
    first_line = false;
    FeedLine(whole);
    line.clear();
  };
  while (const std::size_t n = in.Read(block)) {
    std::string_view data(block.data(), n);
    while (!data.empty()) {
      const std::size_t newline = data.find('\n');
      const std::size_t take = newline == std::string_view::npos ? data.size() : newline + 1;
      line += data.substr(0, take);
      data.remove_prefix(take);
      if (newline != std::string_view::npos) feed();
    }
  }
  if (!line.empty()) feed();
  Finish();
}

}  // namespace azturn::cli
