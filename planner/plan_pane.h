#pragma once
// The plan's answers under the driller's: the deviation of the bit (or the last
// station) from the plan, and the way back to it with its legs and its slide
// sheet, each in read-only boxes and tables with accessible names, with the
// azturn-cli survey options that print the same texts.

#include <QWidget>

#include <array>

#include "job/job_results.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace azturn::planner {

class PlanPane : public QWidget {
  Q_OBJECT
public:
  // The deviation's boxes, the CLI's columns.
  enum DeviationBox { kPlanMd, kToPlan, kHighLow, kLeftRight, kAheadBehind, kDeviationBoxes };
  // The way back's summary.
  enum RejoinBox { kRejoinK, kRejoinStatus, kRejoinLeast, kRejoinBoxes };
  // The way back's sheet's totals.
  enum SheetBox { kSlideTotal, kSlidePercent, kMdReached, kSheetBoxes };
  static constexpr int kLegColumns = 12;    // leg, kind, L, TF, TF2, Y, A, Q, MD, TVD, N, E
  static constexpr int kStandColumns = 11;  // as the slide sheet's

  explicit PlanPane(QWidget* parent = nullptr);

  void Show(const job::JobResults& results);

  QLineEdit* Deviation(DeviationBox box) const { return deviation_boxes_[box]; }
  QLineEdit* Rejoin(RejoinBox box) const { return rejoin_boxes_[box]; }
  QLineEdit* Sheet(SheetBox box) const { return sheet_boxes_[box]; }
  QTableWidget& Legs() const { return *legs_; }
  QTableWidget& SheetTable() const { return *sheet_; }
  QLabel& Line() const { return *line_; }
  QLabel& Notes() const { return *notes_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void Retranslate();

  QGroupBox* group_;
  std::array<QLineEdit*, kDeviationBoxes> deviation_boxes_{};
  std::array<QLabel*, kDeviationBoxes> deviation_names_{};
  QLabel* line_;
  QTableWidget* legs_;
  std::array<QLineEdit*, kRejoinBoxes> rejoin_boxes_{};
  std::array<QLabel*, kRejoinBoxes> rejoin_names_{};
  QLabel* heading_;
  QTableWidget* sheet_;
  std::array<QLineEdit*, kSheetBoxes> sheet_boxes_{};
  std::array<QLabel*, kSheetBoxes> sheet_names_{};
  QLineEdit* command_;
  QLabel* notes_;
  job::JobResults shown_;  // to say it again in another language
};

}  // namespace azturn::planner
