#include "planner/settings_pane.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <string_view>

namespace azturn::planner {
namespace {

struct BoxEntry {
  const char* key;
  std::string job::JobSettings::*member;
};

// In the order they are shown; the unit and the bit's choice are combo boxes among them.
constexpr std::array<BoxEntry, 12> kBoxes{{
    {"basis", &job::JobSettings::basis},
    {"tie_tvd", &job::JobSettings::tie_tvd},
    {"tie_n", &job::JobSettings::tie_n},
    {"tie_e", &job::JobSettings::tie_e},
    {"vs_azimuth", &job::JobSettings::vs_azimuth},
    {"bit_distance", &job::JobSettings::bit_distance},
    {"slide_length", &job::JobSettings::slide_length},
    {"slide_toolface", &job::JobSettings::slide_toolface},
    {"slide_dls", &job::JobSettings::slide_dls},
    {"target_inclination", &job::JobSettings::target_inclination},
    {"target_azimuth", &job::JobSettings::target_azimuth},
    {"build_rate", &job::JobSettings::build_rate},
}};

}  // namespace

SettingsPane::SettingsPane(QWidget* parent) : QWidget(parent), form_(new QFormLayout(this)) {
  unit_ = new QComboBox(this);
  unit_->addItems({QString(), QString()});
  bit_ = new QComboBox(this);
  bit_->addItems({QString(), QString(), QString(), QString(), QString()});
  for (const BoxEntry& entry : kBoxes) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(entry.key));
    boxes_.push_back({entry.key, entry.member, box});
    connect(box, &QLineEdit::textEdited, this, &SettingsPane::HandOn);
  }
  const auto label = [this] { return new QLabel(this); };
  form_->addRow(label(), unit_);
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (i == 5) form_->addRow(label(), bit_);
    form_->addRow(label(), boxes_[i].box);
  }
  connect(unit_, &QComboBox::currentIndexChanged, this, &SettingsPane::HandOn);
  connect(bit_, &QComboBox::currentIndexChanged, this, &SettingsPane::HandOn);
  unit_->setObjectName("unit");
  bit_->setObjectName("bit");
  Retranslate();
  UpdateEnabled();
}

QLineEdit* SettingsPane::Box(const char* key) const {
  for (const TextBox& box : boxes_)
    if (std::string_view(box.key) == key) return box.box;
  return nullptr;
}

void SettingsPane::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void SettingsPane::Retranslate() {
  unit_->setItemText(0, tr("metres (m)"));
  unit_->setItemText(1, tr("feet (ft)"));
  bit_->setItemText(0, tr("no bit: turn from the last station"));
  bit_->setItemText(1, tr("continue the last arc"));
  bit_->setItemText(2, tr("straight"));
  bit_->setItemText(3, tr("the last build and turn rates"));
  bit_->setItemText(4, tr("a slide, then straight"));
  const std::array<QString, 12> names{
      tr("Build-rate basis (empty: 30 m or 100 ft)"),
      tr("Tie-on TVD"),
      tr("Tie-on N"),
      tr("Tie-on E"),
      tr("VS azimuth (empty: target, else closure)"),
      tr("Distance to the bit"),
      tr("Slide length"),
      tr("Slide toolface"),
      tr("Slide DLS"),
      tr("Target inclination A2 (for steer)"),
      tr("Target azimuth Q2"),
      tr("Build rate K"),
  };
  const auto set_label = [this](QWidget* field, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(form_->labelForField(field))) {
      l->setText(text + ":");
      l->setBuddy(field);
    }
    field->setAccessibleName(text);
  };
  set_label(unit_, tr("Length unit"));
  set_label(bit_, tr("Bit projection"));
  for (std::size_t i = 0; i < boxes_.size(); ++i) set_label(boxes_[i].box, names[i]);
}

void SettingsPane::Show(const job::JobSettings& settings) {
  showing_ = true;
  unit_->setCurrentIndex(settings.unit == job::LengthUnit::Feet ? 1 : 0);
  bit_->setCurrentIndex(static_cast<int>(settings.bit));
  for (const TextBox& box : boxes_) {
    const QString text = QString::fromStdString(settings.*box.member);
    if (box.box->text() != text) box.box->setText(text);
  }
  showing_ = false;
  UpdateEnabled();
}

job::JobSettings SettingsPane::Current() const {
  job::JobSettings settings;
  settings.unit = unit_->currentIndex() == 1 ? job::LengthUnit::Feet : job::LengthUnit::Metres;
  settings.bit = static_cast<job::BitChoice>(bit_->currentIndex());
  for (const TextBox& box : boxes_) settings.*box.member = box.box->text().toStdString();
  return settings;
}

void SettingsPane::HandOn() {
  UpdateEnabled();
  if (!showing_) emit Edited(Current());
}

void SettingsPane::UpdateEnabled() {
  const auto bit = static_cast<job::BitChoice>(bit_->currentIndex());
  Box("bit_distance")->setEnabled(bit != job::BitChoice::None);
  for (const char* key : {"slide_length", "slide_toolface", "slide_dls"})
    Box(key)->setEnabled(bit == job::BitChoice::Slide);
}

}  // namespace azturn::planner
