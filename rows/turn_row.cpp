/*
 * Collects one turn calculation as a row. OnResult stores each result's text in a fixed slot
 * chosen by ResultName, and OnMathReport appends to the messages. CalculateEntries turns the
 * command's outcome into a status, and Texts builds RowTexts whose cells are views into the result
 * slots, joined_ and the caller's inputs. Each call to Texts rebuilds joined_, which changes the
 * message cell of any RowTexts made earlier.
 */
#include "rows/turn_row.h"

#include <array>
#include <cstddef>
#include <utility>

#include "base/exceptions.h"
#include "command/exception_text.h"

namespace azturn::rows {
namespace {

// The column of each result, by ResultName.
constexpr std::array<std::size_t, 6> kColumnOf{TurnColumn("Y"),  TurnColumn("W"),  TurnColumn("A2"),
                                               TurnColumn("L"),  TurnColumn("TF"), TurnColumn("TF2")};
static_assert(static_cast<std::size_t>(ResultName::TF2) + 1 == kColumnOf.size());

}  // namespace

void TurnRow::Reset() {
  // The text buffers are left alone; clearing the flags is enough to hide them.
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
    // Both non-result outcomes fall through to here, so this message comes after any math reports
    // already collected.
    messages_.emplace_back(ZeroBuildRateMessage);
  } catch (const Exception& e) {
    // Results handed over before the throw stay in the row.
    Fail(ExceptionBoxText(e.Message()));
  }
}

void TurnRow::Fail(std::string message) {
  messages_.push_back(std::move(message));
  status_ = RowStatus::Error;
}

RowTexts TurnRow::Texts(const std::array<std::string_view, 5>& inputs) {
  RowTexts row;
  // Cells 0 to 4 take A1, Q1, A2, Q2 and K as given.
  for (std::size_t i = 0; i < inputs.size(); ++i) row.cells[i] = inputs[i];
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const ResultText& result = results_[i];
    if (result.shown) row.cells[kColumnOf[i]] = std::string_view(result.text.data(), result.length);
  }
  row.cells[TurnColumn("status")] = RowStatusWord(status_);
  // Rebuilt on every call; for example, messages "a" and "b" give "a; b".
  joined_.clear();
  for (const std::string& m : messages_) {
    if (!joined_.empty()) joined_ += "; ";
    joined_ += m;
  }
  row.cells[TurnColumn("message")] = joined_;
  return row;
}

// Finds the cell through the same table Texts fills it by.
Cell RowTexts::Result(ResultName name) const noexcept { return cells[kColumnOf[static_cast<std::size_t>(name)]]; }

void TurnRow::OnResult(ResultName name, std::string_view text) {
  ResultText& result = results_[static_cast<std::size_t>(name)];
  // FormatResult's texts fit the room; a longer one would be a fault upstream.
  result.length = text.copy(result.text.data(), result.text.size());
  result.shown = true;
}

void TurnRow::OnMathReport(std::string_view text) { messages_.emplace_back(text); }

}  // namespace azturn::rows
