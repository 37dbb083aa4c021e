/*
 * Collects one steer case as a row. CalculateEntries runs SteerFromEntries with the row as its
 * observer. OnResult and OnNoResult fill the five result slots in arrival order through next_, and
 * the outcome sets the status and message. Cells then builds views into the row and the caller's
 * inputs. Reset must come before the row is reused, because next_ only counts upward.
 */
#include "rows/steer_row.h"

#include <utility>

#include "base/exceptions.h"
#include "command/calculate.h"
#include "command/exception_text.h"

namespace azturn::rows {

void SteerRow::Reset() {
  // Only the shown flags are cleared; old texts stay in the buffers but are never read.
  for (ResultText& result : results_) result.shown = false;
  next_ = 0;
  message_.clear();
  status_ = RowStatus::Ok;
}

void SteerRow::Calculate(const SteerTexts& texts, double per, long double declination) {
  CalculateEntries({texts.A1, texts.Q1, texts.A2, texts.Q2, texts.K}, per, declination);
}

void SteerRow::CalculateEntries(const SteerEntries& entries, double per, long double declination) {
  try {
    // SameDirection leaves the row ok with no message; Reversal keeps status ok but sets a
    // message.
    switch (SteerFromEntries(entries, *this, per, declination)) {
      case SteerOutcome::Results:
      case SteerOutcome::SameDirection: return;
      case SteerOutcome::Reversal: message_ = ReversalMessage; return;
      case SteerOutcome::ZeroBuildRate:
        status_ = RowStatus::ZeroBuildRate;
        message_ = ZeroBuildRateMessage;
        return;
    }
  } catch (const Exception& e) {
    // The row becomes an error row, and any results handed over before the throw stay shown.
    Fail(ExceptionBoxText(e.Message()));
  }
}

void SteerRow::Fail(std::string message) {
  message_ = std::move(message);
  status_ = RowStatus::Error;
}

std::optional<std::string_view> SteerRow::Result(std::size_t index) const {
  const ResultText& result = results_[index];
  if (!result.shown) return std::nullopt;
  return std::string_view(result.text.data(), result.length);
}

SteerCells SteerRow::Cells(const std::array<std::string_view, 5>& inputs) const {
  SteerCells cells;
  cells[ColumnIndex(kSteerColumns, "method")] = "steer";
  constexpr std::size_t kFirstInput = ColumnIndex(kSteerColumns, "A1");
  for (std::size_t i = 0; i < inputs.size(); ++i) cells[kFirstInput + i] = inputs[i];
  constexpr std::size_t kFirstResult = ColumnIndex(kSteerColumns, "Y");
  // A result slot that was never filled gives an absent cell.
  for (std::size_t i = 0; i < results_.size(); ++i) cells[kFirstResult + i] = Result(i);
  cells[ColumnIndex(kSteerColumns, "status")] = RowStatusWord(status_);
  cells[ColumnIndex(kSteerColumns, "message")] = message_;
  return cells;
}

void SteerRow::OnResult(std::string_view /*name*/, std::string_view text) {
  // One slot per callback, with at most five per Reset, so slot i lines up with the i-th result
  // column from Y.
  ResultText& result = results_[next_++];
  // copy stops at the buffer's size.
  result.length = text.copy(result.text.data(), result.text.size());
  result.shown = true;
}

// Skipping a slot keeps the results after it in their own columns.
void SteerRow::OnNoResult(std::string_view /*name*/) { ++next_; }

}  // namespace azturn::rows
