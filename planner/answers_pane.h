#pragma once
// The answers of the job: where the turn starts (the bit or the last station),
// the three methods and steer, each result in a read-only box with an
// accessible name ("Hold inclination: TF"), every toolface with its side, and
// what keeps an answer from being given. The pane is a column of sections; the
// turn to a direction is the first, and further answers (a target point, the
// deviation from a plan, a slide sheet) are sections added below it.

#include <QWidget>

#include <array>

#include "job/job_results.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace azturn::planner {

class AnswersPane : public QWidget {
  Q_OBJECT
public:
  // The columns of the turn's table.
  enum Column { kY, kW, kTf, kTfSide, kTf2, kA2, kMtf, kL, kStatus, kColumns };
  static constexpr int kRows = 4;  // ninety, hold, full, steer

  explicit AnswersPane(QWidget* parent = nullptr);

  void Show(const job::JobResults& results, const job::SurveySheet& sheet);

  QLineEdit* Box(int row, Column column) const { return boxes_[static_cast<std::size_t>(row)][column]; }
  // Adds a section under the others (the answers still to come).
  void AddSection(QWidget* section);

protected:
  void changeEvent(QEvent* event) override;

private:
  void Retranslate();

  QVBoxLayout* sections_;
  QGroupBox* turn_;
  QLabel* start_;
  QLabel* notes_;
  QLineEdit* commands_;
  // With the Slide and TFset columns: the last slid course's yield and its end.
  QWidget* last_slide_row_;
  QLabel* last_slide_name_;
  QLineEdit *last_slide_yield_, *last_slide_md_;
  std::array<QLabel*, kRows> row_names_{};
  std::array<QLabel*, kColumns> column_names_{};
  std::array<std::array<QLineEdit*, kColumns>, kRows> boxes_{};
  // What Show last showed, to say it again in another language.
  job::JobResults shown_;
  std::optional<std::size_t> bad_row_;
  std::string bad_message_;
};

}  // namespace azturn::planner
