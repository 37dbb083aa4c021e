// The JSON Lines writer writes the very text the JSON library writes for the same
// object (compact, UTF-8 kept, each ill-formed UTF-8 stretch one U+FFFD), and the
// library reads it back.

#include "cli/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "cli/json_object.h"
#include "cli/row_printer.h"

namespace azturn::cli {
namespace {

std::string ByTheLibrary(std::string_view key, std::optional<std::string_view> value) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  auto& slot = object[std::string(key)];
  if (value) slot = std::string(*value);
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// A row of one text column, by the row printer's JSON Lines form.
constexpr std::array<rows::Column, 1> kK{{{"k", rows::CellKind::Message}}};
constexpr std::array<rows::Column, 1> kY{{{"Y", rows::CellKind::Result}}};
constexpr std::array<rows::Column, 2> kAB{{{"a", rows::CellKind::Result}, {"b", rows::CellKind::Result}}};
template <const auto& kColumns>
std::string Written(std::optional<std::string_view> value) {
  std::string out;
  RowPrinter<kColumns>(RowForm::JsonLines).AppendRow(out, {value});
  return out;
}

TEST(JsonWriter, WritesWhatTheJsonLibraryWrites) {
  const std::string edges[] = {
      "",
      "plain 30.5",
      "say \"hi\" \\ / \x7f",
      std::string("\0\x01\x08\x09\x0a\x0b\x0c\x0d\x1f ", 11),
      "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",  // é € and an emoji
      "\x80 \xC0\xAF \xC2 \xE0\x80 \xE0\xA0 \xED\xA0\x80 \xF0\x90\x80 \xF4\x90 \xF5 \xFF",
      "\xE2\x82",  // cut short at the end
      "\xF0\x9F\x98"};
  for (const std::string& text : edges) {
    EXPECT_EQ(Written<kK>(text), ByTheLibrary("k", text)) << testing::PrintToString(text);
  }
  EXPECT_EQ(Written<kY>(std::nullopt), "{\"Y\":null}\n");
  std::string two;
  RowPrinter<kAB>(RowForm::JsonLines).AppendRow(two, {"1", std::nullopt});
  EXPECT_EQ(two, "{\"a\":\"1\",\"b\":null}\n");

  // Random bytes, weighted toward the ones UTF-8 and the escapes turn on.
  std::mt19937 random(20);
  const std::string alphabet =
      std::string("a\"\\\x01\x1f\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc2\xdf\xe0\xed\xef\xf0\xf4\xf5\xff", 23);
  for (int n = 0; n < 20000; ++n) {
    std::string text(random() % 12, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const std::string written = Written<kK>(text);
    ASSERT_EQ(written, ByTheLibrary("k", text)) << testing::PrintToString(text);
    ASSERT_FALSE(nlohmann::json::parse(written, nullptr, false).is_discarded());
  }
}

// The one writer of full-precision numbers (slide, yield, target): the shortest
// text that reads back as the double, never "-0", and null for what JSON has no
// number for, so that every object it writes parses.
TEST(JsonNumber, ShortestRoundTripAndNullBeyondTheNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},      {1e-300, "1e-300"},  {-2.5, "-2.5"}, {-0.0, "0"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
      {inf, "null"},     {-inf, "null"},      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonNumber(c.value), c.text) << c.value;
  std::mt19937_64 random(26);
  for (int n = 0; n < 20000; ++n) {
    const double value = std::bit_cast<double>(random());
    const std::string text = JsonNumber(value);
    const auto parsed = nlohmann::json::parse("[" + text + "]", nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << text;
    if (std::isfinite(value)) {
      ASSERT_EQ(parsed[0].get<double>(), value + 0.0) << text;
    } else {
      ASSERT_TRUE(parsed[0].is_null());
    }
  }
  JsonObject o;
  o.Number("a", inf).Number("b", std::optional<double>(0.5)).Number("c", std::nullopt);
  EXPECT_EQ(o.Close(), "{\"a\":null,\"b\":0.5,\"c\":null}");
}

}  // namespace
}  // namespace azturn::cli
