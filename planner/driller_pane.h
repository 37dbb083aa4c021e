#pragma once
// The driller's answers under the turn: the legs to the target point, the
// motor yield from the last slide, and the slide sheet for the stands, each in
// read-only boxes and a table with accessible names, each with the azturn-cli
// command that prints the same texts. The slide sheet prints to a PDF.

#include <QWidget>

#include <array>

#include "job/job_results.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace azturn::planner {

class DrillerPane : public QWidget {
  Q_OBJECT
public:
  // The columns of the target point's legs.
  enum LegColumn { kKind, kL, kTf, kTf2, kY, kA, kQ, kN, kE, kV, kLegColumns };
  static constexpr int kLegs = 3;
  // The target point's summary boxes.
  enum TargetBox { kEndN, kEndE, kEndV, kRate, kSlideFraction, kLeastRate, kTargetStatus, kTargetBoxes };
  // The motor yield's boxes.
  enum YieldBox { kYieldY, kYieldTf, kYieldTf2, kYieldTfEff, kYieldDls, kYieldYield, kYieldTfError, kYieldBoxes };
  // The slide sheet's totals.
  enum SheetBox { kSlideTotal, kSlidePercent, kMdReached, kSheetBoxes };

  explicit DrillerPane(QWidget* parent = nullptr);

  void Show(const job::JobResults& results);

  QLineEdit* Leg(int leg, LegColumn column) const { return legs_[static_cast<std::size_t>(leg)][column]; }
  QLineEdit* Target(TargetBox box) const { return target_boxes_[box]; }
  QLineEdit* Yield(YieldBox box) const { return yield_boxes_[box]; }
  QLineEdit* Sheet(SheetBox box) const { return sheet_boxes_[box]; }
  QTableWidget& SheetTable() const { return *sheet_; }

  // Writes the slide sheet shown to a PDF file; false with the reason when it
  // cannot (no sheet, the file not written).
  bool PrintSheet(const QString& path, QString& why) const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void Retranslate();
  void PrintChosen();
  QString WaitingText(job::Waiting waiting) const;

  QGroupBox* target_;
  std::array<std::array<QLineEdit*, kLegColumns>, kLegs> legs_{};
  std::array<QLabel*, kLegColumns> leg_names_{};
  std::array<QLabel*, kLegs> leg_rows_{};
  std::array<QLineEdit*, kTargetBoxes> target_boxes_{};
  std::array<QLabel*, kTargetBoxes> target_names_{};
  QLineEdit* target_command_;
  QGroupBox* sheet_group_;
  std::array<QLineEdit*, kYieldBoxes> yield_boxes_{};
  std::array<QLabel*, kYieldBoxes> yield_names_{};
  QLineEdit* yield_command_;
  QLabel* heading_;
  QTableWidget* sheet_;
  std::array<QLineEdit*, kSheetBoxes> sheet_boxes_{};
  std::array<QLabel*, kSheetBoxes> sheet_names_{};
  QLineEdit* sheet_command_;
  QPushButton* print_;
  QLabel* notes_;
  job::JobResults shown_;  // to say it again in another language
};

}  // namespace azturn::planner
