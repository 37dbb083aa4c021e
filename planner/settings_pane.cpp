/*
 * Builds a form of drop-down choices and text boxes for the job's settings from the two tables
 * below, binding each text box to a string member of job::JobSettings through a member pointer.
 * Show copies settings into the widgets, Current reads them back, and every edit by the user or
 * the plan-file button goes through HandOn, which refreshes which boxes are enabled and emits
 * Edited. Show sets showing_ so that filling the widgets emits nothing. Retranslate pairs its
 * texts with the widgets by table position, so its arrays must follow the tables' order.
 */
#include "planner/settings_pane.h"

#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <string_view>

namespace azturn::planner {
namespace {

// key is both the widget's object name and what Box looks it up by; member is the setting the
// box's text is read from and written to.
struct BoxEntry {
  const char* key;
  std::string job::JobSettings::*member;
};

// The text boxes in the order they are shown.
constexpr std::array<BoxEntry, 27> kBoxes{{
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
    {"declination", &job::JobSettings::declination},
    {"mtf_below", &job::JobSettings::mtf_below},
    {"target_tvd", &job::JobSettings::target_tvd},
    {"target_n", &job::JobSettings::target_n},
    {"target_e", &job::JobSettings::target_e},
    {"stand_length", &job::JobSettings::stand_length},
    {"first_stand", &job::JobSettings::first_stand},
    {"rotate_build", &job::JobSettings::rotate_build},
    {"rotate_turn", &job::JobSettings::rotate_turn},
    {"motor_yield", &job::JobSettings::motor_yield},
    {"last_slid", &job::JobSettings::last_slid},
    {"last_tf_set", &job::JobSettings::last_tf_set},
    {"plan_file", &job::JobSettings::plan_file},
    {"plan_tie", &job::JobSettings::plan_tie},
    {"rejoin", &job::JobSettings::rejoin},
}};

// The choices: their key, how many items, and the box each is shown above.
struct ChoiceEntry {
  // items must equal the number of texts Retranslate gives the choice; a choice whose above names
  // no key in kBoxes is never added to the form.
  const char* key;
  int items;
  const char* above;
};
constexpr std::array<ChoiceEntry, 6> kChoices{{
    {"unit", 2, "basis"},
    {"bit", 5, "bit_distance"},
    {"north", 3, "declination"},
    {"target_way", 3, "target_tvd"},
    {"yield_source", 2, "motor_yield"},
    {"stand_slide", 2, "rotate_build"},
}};
// Indexes into choices_ and into Retranslate's arrays, so it must list the choices in kChoices
// order.
enum ChoiceIndex { kUnit, kBit, kNorth, kTargetWay, kYieldSource, kStandSlide };

}  // namespace

// The choices are made first so the box loop can place each above its box; their items start empty
// and get their texts in Retranslate.
SettingsPane::SettingsPane(QWidget* parent) : QWidget(parent), form_(new QFormLayout(this)) {
  for (const ChoiceEntry& entry : kChoices) {
    auto* choice = new QComboBox(this);
    for (int i = 0; i < entry.items; ++i) choice->addItem(QString());
    choice->setObjectName(QString::fromLatin1(entry.key));
    // currentIndexChanged also fires when Show sets the index, which is why HandOn checks
    // showing_.
    connect(choice, &QComboBox::currentIndexChanged, this, &SettingsPane::HandOn);
    choices_.push_back(choice);
  }
  for (const BoxEntry& entry : kBoxes) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(entry.key));
    boxes_.push_back({entry.key, entry.member, box});
    // textEdited fires only on typing, not on setText, so Show's setText never reaches HandOn.
    connect(box, &QLineEdit::textEdited, this, &SettingsPane::HandOn);
  }
  for (const TextBox& box : boxes_) {
    for (std::size_t c = 0; c < kChoices.size(); ++c)
      if (std::string_view(kChoices[c].above) == box.key) form_->addRow(new QLabel(this), choices_[c]);
    form_->addRow(new QLabel(this), box.box);
    // The button row sits straight after the plan file box and has no label.
    if (std::string_view(box.key) == "plan_file") {
      choose_plan_ = new QPushButton(this);
      choose_plan_->setObjectName("choose_plan");
      connect(choose_plan_, &QPushButton::clicked, this, &SettingsPane::ChoosePlan);
      form_->addRow(QString(), choose_plan_);
    }
  }
  // Retranslate sets choose_plan_'s text, so it must run after the loop has made the button.
  Retranslate();
  UpdateEnabled();
}

// A linear search by key; nullptr when no box has it, and the callers in this file dereference the
// result without checking.
QLineEdit* SettingsPane::Box(const char* key) const {
  for (const TextBox& box : boxes_)
    if (std::string_view(box.key) == key) return box.box;
  return nullptr;
}

QComboBox* SettingsPane::Choice(const char* key) const {
  for (std::size_t c = 0; c < kChoices.size(); ++c)
    if (std::string_view(kChoices[c].key) == key) return choices_[c];
  return nullptr;
}

void SettingsPane::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

// Each choice's items are in the order of the index that Show and Current cast to and from the
// job's enums, so reordering them changes what is stored.
void SettingsPane::Retranslate() {
  const std::array<QStringList, kChoices.size()> items{
      QStringList{tr("metres (m)"), tr("feet (ft)")},
      QStringList{tr("no bit: turn from the last station"), tr("continue the last arc"), tr("straight"),
                  tr("the last build and turn rates"), tr("a slide, then straight")},
      QStringList{tr("true north"), tr("grid north"), tr("magnetic north")},
      QStringList{tr("curve, then hold"), tr("one arc through the point"),
                  tr("curve, hold, curve to the target direction")},
      QStringList{tr("typed"), tr("from the last slide")},
      QStringList{tr("slide first in each stand"), tr("slide last in each stand")},
  };
  const std::array<QString, kChoices.size()> choice_names{
      tr("Length unit"), tr("Bit projection"), tr("Azimuths from"), tr("Way to the target point"),
      tr("Motor yield"), tr("Slide in each stand")};
  // The loop below pairs these with boxes_ by position, so they must stay in kBoxes order.
  const std::array<QString, kBoxes.size()> names{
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
      tr("Declination (east +; grid: minus convergence)"),
      tr("Show MTF below inclination (empty: 5)"),
      tr("Target point TVD"),
      tr("Target point N"),
      tr("Target point E"),
      tr("Stand length"),
      tr("Left to the next connection (empty: a stand)"),
      tr("Rotating build rate (empty: 0)"),
      tr("Rotating turn rate (empty: 0)"),
      tr("Motor yield, typed (degrees per basis)"),
      tr("Length slid in the last course"),
      tr("Toolface set for that slide (TFset; empty: none)"),
      tr("Plan file (as azturn-cli survey --plan reads it)"),
      tr("Plan tie-on TVD,N,E (empty: its file's, else 0,0,0)"),
      tr("Rejoin the plan this far along (at K)"),
  };
  // labelForField finds the QLabel given to addRow; the buddy lets the label's shortcut focus the
  // field, and the accessible name is the text without the colon.
  const auto set_label = [this](QWidget* field, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(form_->labelForField(field))) {
      l->setText(text + ":");
      l->setBuddy(field);
    }
    field->setAccessibleName(text);
  };
  for (std::size_t c = 0; c < kChoices.size(); ++c) {
    for (int i = 0; i < items[c].size(); ++i) choices_[c]->setItemText(i, items[c][i]);
    set_label(choices_[c], choice_names[c]);
  }
  for (std::size_t i = 0; i < boxes_.size(); ++i) set_label(boxes_[i].box, names[i]);
  choose_plan_->setText(tr("Choose the plan file…"));
  choose_plan_->setAccessibleName(tr("Choose the plan file"));
}

void SettingsPane::ChoosePlan() {
  // The dialog starts from the path already in the box.
  const QString path = QFileDialog::getOpenFileName(this, tr("Choose the plan file"), Box("plan_file")->text(),
                                                    tr("Surveys (*.csv *.txt *.xls *.xlsx);;All files (*)"));
  // An empty path means the dialog was cancelled; the box is left as it was.
  if (path.isEmpty()) return;
  Box("plan_file")->setText(path);
  // setText does not fire textEdited, so the change is handed on here.
  HandOn();
}

// showing_ keeps the currentIndexChanged signals raised below from emitting Edited with
// half-filled settings.
void SettingsPane::Show(const job::JobSettings& settings) {
  showing_ = true;
  // Only the unit is mapped explicitly (Feet is item 1); the other choices use the enum's value as
  // the item index.
  choices_[kUnit]->setCurrentIndex(settings.unit == job::LengthUnit::Feet ? 1 : 0);
  choices_[kBit]->setCurrentIndex(static_cast<int>(settings.bit));
  choices_[kNorth]->setCurrentIndex(static_cast<int>(settings.north));
  choices_[kTargetWay]->setCurrentIndex(static_cast<int>(settings.target_way));
  choices_[kYieldSource]->setCurrentIndex(static_cast<int>(settings.yield_source));
  choices_[kStandSlide]->setCurrentIndex(static_cast<int>(settings.stand_slide));
  for (const TextBox& box : boxes_) {
    const QString text = QString::fromStdString(settings.*box.member);
    // A box whose text already matches is left alone, so its cursor is not moved.
    if (box.box->text() != text) box.box->setText(text);
  }
  showing_ = false;
  // Run once more now that every widget holds the new settings, as HandOn's calls during filling
  // saw them only in part.
  UpdateEnabled();
}

// Built from a fresh JobSettings, so members that neither table covers keep their defaults.
job::JobSettings SettingsPane::Current() const {
  job::JobSettings settings;
  settings.unit = choices_[kUnit]->currentIndex() == 1 ? job::LengthUnit::Feet : job::LengthUnit::Metres;
  settings.bit = static_cast<job::BitChoice>(choices_[kBit]->currentIndex());
  settings.north = static_cast<job::NorthReference>(choices_[kNorth]->currentIndex());
  settings.target_way = static_cast<job::TargetApproach>(choices_[kTargetWay]->currentIndex());
  settings.yield_source = static_cast<job::YieldSource>(choices_[kYieldSource]->currentIndex());
  settings.stand_slide = static_cast<job::StandSlide>(choices_[kStandSlide]->currentIndex());
  // Each box's text is stored as typed, without parsing.
  for (const TextBox& box : boxes_) settings.*box.member = box.box->text().toStdString();
  return settings;
}

void SettingsPane::HandOn() {
  UpdateEnabled();
  // The enabled states are updated even while showing, but only the user's edits are handed on.
  if (!showing_) emit Edited(Current());
}

// Disabled boxes keep their text, and Current still reads it.
void SettingsPane::UpdateEnabled() {
  const job::JobSettings now = Current();
  Box("bit_distance")->setEnabled(now.bit != job::BitChoice::None);
  for (const char* key : {"slide_length", "slide_toolface", "slide_dls"})
    Box(key)->setEnabled(now.bit == job::BitChoice::Slide);
  // Magnetic azimuths need no declination for the magnetic toolface.
  Box("declination")->setEnabled(now.north != job::NorthReference::Magnetic);
  Box("motor_yield")->setEnabled(now.yield_source == job::YieldSource::Typed);
  // The last slide's length and its toolface are both needed only when the yield comes from the
  // last slide.
  Box("last_slid")->setEnabled(now.yield_source == job::YieldSource::LastSlide);
  Box("last_tf_set")->setEnabled(now.yield_source == job::YieldSource::LastSlide);
}

}  // namespace azturn::planner
