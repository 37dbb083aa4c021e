#pragma once
// One steer case as a row: the result texts it handed over, its status and its
// message, and the steer row's columns.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "command/steer.h"
#include "numtext/format_result.h"
#include "rows/columns.h"
#include "rows/row_status.h"

namespace azturn::rows {

// The steer row's columns: the results in the order steer hands them over
// (SteerResultNames). The method is always "steer": the CSV form leaves it out.
inline constexpr std::array<Column, 13> kSteerColumns{{
    {"method", CellKind::Word, InCsv::Never},
    {"A1", CellKind::Input},
    {"Q1", CellKind::Input},
    {"A2", CellKind::Input},
    {"Q2", CellKind::Input},
    {"K", CellKind::Input},
    {"Y", CellKind::Result},
    {"TF", CellKind::Result},
    {"TF2", CellKind::Result},
    {"MTF", CellKind::Result},
    {"L", CellKind::Result},
    {"status", CellKind::Word},
    {"message", CellKind::Message},
}};

using SteerCells = std::array<Cell, kSteerColumns.size()>;

class SteerRow final : public SteerObserver {
public:
  // Starts a new row: no results, no message, status ok.
  void Reset();
  // Runs the command on the texts; never throws a calculation's exception. MTF
  // is turned to magnetic north by `declination` (command/steer.h).
  void Calculate(const SteerTexts& texts, double per, long double declination = 0);
  // The same, for inputs of which some are numbers.
  void CalculateEntries(const SteerEntries& entries, double per, long double declination = 0);
  // Makes the row an error row with this message.
  void Fail(std::string message);

  bool Ok() const noexcept { return status_ == RowStatus::Ok; }
  RowStatus Status() const noexcept { return status_; }
  const std::string& Message() const noexcept { return message_; }
  // Y, TF, TF2, MTF, L; absent where the case has none or stopped before it.
  std::optional<std::string_view> Result(std::size_t index) const;
  // The row's cells, by kSteerColumns; they point into this row and into `inputs`
  // (A1, Q1, A2, Q2, K as given).
  SteerCells Cells(const std::array<std::string_view, 5>& inputs) const;

  void OnResult(std::string_view name, std::string_view text) override;
  void OnNoResult(std::string_view name) override;

private:
  struct ResultText {
    std::array<char, kFormattedResultRoom> text;
    std::size_t length = 0;
    bool shown = false;
  };
  std::array<ResultText, 5> results_;
  std::size_t next_ = 0;  // results arrive in display order
  std::string message_;
  RowStatus status_ = RowStatus::Ok;
};

}  // namespace azturn::rows
