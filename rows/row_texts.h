#pragma once
// The texts of one output row of a turn method: what the CSV and the JSON writers
// both write, so the two forms carry the same texts.

#include <array>
#include <optional>
#include <string_view>

#include "rows/row_status.h"

namespace azturn::rows {

struct RowTexts {
  // method, A1, Q1, K, Q2 as given; empty where the input row had no such field.
  std::array<std::string_view, 5> inputs;
  // Y, W, A2, L; absent where the method has no such result or stopped before it.
  std::array<std::optional<std::string_view>, 4> results;
  RowStatus status = RowStatus::Ok;
  std::string_view message;  // the row's messages joined by "; "; empty when none
  // Set when the inputs are known to hold no comma, quote, CR or LF: the CSV
  // writer then need not look for them.
  bool inputs_plain = false;
  // TF, TF2: the toolface with the side of the turn, at the start and the end of
  // the arc; absent where the turn has none or the row did not ask for them.
  std::array<std::optional<std::string_view>, 2> toolfaces;
  // The CSV writer writes TF and TF2 after W (under kBatchHeaderWithToolfaces).
  bool toolface_columns = false;
};

// Appends one row with its line break; the writers of the two forms.
using RowAppender = void (*)(std::string& out, const RowTexts& row);

}  // namespace azturn::rows
