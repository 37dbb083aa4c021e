// The batch's block reader: the records RFC 4180 gives, and exactly those of the
// plain line-by-line reader on libcsv, whatever the input, wherever the reads
// split it and wherever the chunks end.

#include "cli/csv_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/cli/line_by_line_reader.h"

namespace azturn::cli {
namespace {

// Hands its text over in pieces of a few bytes, then fails (when asked to) where
// the text ends.
class PieceSource final : public ByteSource {
public:
  PieceSource(std::string_view text, std::size_t piece, bool fail_at_end = false)
      : rest_(text), piece_(piece), fail_at_end_(fail_at_end) {}
  std::size_t Read(std::span<char> buffer) override {
    if (rest_.empty() && fail_at_end_) throw ReadFailed{5};
    const std::size_t n = std::min({rest_.size(), buffer.size(), piece_});
    std::copy_n(rest_.data(), n, buffer.data());
    rest_.remove_prefix(n);
    return n;
  }

private:
  std::string_view rest_;
  std::size_t piece_;
  bool fail_at_end_;
};

// One text per record: its line, then its fields, or "malformed".
using Seen = std::vector<std::string>;

std::string Describe(long line, const std::vector<std::string_view>& fields, bool malformed) {
  std::string r = std::to_string(line) + ":";
  if (malformed) r += " malformed";
  for (std::string_view f : fields) r += "[" + std::string(f) + "]";
  return r;
}

Seen ByLines(const std::string& text) {
  Seen seen;
  LineByLineCsvReader reader(
      [&](const std::vector<std::string>& fields, long line) {
        const std::size_t shown = std::min<std::size_t>(fields.size(), 5);
        std::string r = Describe(line, {fields.begin(), fields.begin() + shown}, false);
        if (fields.size() > 5) r += "+" + std::to_string(fields.size() - 5);
        seen.push_back(r);
      },
      [&](long line, const std::string&) { seen.push_back(Describe(line, {}, true)); });
  StringSource in(text);
  reader.ReadAll(in);
  return seen;
}

struct BlockRead {
  Seen seen;
  bool failed = false;
};

BlockRead ByBlocks(ByteSource& in, std::size_t chunk_bytes) {
  BlockRead read;
  CsvRecordReader reader(in);
  RecordChunk chunk;
  bool more = true;
  while (more) {
    chunk.Clear();
    more = reader.Read(chunk, chunk_bytes);
    RecordChunk::Cursor cursor(chunk);
    RecordView record;
    while (cursor.Next(record)) {
      if (record.malformed) {
        EXPECT_EQ(record.field_count, 0u);
      }
      // The CSV writer copies the fields of a plain record without a look.
      for (std::size_t f = 0; record.plain && f < std::min<std::size_t>(record.field_count, 5); ++f) {
        EXPECT_EQ(record.fields[f].find_first_of(",\"\r\n"), std::string_view::npos);
      }
      std::vector<std::string_view> fields(
          record.fields.begin(), record.fields.begin() + std::min<std::size_t>(record.field_count, 5));
      std::string seen = Describe(record.line, fields, record.malformed);
      if (record.field_count > 5) seen += "+" + std::to_string(record.field_count - 5);
      read.seen.push_back(seen);
    }
  }
  read.failed = reader.Failure().has_value();
  return read;
}

Seen ByBlocks(const std::string& text, std::size_t chunk_bytes, std::size_t piece = 1 << 20) {
  PieceSource in(text, piece);
  BlockRead read = ByBlocks(in, chunk_bytes);
  EXPECT_FALSE(read.failed);
  return read.seen;
}

TEST(CsvRecordReader, ReadsRfc4180Records) {
  const struct {
    std::string input;
    Seen records;
  } cases[] = {
      // Blanks and tabs stay; quotes as RFC 4180 has them.
      {" a ,\tb\t,\"c,\"\"d\"\"\",,\"\"\r\n", {"1:[ a ][\tb\t][c,\"d\"][][]"}},
      // A record carries the line it starts on; blank lines are no records.
      {"a,b\n\n\"multi\nline\",c\nlast", {"1:[a][b]", "3:[multi\nline][c]", "5:[last]"}},
      // Malformed records are marked and reading goes on.
      {"a\"b,c\n\"x\"y\nok\n\"open", {"1: malformed", "2: malformed", "3:[ok]", "4: malformed"}},
      // A lone carriage return ends a record within its line.
      {"one\rtwo\r\nthree\n", {"1:[one]", "1:[two]", "2:[three]"}},
      // CRLF ends a line as LF alone does; a blank CRLF line is no record.
      {"a,b\r\nc\r\n\r\nd\r\n", {"1:[a][b]", "2:[c]", "4:[d]"}},
      {"a\r\r\nb\r\nc\r", {"1:[a]", "2:[b]", "3:[c]"}},
      // The byte-order mark goes, only at the very start.
      {"\xEF\xBB\xBFmethod,x\n\xEF\xBB\xBF\n", {"1:[method][x]", "2:[\xEF\xBB\xBF]"}},
      {"\xEF\xBB\xBF\"q\"\n", {"1:[q]"}},
  };
  for (const auto& c : cases) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 20}) {
      EXPECT_EQ(ByBlocks(c.input, 2, piece), c.records) << testing::PrintToString(c.input);
    }
  }
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(CsvRecordReader, ReadsTheEdgesAsTheLineReaderDoes) {
  const std::string inputs[] = {
      "",
      "a,b\n",
      "a,b",
      "\n\n,\n,,\n\r\n",
      "\"a\"\"\n\"\"b\",c\rd\"e\nf\n",
      "x,\"y\"z,w\nnext,1\n\"q\nr\"s\nafter\n",
      "h\n\"unclosed,\nstill\n",
      "\xEF\xBB",
      "\xEF\xBB\xBF",
      "1,2,3,4,5,6,7\n1,2,3,4,5,\n\"1\",2,3,4,5,6\n,,,,,,,,\n",
      std::string(70000, 'x') + ",tail\nshort\n" + std::string(140000, 'y'),
      "a,b\r\n\"q\"\r\nc\r\nd\re\r\n\r\n,\r\n",
      "x\r\ny\r",
      Repeated("ninety,30,40,3,60\r\n", 40),
      Repeated("hold,1,2,3,4\r\nfull,1,2,3,4\n", 6000),  // lines across the reads' blocks
  };
  for (const std::string& input : inputs) {
    for (std::size_t chunk_bytes : {1u, 7u, 100000u}) {
      for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
        if (piece < 4 && input.size() > 1000) continue;
        EXPECT_EQ(ByBlocks(input, chunk_bytes, piece), ByLines(input))
            << input.substr(0, 80) << " in chunks of " << chunk_bytes << " bytes, pieces of " << piece;
      }
    }
  }
}

TEST(CsvRecordReader, ReadsRandomTextsAsTheLineReaderDoes) {
  std::mt19937 random(4242);
  const std::string alphabet = "ab ,,,\"\r\n\n\xEF\xBB\xBF";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 60);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
    const std::size_t chunk_bytes = 1 + static_cast<std::size_t>(i % 11);
    const std::size_t piece = 1 + static_cast<std::size_t>(i % 7);
    ASSERT_EQ(ByBlocks(text, chunk_bytes, piece), ByLines(text)) << "text: " << testing::PrintToString(text);
  }
  // Pieces of lines as spreadsheets end them, CRLF beside lone CRs and LFs.
  const std::string_view pieces[] = {"a", "b,", ",", "\"", "\r\n", "\r\n", "\r\n", "\n", "\r"};
  std::uniform_int_distribution<std::size_t> pick_piece(0, std::size(pieces) - 1);
  for (int i = 0; i < 10000; ++i) {
    std::string text;
    for (std::size_t n = length(random) / 2; n > 0; --n) text += pieces[pick_piece(random)];
    const std::size_t chunk_bytes = 1 + static_cast<std::size_t>(i % 11);
    const std::size_t piece = 1 + static_cast<std::size_t>(i % 7);
    ASSERT_EQ(ByBlocks(text, chunk_bytes, piece), ByLines(text)) << "text: " << testing::PrintToString(text);
  }
}

TEST(CsvRecordReader, CrlfLinesNeedNoParser) {
  // Plain records skip libcsv, and the CSV writer copies their fields whole.
  const struct {
    std::string input;
    std::vector<bool> plain;
  } cases[] = {
      {"a,b\r\nc\n\r\nd\r\n", {true, true, true}},
      {"a,b\r\n\"c\"\r\nd\r\n", {true, false, true}},
      {"a\rb\r\nc\r\n", {false, false, true}},
      {"a\r\r\nb\r\n", {false, true}},
  };
  for (const auto& c : cases) {
    StringSource in(c.input);
    CsvRecordReader reader(in);
    RecordChunk chunk;
    std::vector<bool> plain;
    for (bool more = true; more;) {
      chunk.Clear();
      more = reader.Read(chunk, 1000);
      RecordChunk::Cursor cursor(chunk);
      for (RecordView record; cursor.Next(record);) plain.push_back(record.plain);
    }
    EXPECT_EQ(plain, c.plain) << testing::PrintToString(c.input);
  }
}

TEST(CsvRecordReader, AFailedReadKeepsTheRecordsOfTheLinesBeforeIt) {
  // The line the failure cuts short and the record still open are not records.
  const struct {
    std::string input;
    Seen records;
  } cases[] = {
      {"a,b\nc,d\npartial", {"1:[a][b]", "2:[c][d]"}},
      {"a\n\"open\nstill", {"1:[a]"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    PieceSource in(c.input, 3, true);
    const BlockRead read = ByBlocks(in, 1);
    EXPECT_TRUE(read.failed);
    EXPECT_EQ(read.seen, c.records) << c.input;
  }
}

TEST(CsvRecordReader, ChunksEndBetweenRecordsOnceTheyHoldTheirBytes) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "hold,30,40,3," + std::to_string(i) + "\n\"q\n\",2\n";
  StringSource in(text);
  CsvRecordReader reader(in);
  RecordChunk chunk;
  std::size_t records = 0;
  bool more = true;
  while (more) {
    chunk.Clear();
    more = reader.Read(chunk, 40);
    RecordChunk::Cursor cursor(chunk);
    RecordView record;
    while (cursor.Next(record)) {
      ++records;
      // A quoted record over two lines is never cut between chunks.
      if (record.field_count == 2) {
        EXPECT_EQ(record.fields[0], "q\n");
      }
    }
  }
  EXPECT_EQ(records, 2000u);
}

// Each record as "H" when it is the header, "M" when malformed, else its first field.
std::string HeaderMarks(const std::string& text, std::string_view header_first_field,
                        std::size_t chunk_bytes) {
  StringSource in(text);
  CsvRecordReader reader(in, header_first_field);
  RecordChunk chunk;
  std::string marks;
  bool more = true;
  while (more) {
    chunk.Clear();
    more = reader.Read(chunk, chunk_bytes);
    RecordChunk::Cursor cursor(chunk);
    RecordView record;
    while (cursor.Next(record)) {
      marks += record.header ? "H" : record.malformed ? "M" : std::string(record.fields[0]);
      marks += ' ';
    }
  }
  return marks;
}

TEST(CsvRecordReader, TheHeaderIsTheFirstRecordThatIsNotMalformed) {
  const struct {
    const char* input;
    const char* marks;
  } cases[] = {
      {"method,x\n1\nmethod\n", "H 1 method "},
      {"a\"b\nmethod\n1\n", "M H 1 "},  // the malformed record fills a chunk of its own
      {"\"method\",1\r\nmethod\n", "H method "},
      {"1\nmethod\n", "1 method "},
      {"\n\nmethod\n", "H "},
      {"methods\n", "methods "},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk_bytes : {1u, 4u, 1000u}) {
      EXPECT_EQ(HeaderMarks(c.input, "method", chunk_bytes), c.marks)
          << testing::PrintToString(c.input) << " in chunks of " << chunk_bytes;
    }
  }
  EXPECT_EQ(HeaderMarks("method,x\n1\n", "", 1000), "method 1 ");
}

}  // namespace
}  // namespace azturn::cli
