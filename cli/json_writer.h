#pragma once
// JSON Lines output: one object per line, keys in the order given, every value a
// string or null. Bytes that are not UTF-8 become U+FFFD, so every line is valid
// JSON whatever the input held.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "rows/row_texts.h"

namespace azturn::cli {

struct JsonField {
  std::string_view key;
  std::optional<std::string_view> value;  // null when absent
};

// One object and its line break.
void AppendJsonLine(std::string& out, std::initializer_list<JsonField> fields);

// A turn row: method, A1, Q1, K, Q2, Y, W, TF, TF2, A2, L, status, message; an
// absent result is null.
void AppendJsonRow(std::string& out, const rows::RowTexts& row);

}  // namespace azturn::cli
