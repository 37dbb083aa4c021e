#pragma once
// One turn calculation as a row: the results the command hands over (those handed
// over before a failure stay), the status and the messages in the order they
// arise (math reports, then the failure).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/calculate.h"
#include "numtext/format_result.h"
#include "rows/row_status.h"
#include "rows/row_texts.h"

namespace azturn::rows {

class TurnRow final : public CalculationObserver {
public:
  TurnRow() = default;
  TurnRow(const TurnRow&) = delete;
  TurnRow& operator=(const TurnRow&) = delete;

  // Starts a new row: no results, no messages, status ok.
  void Reset();
  // Runs the method on the texts; never throws a calculation's exception.
  void Calculate(TTurnMode mode, const TurnTexts& texts, const TurnOptions& options = {});
  // The same, for inputs of which some are numbers; OncePerCommandUnproven
  // where the caller has tried the rows' proof.
  void CalculateEntries(TTurnMode mode, const TurnEntries& entries, const TurnOptions& options = {},
                        FaultTesting testing = FaultTesting::OncePerCommand);
  // Makes the row an error row with this message (added after any others).
  void Fail(std::string message);

  bool Ok() const noexcept { return status_ == RowStatus::Ok; }
  RowStatus Status() const noexcept { return status_; }
  const std::vector<std::string>& Messages() const noexcept { return messages_; }
  // The row's texts, by kTurnColumns; they point into this row and into `inputs`.
  RowTexts Texts(const std::array<std::string_view, 5>& inputs);

  void OnResult(ResultName name, std::string_view text) override;
  void OnMathReport(std::string_view text) override;

private:
  // A result's text in place: a row allocates nothing for its results.
  struct ResultText {
    std::array<char, kFormattedResultRoom> text;
    std::size_t length = 0;
    bool shown = false;
  };
  std::array<ResultText, 6> results_;  // by ResultName: Y, W, A2, L, TF, TF2
  std::vector<std::string> messages_;
  std::string joined_;
  RowStatus status_ = RowStatus::Ok;
};

}  // namespace azturn::rows
