// CSV rows into the batch of azturn-cli --csv: the input is the whole file.
//
// The input is read a second time here by a small CSV reader of its own, with the
// rules the batch reader documents: records end at CR or LF, quotes double inside
// quoted fields, blank lines are no records, fields keep their blanks; a quote in
// an unquoted field, text after a closing quote or a quote left open at the end
// makes the record malformed, and reading goes on with the next line. Then:
// - the batch raises nothing and ends with 0 when every row is ok, else with 1;
// - its output is well-formed CSV, the header and then one row of 11 fields per
//   record (a first record whose first field is "method" is the header and gets
//   none), one error row per malformed record, in input order;
// - each row repeats its record's first five fields and names the line it began
//   on in any message of its own;
// - a row of five fields with a method word holds exactly what the calculate
//   command gives for those texts: the results, the status and the messages;
// - a UTF-8 byte-order mark at the very start is no part of the first record.
// Each input goes through one form, chosen by the parity of its length: the CSV
// form as above, or the JSON form, read back by a strict reader of its own: one
// line per CSV row, each a compact JSON object with the keys method, A1, Q1, K,
// Q2, Y, W, TF, TF2, A2, L, status, message in that order, carrying exactly the
// texts the CSV row would (an empty result is null), with the toolfaces the
// command gives when asked for them, and each maximal ill-formed UTF-8 sequence
// one U+FFFD.
//
// The batch runs on the calling thread, in chunks of 1 to 64 bytes chosen from
// the input, so that records meet chunk ends in every way; the worker pool has
// tests of its own and runs under ThreadSanitizer. The checking code is left out
// of the coverage that guides the fuzzer.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "cli/byte_stream.h"
#include "cli/csv_batch.h"
#include "command/calculate.h"
#include "command/exception_text.h"
#include "fuzz/fuzz_check.h"
#include "numtext/decimal_separator.h"
#include "rows/methods.h"

namespace {

using azturn::fuzz::Check;
using azturn::fuzz::Fail;

constexpr std::string_view kBatchHeader = "method,A1,Q1,K,Q2,Y,W,A2,L,status,message";

struct CsvEvent {
  bool malformed = false;
  long line = 0;  // where the record began
  std::vector<std::string> fields;
};

AZTURN_FUZZ_CHECKING std::vector<CsvEvent> ReadCsv(std::string_view text) {
  enum class State { RowNotBegun, FieldNotBegun, Unquoted, Quoted, QuoteInQuoted };
  std::vector<CsvEvent> events;
  State state = State::RowNotBegun;
  std::vector<std::string> fields;
  std::string field;
  long line = 0;
  long start = 0;

  // Fields and records are moved out, not copied: every allocation costs much
  // under the sanitizers.
  const auto end_field = [&] {
    fields.push_back(std::move(field));
    field = std::string();
    field.reserve(24);
    state = State::FieldNotBegun;
  };
  const auto end_record = [&] {
    end_field();
    events.push_back({false, start, std::move(fields)});
    fields = std::vector<std::string>();
    fields.reserve(11);
    state = State::RowNotBegun;
  };

  std::size_t pos = 0;
  while (pos < text.size()) {
    ++line;
    const std::size_t newline = text.find('\n', pos);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    bool malformed = false;
    for (std::size_t i = pos; i < end && !malformed; ++i) {
      const char c = text[i];
      const bool terminator = c == '\r' || c == '\n';
      switch (state) {
        case State::RowNotBegun:
        case State::FieldNotBegun:
          if (state == State::RowNotBegun) {
            if (terminator) break;  // a blank line
            start = line;
          }
          if (terminator) {
            end_record();
          } else if (c == ',') {
            end_field();
          } else if (c == '"') {
            state = State::Quoted;
          } else {
            field += c;
            state = State::Unquoted;
          }
          break;
        case State::Unquoted:
          if (c == '"') {
            malformed = true;
          } else if (c == ',') {
            end_field();
          } else if (terminator) {
            end_record();
          } else {
            field += c;
          }
          break;
        case State::Quoted:
          if (c == '"') {
            state = State::QuoteInQuoted;
          } else {
            field += c;
          }
          break;
        case State::QuoteInQuoted:
          if (c == '"') {
            field += c;
            state = State::Quoted;
          } else if (c == ',') {
            end_field();
          } else if (terminator) {
            end_record();
          } else {
            malformed = true;
          }
          break;
      }
    }
    if (malformed) {  // the rest of the line is dropped with the record
      events.push_back({true, start, {}});
      fields.clear();
      field.clear();
      state = State::RowNotBegun;
    }
    pos = end;
  }
  if (state == State::Quoted) {
    events.push_back({true, start, {}});
  } else if (state != State::RowNotBegun) {
    end_record();
  }
  return events;
}

AZTURN_FUZZ_CHECKING std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += "; ";
    joined += part;
  }
  return joined;
}

struct Row {
  std::array<std::string, 6> results;  // by ResultName: Y, W, A2, L, TF, TF2
  std::string status;
  std::string message;
};

// What the command gives for the texts of one row.
class RowObserver final : public azturn::CalculationObserver {
public:
  void OnResult(azturn::ResultName name, std::string_view text) override {
    row.results[static_cast<std::size_t>(name)] = text;
  }
  void OnMathReport(std::string_view text) override { messages.emplace_back(text); }

  Row row;
  std::vector<std::string> messages;
};

AZTURN_FUZZ_CHECKING Row Calculated(azturn::TTurnMode mode, const std::vector<std::string>& fields,
                                    bool toolfaces) {
  RowObserver observer;
  Row& row = observer.row;
  row.status = "ok";
  azturn::TurnOptions options;
  options.toolfaces = toolfaces;
  try {
    const azturn::CalculateOutcome outcome =
        azturn::CalculateFromTexts(mode, {fields[1], fields[2], fields[3], fields[4]}, observer,
                                   azturn::FaultTesting::AfterEveryOperation, options);
    if (outcome == azturn::CalculateOutcome::ZeroBuildRate) row.status = "zero-build-rate";
    if (outcome == azturn::CalculateOutcome::Unreachable) row.status = "unreachable";
    if (outcome != azturn::CalculateOutcome::Results)
      observer.messages.emplace_back(azturn::ZeroBuildRateMessage);
  } catch (const azturn::Exception& e) {
    observer.messages.push_back(azturn::ExceptionBoxText(e.Message()));
    row.status = "error";
  }
  row.message = Joined(observer.messages);
  return row;
}

AZTURN_FUZZ_CHECKING std::string Quoted(const std::vector<std::string>& fields) {
  std::string text;
  for (const std::string& field : fields) text += (text.empty() ? "[" : "|") + azturn::fuzz::Escaped(field);
  return text + "]";
}

// The text with each maximal subpart of an ill-formed UTF-8 sequence replaced by
// U+FFFD, the substitution Unicode recommends (its table of well-formed byte
// sequences, read here independently of the JSON library).
AZTURN_FUZZ_CHECKING std::string Utf8Replaced(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  while (i < text.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {  // a run of ASCII, copied at once
      std::size_t end = i + 1;
      while (end < text.size() && byte(end) < 0x80) ++end;
      out += text.substr(i, end - i);
      i = end;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    std::size_t good = 1;
    while (good < length && i + good < text.size()) {
      const unsigned char b = byte(i + good);
      const bool fits = good == 1 ? b >= low && b <= high : b >= 0x80 && b <= 0xBF;
      if (!fits) break;
      ++good;
    }
    if (good == length) {
      out += text.substr(i, length);
    } else {
      out += "\xEF\xBF\xBD";
    }
    i += good;
  }
  return out;
}

// A row of the output against its record. The JSON form carries each text with
// its ill-formed UTF-8 replaced, and the toolfaces TF and TF2 after W (json).
AZTURN_FUZZ_CHECKING void CheckRow(const CsvEvent& event, const std::vector<std::string>& row, bool json,
                                   std::string_view input) {
  const bool utf8_replaced = json;
  using azturn::ResultName;
  static constexpr std::array<ResultName, 4> kCsvResults{ResultName::Y, ResultName::W, ResultName::A2,
                                                         ResultName::L};
  static constexpr std::array<ResultName, 6> kJsonResults{ResultName::Y,   ResultName::W,  ResultName::TF,
                                                          ResultName::TF2, ResultName::A2, ResultName::L};
  const std::span<const ResultName> results = json ? std::span<const ResultName>(kJsonResults)
                                                   : std::span<const ResultName>(kCsvResults);
  // The report names the row, but is made only when a check fails: checks that
  // hold build no texts.
  const auto check = [&](bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) {
      Fail("row for line " + std::to_string(event.line) + " " + Quoted(row) + ": " + std::string(what) +
               std::string(detail),
           input);
    }
  };
  check(row.size() == 7 + results.size(), "not the row's number of fields");
  const std::string& status = row[5 + results.size()];
  const std::string& message = row[6 + results.size()];
  const auto as_written = [&](const std::string& text) { return utf8_replaced ? Utf8Replaced(text) : text; };
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string echoed = i < event.fields.size() ? as_written(event.fields[i]) : "";
    check(row[i] == echoed, "an input field is not the input's, ", echoed);
  }
  const auto mode = event.malformed || event.fields.size() != 5
                        ? std::nullopt
                        : azturn::rows::ParseMethodName(event.fields[0]);
  if (!mode) {
    for (std::size_t i = 0; i < results.size(); ++i) check(row[5 + i].empty(), "a result in a rejected row");
    check(status == "error", "status of a rejected row");
    check(message.starts_with("line " + std::to_string(event.line) + ": "), "message does not name the line");
    if (event.malformed) check(message.find("malformed") != std::string::npos, "not malformed");
    return;
  }
  const Row expected = Calculated(*mode, event.fields, json);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const std::string& text = expected.results[static_cast<std::size_t>(results[i])];
    check(row[5 + i] == text, "a result is not the command's, ", text);
  }
  check(status == expected.status, "status is not ", expected.status);
  check(message == as_written(expected.message), "message is not ", as_written(expected.message));
}

AZTURN_FUZZ_CHECKING int RunBatch(std::string_view input, azturn::cli::OutputForm form, std::string& output) {
  // On the calling thread, in chunks of 1 to 64 bytes (whole records each).
  const azturn::cli::ChunkPlan plan{1 + input.size() % 64, 0};
  azturn::cli::StringSource in(input);
  azturn::cli::StringSink out;
  int status = -1;
  try {
    status = azturn::cli::RunCsvBatch(in, out, form, plan);
  } catch (const std::exception& e) {
    Fail(std::string("the batch raised: ") + e.what(), input);
  } catch (...) {
    Fail("the batch raised something that is not a std::exception", input);
  }
  output = std::move(out.text);
  return status;
}

// The rows of the JSON form, read by a strict reader of their one shape: an
// object per line, the keys method, A1, Q1, K, Q2, Y, W, TF, TF2, A2, L, status, message
// in that order, each value a string or null, written compactly (no blanks), the
// strings valid UTF-8 with only the quote, the backslash and the bytes below 0x20
// escaped (the short escapes where there are some). A result that is null reads
// as an empty text; null is allowed for results only, and an empty result must be
// null.
AZTURN_FUZZ_CHECKING std::vector<std::vector<std::string>> ReadJsonRows(std::string_view json,
                                                                        std::string_view input) {
  static const char* const kKeys[] = {"method", "A1", "Q1", "K", "Q2",     "Y",      "W",
                                      "TF",     "TF2", "A2", "L", "status", "message"};
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  const auto fail = [&](std::string_view what) {
    Fail("JSON line " + std::to_string(rows.size() + 1) + ", byte " + std::to_string(at) + ": " +
             std::string(what),
         input);
  };
  const auto take = [&](char c) {
    if (at >= json.size() || json[at] != c) fail(std::string("expected ") + c);
    ++at;
  };
  // The bytes that end a run of a string's plain bytes: the quote, the
  // backslash and the control bytes.
  static const std::string kStops = [] {
    std::string stops = "\"\\";
    for (char c = 0; c < 0x20; ++c) stops += c;
    return stops;
  }();
  const auto read_string = [&] {
    take('"');
    std::string text;
    for (;;) {
      // A run of bytes that stand for themselves, taken at once.
      const std::size_t run = json.find_first_of(kStops, at);
      if (run == std::string_view::npos) fail("a string not closed");
      text.append(json.substr(at, run - at));
      at = run;
      const char c = json[at++];
      if (c == '"') break;
      if (static_cast<unsigned char>(c) < 0x20) fail("a control byte not escaped");
      if (c != '\\') {
        text += c;
        continue;
      }
      if (at >= json.size()) fail("an escape cut short");
      const char e = json[at++];
      const std::string_view shorts = "\"\\bfnrt";
      const std::string_view meant = "\"\\\b\f\n\r\t";
      if (const std::size_t k = shorts.find(e); k != std::string_view::npos) {
        text += meant[k];
      } else if (e == 'u' && at + 4 <= json.size() && json.substr(at, 2) == "00") {
        const std::string hex(json.substr(at + 2, 2));
        if (hex.find_first_not_of("0123456789abcdef") != std::string::npos) fail("not lowercase hex");
        const auto byte = static_cast<unsigned char>(std::stoi(hex, nullptr, 16));
        if (byte >= 0x20 ||
            std::string_view("\b\f\n\r\t").find(static_cast<char>(byte)) != std::string_view::npos)
          fail("a \\u escape where none or a short one belongs");
        text += static_cast<char>(byte);
        at += 4;
      } else {
        fail("an escape the writer does not make");
      }
    }
    if (Utf8Replaced(text) != text) fail("a string that is not UTF-8");
    return text;
  };
  while (at < json.size()) {
    std::vector<std::string> row;
    row.reserve(11);
    take('{');
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
      if (i > 0) take(',');
      if (read_string() != kKeys[i]) fail(std::string("not the key ") + kKeys[i]);
      take(':');
      const bool result = i >= 5 && i < 11;
      if (json.substr(at, 4) == "null") {
        if (!result) fail("null where a text belongs");
        at += 4;
        row.emplace_back();
      } else {
        row.push_back(read_string());
        if (result && row.back().empty()) fail("an empty result that is not null");
      }
    }
    take('}');
    take('\n');
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

extern "C" AZTURN_FUZZ_CHECKING int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = azturn::fuzz::Bytes(data, size);
  azturn::SetDecimalSeparatorFromSetting(".");

  // Each input is checked in one form, chosen by the parity of its length, so
  // the fuzzer works on both forms and runs one batch per input.
  const bool json = size % 2 == 1;
  std::string output;
  const int status =
      RunBatch(input, json ? azturn::cli::OutputForm::Json : azturn::cli::OutputForm::Text, output);

  std::vector<std::vector<std::string>> rows;
  if (json) {
    rows = ReadJsonRows(output, input);
  } else {
    std::vector<CsvEvent> written = ReadCsv(output);
    for (const CsvEvent& row : written) Check(!row.malformed, "the output is not well-formed CSV", input);
    Check(!written.empty() && written[0].fields == ReadCsv(kBatchHeader).at(0).fields,
          "the output does not start with the header", input);
    for (std::size_t i = 1; i < written.size(); ++i) rows.push_back(std::move(written[i].fields));
  }

  std::vector<CsvEvent> expected_rows;
  bool seen_record = false;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string_view records = input.starts_with(kByteOrderMark) ? input.substr(3) : input;
  for (const CsvEvent& event : ReadCsv(records)) {
    const bool header = !event.malformed && !seen_record && event.fields.at(0) == "method";
    if (!event.malformed) seen_record = true;
    if (!header) expected_rows.push_back(event);
  }
  Check(rows.size() == expected_rows.size(),
        "rows out: " + std::to_string(rows.size()) +
            ", records and malformed records in: " + std::to_string(expected_rows.size()),
        input);
  bool all_ok = true;
  for (std::size_t i = 0; i < expected_rows.size(); ++i) {
    CheckRow(expected_rows[i], rows[i], json, input);
    all_ok = all_ok && rows[i][json ? 11 : 9] == "ok";
  }
  Check(status == (all_ok ? 0 : 1), "exit status " + std::to_string(status), input);
  return 0;
}
