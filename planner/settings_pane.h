#pragma once
// The job's settings as boxes: the length unit and the build-rate basis, the
// tie-on's position, the vertical-section azimuth, the bit, the target of the
// turn, the azimuths' north and the declination, the MTF threshold, a target
// point and the way to it, the stands, the rotating rates and the motor yield,
// the plan file, its tie-on and the distance along it to rejoin it.
// Each box keeps its text as typed; a change is handed on as the whole of the
// settings.

#include <QWidget>

#include <string>
#include <vector>

#include "job/job_settings.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace azturn::planner {

class SettingsPane : public QWidget {
  Q_OBJECT
public:
  explicit SettingsPane(QWidget* parent = nullptr);

  // Shows the settings without handing a change on.
  void Show(const job::JobSettings& settings);
  job::JobSettings Current() const;

  // The box of a setting, by its job file key (for the tests and the focus).
  QLineEdit* Box(const char* key) const;
  // A choice, by its job file key: unit, bit, north, target_way, yield_source,
  // stand_slide.
  QComboBox* Choice(const char* key) const;

signals:
  void Edited(const job::JobSettings& settings);

protected:
  void changeEvent(QEvent* event) override;

private:
  void Retranslate();
  void HandOn();
  void UpdateEnabled();
  void ChoosePlan();

  QFormLayout* form_;
  struct TextBox {
    const char* key;
    std::string job::JobSettings::*member;
    QLineEdit* box;
  };
  std::vector<TextBox> boxes_;
  std::vector<QComboBox*> choices_;  // in the order of the pane's choice table
  bool showing_ = false;
  QPushButton* choose_plan_ = nullptr;
};

}  // namespace azturn::planner
