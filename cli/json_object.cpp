#include "cli/json_object.h"

#include <charconv>
#include <cmath>

#include "cli/json_writer.h"

namespace azturn::cli {

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value + 0.0).ptr);  // never "-0"
}

void JsonObject::Key(std::string_view key) {
  if (text_.size() > 1) text_ += ",";
  AppendJsonString(text_, key);
  text_ += ":";
}

JsonObject& JsonObject::Number(std::string_view key, double value) {
  Key(key);
  text_ += JsonNumber(value);
  return *this;
}

JsonObject& JsonObject::Number(std::string_view key, const std::optional<double>& value) {
  Key(key);
  text_ += value ? JsonNumber(*value) : "null";
  return *this;
}

JsonObject& JsonObject::Text(std::string_view key, std::string_view value) {
  Key(key);
  AppendJsonString(text_, value);
  return *this;
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
  Key(key);
  text_ += json;
  return *this;
}

}  // namespace azturn::cli
