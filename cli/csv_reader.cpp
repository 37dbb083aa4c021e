/*
 * Wraps libcsv to turn lines into records. Each line given to FeedLine goes to the parser, whose
 * field callback copies fields into a reused vector and whose record-end callback hands the record
 * and its starting line to on_record. A malformed line is reported to on_error and restarts the
 * parser. Finish flushes a last open record, and ReadAll feeds a stream line by line.
 */
#include "cli/csv_reader.h"

#include <csv.h>

namespace azturn::cli {
namespace {
int NoSpaces(unsigned char) { return 0; }  // fields keep their blanks and tabs
constexpr unsigned char kOptions = CSV_STRICT | CSV_STRICT_FINI;
constexpr const char* kMalformed = "malformed CSV: a quote out of place or a quoted field not closed";
}  // namespace

CsvReader::CsvReader(RecordHandler on_record, ErrorHandler on_error)
    : on_record_(std::move(on_record)), on_error_(std::move(on_error)), parser_(new csv_parser) {
  csv_init(parser_, kOptions);
  csv_set_space_func(parser_, NoSpaces);
}

CsvReader::~CsvReader() {
  csv_free(parser_);
  delete parser_;
}

void CsvReader::Restart() {
  csv_free(parser_);
  csv_init(parser_, kOptions);
  csv_set_space_func(parser_, NoSpaces);
  field_count_ = 0;
}

void CsvReader::OnField(void* data, std::size_t length, void* self_ptr) {
  auto& self = *static_cast<CsvReader*>(self_ptr);
  // fields_ only grows; entries past field_count_ are reused, keeping their buffers.
  if (self.field_count_ == self.fields_.size()) self.fields_.emplace_back();
  std::string& field = self.fields_[self.field_count_++];
  if (data != nullptr) {
    field.assign(static_cast<const char*>(data), length);
  } else {
    field.clear();
  }
}

void CsvReader::OnRecordEnd(int /*terminator*/, void* self_ptr) {
  auto& self = *static_cast<CsvReader*>(self_ptr);
  self.record_.assign(self.fields_.begin(),
                      self.fields_.begin() + static_cast<std::ptrdiff_t>(self.field_count_));
  self.field_count_ = 0;
  const long start = self.record_start_line_;
  self.record_start_line_ = self.line_;
  self.on_record_(self.record_, start);
}

void CsvReader::FeedLine(std::string_view line) {
  ++line_;
  constexpr int kRecordNotBegun = 0;  // libcsv's parser state between records
  // The start line is set only when no record is open, so a quoted field spanning lines keeps the
  // line it began on.
  if (parser_->pstate == kRecordNotBegun && field_count_ == 0) record_start_line_ = line_;
  const std::size_t parsed = csv_parse(parser_, line.data(), line.size(), OnField, OnRecordEnd, this);
  if (parsed != line.size()) {
    on_error_(record_start_line_, kMalformed);
    // Restarting drops the rest of this line and the malformed record's fields.
    Restart();
  }
}

void CsvReader::Finish() {
  if (csv_fini(parser_, OnField, OnRecordEnd, this) != 0) {
    on_error_(record_start_line_, kMalformed);
  }
  Restart();
}

bool CsvReader::ReadAll(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    // getline drops the line feed, so it is put back for every line but a last one that had none;
    // the parser needs it to end records.
    if (!in.eof()) line += '\n';
    FeedLine(line);
  }
  Finish();
  return !in.bad();
}

}  // namespace azturn::cli
