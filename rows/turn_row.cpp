#include "rows/turn_row.h"

#include <utility>

#include "base/exceptions.h"
#include "command/exception_text.h"

namespace azturn::rows {

void TurnRow::Reset() {
  for (ResultText& result : results_) result.shown = false;
  messages_.clear();
  status_ = RowStatus::Ok;
}

void TurnRow::Calculate(TTurnMode mode, const TurnTexts& texts, const TurnOptions& options) {
  CalculateEntries(mode, TurnEntries{texts.A1, texts.Q1, texts.K, texts.Q2}, options);
}

void TurnRow::CalculateEntries(TTurnMode mode, const TurnEntries& entries, const TurnOptions& options,
                               FaultTesting testing) {
  try {
    switch (CalculateFromEntries(mode, entries, *this, testing, options)) {
      case CalculateOutcome::Results: return;
      case CalculateOutcome::ZeroBuildRate: status_ = RowStatus::ZeroBuildRate; break;
      case CalculateOutcome::Unreachable: status_ = RowStatus::Unreachable; break;
    }
    messages_.emplace_back(ZeroBuildRateMessage);
  } catch (const Exception& e) {
    Fail(ExceptionBoxText(e.Message()));
  }
}

void TurnRow::Fail(std::string message) {
  messages_.push_back(std::move(message));
  status_ = RowStatus::Error;
}

RowTexts TurnRow::Texts(const std::array<std::string_view, 5>& inputs) {
  RowTexts row;
  row.inputs = inputs;
  row.status = status_;
  const auto text = [this](ResultName name) -> std::optional<std::string_view> {
    const ResultText& result = results_[static_cast<std::size_t>(name)];
    if (!result.shown) return std::nullopt;
    return std::string_view(result.text.data(), result.length);
  };
  row.results = {text(ResultName::Y), text(ResultName::W), text(ResultName::A2), text(ResultName::L)};
  row.toolfaces = {text(ResultName::TF), text(ResultName::TF2)};
  joined_.clear();
  for (const std::string& m : messages_) {
    if (!joined_.empty()) joined_ += "; ";
    joined_ += m;
  }
  row.message = joined_;
  return row;
}

void TurnRow::OnResult(ResultName name, std::string_view text) {
  ResultText& result = results_[static_cast<std::size_t>(name)];
  // FormatResult's texts fit the room; a longer one would be a fault upstream.
  result.length = text.copy(result.text.data(), result.text.size());
  result.shown = true;
}

void TurnRow::OnMathReport(std::string_view text) { messages_.emplace_back(text); }

}  // namespace azturn::rows
