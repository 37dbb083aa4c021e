/*
 * Shows the plan part of a job's results as read-only widgets: a row of deviation boxes, the way
 * back as a text line, a legs table and summary boxes, then its slide sheet as a heading, a stands
 * table and totals, a command box and a notes label. The constructor builds every widget once, and
 * Retranslate then sets all captions and accessible names. Show clears everything before filling
 * it from results.plan, so any part the results lack stays empty. Show also keeps a copy of the
 * results in shown_, which lets Retranslate refill the pane when the language changes.
 */
#include "planner/plan_pane.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace azturn::planner {
namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The object name gives each box a distinct name that findChild can look up.
QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  box->setMinimumWidth(64);
  box->setObjectName(name);
  return box;
}

// A row of named boxes: each name above its box.
template <std::size_t N>
void AddBoxRow(QGridLayout* grid, std::array<QLabel*, N>& names, std::array<QLineEdit*, N>& boxes, QWidget* parent,
               const QString& prefix) {
  // Names go in grid row 0 and boxes in row 1 of the same column i, so name i stands above box i;
  // object names are prefix_i, so the third box of prefix "rejoin" is "rejoin_2".
  for (std::size_t i = 0; i < N; ++i) {
    names[i] = new QLabel(parent);
    boxes[i] = ReadOnlyBox(parent, QStringLiteral("%1_%2").arg(prefix).arg(i));
    // The buddy link makes a mnemonic in the name move the focus to its box.
    names[i]->setBuddy(boxes[i]);
    grid->addWidget(names[i], 0, static_cast<int>(i), Qt::AlignCenter);
    grid->addWidget(boxes[i], 1, static_cast<int>(i));
  }
}

// A table starts with no rows, and Show sets the count for each result; no cell can be edited and
// row numbers are hidden.
QTableWidget* Table(QWidget* parent, int columns, const QString& name) {
  auto* table = new QTableWidget(0, columns, parent);
  table->setObjectName(name);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setDefaultSectionSize(64);
  table->setMinimumHeight(110);
  return table;
}

// Cell c of the row gets texts[c], right-aligned. Every pointer is dereferenced, so none may be
// null.
void FillRow(QTableWidget* table, int row, const std::vector<const std::string*>& texts) {
  for (std::size_t c = 0; c < texts.size(); ++c) {
    auto* item = new QTableWidgetItem(Q(*texts[c]));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, static_cast<int>(c), item);
  }
}

QLabel* TextLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Tab focus together with selectable text lets a keyboard user reach the label and select from
  // it.
  label->setFocusPolicy(Qt::TabFocus);
  return label;
}

// A label's name hides its text from a screen reader: its text goes in its description too.
void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleDescription(text);
}

}  // namespace

// The order of the adds is the pane's order from top to bottom.
PlanPane::PlanPane(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  group_ = new QGroupBox(this);
  auto* layout = new QVBoxLayout(group_);
  auto* deviation = new QGridLayout;
  AddBoxRow(deviation, deviation_names_, deviation_boxes_, group_, "plan_deviation");
  layout->addLayout(deviation);
  line_ = TextLabel(group_, "rejoin_line");
  layout->addWidget(line_);
  legs_ = Table(group_, kLegColumns, "rejoin_legs");
  layout->addWidget(legs_);
  auto* summary = new QGridLayout;
  AddBoxRow(summary, rejoin_names_, rejoin_boxes_, group_, "rejoin");
  layout->addLayout(summary);
  heading_ = TextLabel(group_, "rejoin_sheet_heading");
  layout->addWidget(heading_);
  sheet_ = Table(group_, kStandColumns, "rejoin_sheet");
  layout->addWidget(sheet_);
  auto* totals = new QGridLayout;
  AddBoxRow(totals, sheet_names_, sheet_boxes_, group_, "rejoin_sheet");
  layout->addLayout(totals);
  command_ = ReadOnlyBox(group_, "plan_command");
  layout->addWidget(command_);
  notes_ = TextLabel(group_, "plan_notes");
  layout->addWidget(notes_);
  column->addWidget(group_);
  // This must come last because it writes to every widget built above and calls Show with the
  // still-empty shown_.
  Retranslate();
}

void PlanPane::changeEvent(QEvent* event) {
  // The captions are rebuilt before the event goes on to the base class.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void PlanPane::Retranslate() {
  group_->setTitle(tr("Plan: deviation and the way back"));
  // The array's size is kDeviationBoxes, so caption i belongs to the box that Deviation(box)
  // returns for the same index.
  const std::array<QString, kDeviationBoxes> deviation{tr("PlanMD"), tr("ToPlan"), tr("HighLow (+ high, - low)"),
                                                       tr("LeftRight (+ right, - left)"),
                                                       tr("AheadBehind (+ ahead, - behind)")};
  for (std::size_t i = 0; i < deviation.size(); ++i) {
    deviation_names_[i]->setText(deviation[i]);
    // The caption goes into the box's accessible name, e.g. "Deviation from the plan: ToPlan".
    deviation_boxes_[i]->setAccessibleName(tr("Deviation from the plan: %1").arg(deviation[i]));
  }
  line_->setAccessibleName(tr("The way back to the plan"));
  legs_->setAccessibleName(tr("The way back's legs"));
  // The twelve labels match kLegColumns and the order in which Show fills each leg row.
  legs_->setHorizontalHeaderLabels({tr("Leg"), tr("kind"), tr("L"), tr("TF"), tr("TF2"), tr("Y"), tr("Inc"), tr("Azi"),
                                    tr("MD"), tr("TVD"), tr("N"), tr("E")});
  const std::array<QString, kRejoinBoxes> rejoin{tr("K"), tr("Status"), tr("Least distance")};
  for (std::size_t i = 0; i < rejoin.size(); ++i) {
    rejoin_names_[i]->setText(rejoin[i]);
    rejoin_boxes_[i]->setAccessibleName(tr("The way back: %1").arg(rejoin[i]));
  }
  heading_->setAccessibleName(tr("The way back's slide sheet heading"));
  sheet_->setAccessibleName(tr("The way back's slide sheet"));
  // The eleven labels match kStandColumns and the order of the stand texts in Show.
  sheet_->setHorizontalHeaderLabels({tr("Stand"), tr("MD from"), tr("MD to"), tr("Slide from"), tr("Slide to"),
                                     tr("Slide"), tr("TF"), tr("TF hold"), tr("Rotate"), tr("Inc"), tr("Azi")});
  const std::array<QString, kSheetBoxes> totals{tr("Slide total"), tr("Slide percent"), tr("MD reached")};
  for (std::size_t i = 0; i < totals.size(); ++i) {
    sheet_names_[i]->setText(totals[i]);
    sheet_boxes_[i]->setAccessibleName(tr("The way back's slide sheet: %1").arg(totals[i]));
  }
  command_->setAccessibleName(tr("The same from azturn-cli survey"));
  notes_->setAccessibleName(tr("Notes on the plan"));
  // Refills the pane from the kept results, so texts that Show builds with tr, such as the command
  // line, come out in the new language.
  Show(shown_);
}

void PlanPane::Show(const job::JobResults& results) {
  // Retranslate passes shown_ itself, and the address check skips a copy onto itself.
  if (&results != &shown_) shown_ = results;
  // Everything is cleared first, so a result without a deviation or a way back leaves none of the
  // previous job's texts behind.
  for (QLineEdit* box : deviation_boxes_) box->clear();
  for (QLineEdit* box : rejoin_boxes_) box->clear();
  for (QLineEdit* box : sheet_boxes_) box->clear();
  legs_->setRowCount(0);
  sheet_->setRowCount(0);
  SetLabelText(line_, QString());
  SetLabelText(heading_, QString());
  command_->clear();
  QStringList notes;
  const auto& p = results.plan;
  // With no plan the whole group is hidden and only the notes label is cleared.
  group_->setVisible(p.has_value());
  if (!p) {
    SetLabelText(notes_, QString());
    return;
  }
  // Notes gather in this order: the plan's problem, the way back's problem, then its message, one
  // per line.
  if (!p->problem.empty()) notes << Q(p->problem);
  if (const auto& d = p->deviation) {
    const std::array<const std::string*, kDeviationBoxes> texts{&d->plan_md, &d->to_plan, &d->high_low,
                                                                &d->left_right, &d->ahead_behind};
    for (std::size_t i = 0; i < texts.size(); ++i) deviation_boxes_[i]->setText(Q(*texts[i]));
    // The command box is filled only when there is a deviation.
    command_->setText(tr("azturn-cli survey (the table as CSV) %1").arg(Q(p->options)));
  }
  if (!p->rejoin_problem.empty()) notes << Q(p->rejoin_problem);
  if (const auto& r = p->rejoin) {
    SetLabelText(line_, Q(r->line));
    legs_->setRowCount(static_cast<int>(r->legs.size()));
    for (std::size_t i = 0; i < r->legs.size(); ++i) {
      const rows::RejoinLegTexts& l = r->legs[i];
      FillRow(legs_, static_cast<int>(i), {&l.leg, &l.kind, &l.L, &l.TF, &l.TF2, &l.Y, &l.A, &l.Q, &l.MD, &l.TVD,
                                           &l.N, &l.E});
    }
    rejoin_boxes_[kRejoinK]->setText(Q(r->K));
    rejoin_boxes_[kRejoinStatus]->setText(Q(r->status));
    rejoin_boxes_[kRejoinLeast]->setText(Q(r->D_least));
    if (!r->message.empty()) notes << Q(r->message);
    if (const auto& s = r->sheet) {
      SetLabelText(heading_, Q(s->heading));
      sheet_->setRowCount(static_cast<int>(s->stands.size()));
      for (std::size_t i = 0; i < s->stands.size(); ++i) {
        const rows::StandTexts& t = s->stands[i];
        FillRow(sheet_, static_cast<int>(i), {&t.stand, &t.md_from, &t.md_to, &t.slide_from, &t.slide_to, &t.slide,
                                              &t.tf, &t.tf_hold, &t.rotate, &t.inc, &t.azi});
      }
      sheet_boxes_[kSlideTotal]->setText(Q(s->slide_total));
      sheet_boxes_[kSlidePercent]->setText(Q(s->slide_percent));
      sheet_boxes_[kMdReached]->setText(Q(s->md_reached));
    }
  }
  // Joins the notes with newlines; an empty list clears the label and its description.
  SetLabelText(notes_, notes.join('\n'));
}

}  // namespace azturn::planner
