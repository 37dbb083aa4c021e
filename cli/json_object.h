#pragma once
// One JSON object written key by key, numbers at full precision: the shortest
// text that reads back as the double (std::to_chars), null for one that is not
// finite. For the outputs whose JSON carries the values themselves (slide,
// yield), not the three-decimal texts of the rows.

#include <optional>
#include <string>
#include <string_view>

namespace azturn::cli {

class JsonObject {
public:
  JsonObject& Number(std::string_view key, double value);
  JsonObject& Number(std::string_view key, const std::optional<double>& value);
  JsonObject& Text(std::string_view key, std::string_view value);
  // `json` already JSON (an array, an object).
  JsonObject& Raw(std::string_view key, std::string_view json);
  // The object's text, closed.
  std::string Close() const { return text_ + "}"; }

private:
  void Key(std::string_view key);
  std::string text_ = "{";
};

// The shortest text of a finite double; "null" for any other.
std::string JsonNumber(double value);

}  // namespace azturn::cli
