#include "cli/unit_label.h"

#include "survey/survey_error.h"

namespace azturn::cli {

std::string UnitKeys(const rows::OutputBasis& basis) {
  if (!basis.unit) return {};
  return std::string(",\"unit\":\"") + survey::LengthUnitSymbol(*basis.unit) +
         "\",\"per\":" + survey::MessageNumber(basis.per);
}

std::string UnitLines(const rows::OutputBasis& basis) {
  if (!basis.unit) return {};
  return std::string("unit\t") + survey::LengthUnitSymbol(*basis.unit) + "\nper\t" +
         survey::MessageNumber(basis.per) + "\n";
}

void JsonKeysSink::Write(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    if (end == std::string_view::npos) {
      held_.append(bytes);
      break;
    }
    held_.append(bytes.substr(0, end));
    if (!held_.empty() && held_.front() == '{' && held_.back() == '}') {
      held_.pop_back();
      held_ += (first_ ? first_keys_ : std::string()) + keys_ + "}";
      first_ = false;
    }
    text += held_;
    text += '\n';
    held_.clear();
    bytes.remove_prefix(end + 1);
  }
  if (!text.empty()) out_.Write(text);
}

void JsonKeysSink::Finish() {
  if (held_.empty()) return;
  out_.Write(held_);
  held_.clear();
}

}  // namespace azturn::cli
