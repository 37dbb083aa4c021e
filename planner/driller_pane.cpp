/*
 * Builds the driller's answers in three parts: a target-point group with a grid of legs and a
 * summary row; a group for the motor yield and slide sheet with boxes, a table, totals, a command
 * line and a print button; and a notes label under both. Retranslate sets every caption, header
 * and accessible name, then calls Show with the stored results so the same answers come back in
 * the new language. Show clears each part, fills the parts the results carry, and collects their
 * messages and waiting reasons as notes. PrintSheet reads the table and totals back from the
 * widgets into HTML and writes a PDF, and PrintChosen asks for the file.
 */
#include "planner/driller_pane.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace azturn::planner {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Must match the eleven header labels set in Retranslate and the eleven texts per stand in Show;
// PrintSheet reads that many cells from each row.
constexpr int kSheetColumns = 11;

QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setReadOnly(true);
  box->setMinimumWidth(64);
  box->setObjectName(name);
  return box;
}

// A row of named boxes: each name above its box.
template <std::size_t N>
void AddBoxRow(QGridLayout* grid, int row, std::array<QLabel*, N>& names, std::array<QLineEdit*, N>& boxes,
               QWidget* parent, const QString& prefix) {
  // Names go in grid row `row` and their boxes in row + 1, both at column i; the boxes are named
  // prefix_i, so the fourth target box is target_3.
  for (std::size_t i = 0; i < N; ++i) {
    names[i] = new QLabel(parent);
    boxes[i] = ReadOnlyBox(parent, QStringLiteral("%1_%2").arg(prefix).arg(i));
    grid->addWidget(names[i], row, static_cast<int>(i), Qt::AlignCenter);
    grid->addWidget(boxes[i], row + 1, static_cast<int>(i));
  }
}

}  // namespace

DrillerPane::DrillerPane(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  target_ = new QGroupBox(this);
  auto* target_layout = new QVBoxLayout(target_);
  auto* legs = new QGridLayout;
  // Leg column names start at grid column 1, because column 0 holds the "Leg n" labels.
  for (int c = 0; c < kLegColumns; ++c) {
    leg_names_[static_cast<std::size_t>(c)] = new QLabel(target_);
    legs->addWidget(leg_names_[static_cast<std::size_t>(c)], 0, c + 1, Qt::AlignCenter);
  }
  for (int r = 0; r < kLegs; ++r) {
    leg_rows_[static_cast<std::size_t>(r)] = new QLabel(target_);
    legs->addWidget(leg_rows_[static_cast<std::size_t>(r)], r + 1, 0);
    for (int c = 0; c < kLegColumns; ++c) {
      auto* box = ReadOnlyBox(target_, QStringLiteral("target_leg_%1_%2").arg(r).arg(c));
      legs_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = box;
      legs->addWidget(box, r + 1, c + 1);
    }
  }
  target_layout->addLayout(legs);
  auto* summary = new QGridLayout;
  AddBoxRow(summary, 0, target_names_, target_boxes_, target_, "target");
  target_layout->addLayout(summary);
  target_command_ = ReadOnlyBox(target_, "target_command");
  target_layout->addWidget(target_command_);
  column->addWidget(target_);

  sheet_group_ = new QGroupBox(this);
  auto* sheet_layout = new QVBoxLayout(sheet_group_);
  auto* yield = new QGridLayout;
  AddBoxRow(yield, 0, yield_names_, yield_boxes_, sheet_group_, "yield");
  sheet_layout->addLayout(yield);
  yield_command_ = ReadOnlyBox(sheet_group_, "yield_command");
  sheet_layout->addWidget(yield_command_);
  heading_ = new QLabel(sheet_group_);
  heading_->setWordWrap(true);
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  sheet_layout->addWidget(heading_);
  // The table starts with no rows; Show sets the row count for each sheet.
  sheet_ = new QTableWidget(0, kSheetColumns, sheet_group_);
  sheet_->setObjectName("slide_sheet");
  // Cells cannot be edited, so the user cannot change what PrintSheet later reads back.
  sheet_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sheet_->verticalHeader()->hide();
  sheet_->horizontalHeader()->setDefaultSectionSize(64);
  sheet_->setMinimumHeight(140);
  sheet_layout->addWidget(sheet_);
  auto* totals = new QGridLayout;
  AddBoxRow(totals, 0, sheet_names_, sheet_boxes_, sheet_group_, "sheet");
  sheet_layout->addLayout(totals);
  auto* bottom = new QHBoxLayout;
  sheet_command_ = ReadOnlyBox(sheet_group_, "sheet_command");
  // Stretch factor 1 gives the command box the row's spare width beside the button.
  bottom->addWidget(sheet_command_, 1);
  print_ = new QPushButton(sheet_group_);
  print_->setObjectName("print_sheet");
  connect(print_, &QPushButton::clicked, this, &DrillerPane::PrintChosen);
  bottom->addWidget(print_);
  sheet_layout->addLayout(bottom);
  column->addWidget(sheet_group_);

  notes_ = new QLabel(this);
  notes_->setObjectName("driller_notes");
  notes_->setWordWrap(true);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  column->addWidget(notes_);
  // Called last because it calls Show, which needs every widget made above.
  Retranslate();
}

void DrillerPane::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void DrillerPane::Retranslate() {
  target_->setTitle(tr("Target point"));
  const std::array<QString, kLegColumns> leg_columns{tr("kind"), tr("L"), tr("TF"), tr("TF2"), tr("Y"),
                                                     tr("Inc"),  tr("Azi"), tr("N"), tr("E"), tr("V")};
  for (std::size_t c = 0; c < leg_columns.size(); ++c) leg_names_[c]->setText(leg_columns[c]);
  for (std::size_t r = 0; r < leg_rows_.size(); ++r) {
    // Legs are numbered from 1 for the reader, while their rows count from 0.
    const QString leg = tr("Leg %1").arg(r + 1);
    leg_rows_[r]->setText(leg);
    for (std::size_t c = 0; c < leg_columns.size(); ++c)
      legs_[r][c]->setAccessibleName(tr("Target point, leg %1: %2").arg(r + 1).arg(leg_columns[c]));
  }
  const std::array<QString, kTargetBoxes> target{tr("End N"), tr("End E"),      tr("End V"), tr("K"),
                                                 tr("Slide"), tr("Least K"), tr("Status")};
  for (std::size_t i = 0; i < target.size(); ++i) {
    target_names_[i]->setText(target[i]);
    target_boxes_[i]->setAccessibleName(tr("Target point: %1").arg(target[i]));
  }
  target_command_->setAccessibleName(tr("The same legs from azturn-cli"));

  sheet_group_->setTitle(tr("Motor yield and slide sheet"));
  const std::array<QString, kYieldBoxes> yield{tr("Y"),   tr("TF"),    tr("TF2"),     tr("TFeff"),
                                               tr("DLS"), tr("Yield"), tr("TF error")};
  for (std::size_t i = 0; i < yield.size(); ++i) {
    yield_names_[i]->setText(yield[i]);
    yield_boxes_[i]->setAccessibleName(tr("Motor yield from the last slide: %1").arg(yield[i]));
  }
  yield_command_->setAccessibleName(tr("The same yield from azturn-cli"));
  heading_->setAccessibleName(tr("Slide sheet heading"));
  sheet_->setAccessibleName(tr("Slide sheet"));
  // PrintSheet takes its column headings from these labels, so the PDF is in the language shown.
  sheet_->setHorizontalHeaderLabels({tr("Stand"), tr("MD from"), tr("MD to"), tr("Slide from"), tr("Slide to"),
                                     tr("Slide"), tr("TF"), tr("TF hold"), tr("Rotate"), tr("Inc"), tr("Azi")});
  const std::array<QString, kSheetBoxes> totals{tr("Slide total"), tr("Slide percent"), tr("MD reached")};
  for (std::size_t i = 0; i < totals.size(); ++i) {
    sheet_names_[i]->setText(totals[i]);
    sheet_boxes_[i]->setAccessibleName(tr("Slide sheet: %1").arg(totals[i]));
  }
  sheet_command_->setAccessibleName(tr("The same sheet from azturn-cli"));
  print_->setText(tr("Print the sheet to PDF…"));
  notes_->setAccessibleName(tr("Notes on the driller's answers"));
  // shown_ is passed as itself, so Show's address check skips the copy and only refills the
  // widgets.
  Show(shown_);
}

// Maps each waiting reason to a sentence; a value that matches no case gives an empty string.
QString DrillerPane::WaitingText(job::Waiting waiting) const {
  switch (waiting) {
    case job::Waiting::TargetNeedsRate: return tr("The target point needs a build rate K.");
    case job::Waiting::ArriveNeedsDirection:
      return tr("Arriving at the target point needs the target inclination and azimuth.");
    case job::Waiting::YieldNeedsTwoStations: return tr("The motor yield from the last slide needs two stations.");
    case job::Waiting::YieldNeedsSlid: return tr("The motor yield from the last slide needs the length slid.");
    case job::Waiting::SheetNeedsStand: return tr("The slide sheet needs a stand length.");
    case job::Waiting::SheetNeedsYield: return tr("The slide sheet needs a motor yield.");
    case job::Waiting::SheetNeedsDirection: return tr("The slide sheet needs the target inclination and azimuth.");
  }
  return {};
}

void DrillerPane::Show(const job::JobResults& results) {
  // Results are copied only when they are not the stored copy, which is the copy Retranslate
  // passes.
  if (&results != &shown_) shown_ = results;
  QStringList notes;
  for (auto& row : legs_)
    for (QLineEdit* box : row) box->clear();
  for (QLineEdit* box : target_boxes_) box->clear();
  target_command_->clear();
  if (const auto& t = results.target_point) {
    // At most kLegs legs are shown; with fewer, the leftover rows stay empty after the clearing
    // above.
    for (std::size_t r = 0; r < t->legs.size() && r < legs_.size(); ++r) {
      const job::TargetLegTexts& leg = t->legs[r];
      // The pointers follow the LegColumn order from kind to V, so column c gets its own text.
      const std::array<const std::string*, kLegColumns> texts{&leg.kind, &leg.L, &leg.TF, &leg.TF2, &leg.Y,
                                                              &leg.A,    &leg.Q, &leg.N,  &leg.E,   &leg.V};
      for (std::size_t c = 0; c < texts.size(); ++c) legs_[r][c]->setText(Q(*texts[c]));
    }
    target_boxes_[kEndN]->setText(Q(t->N));
    target_boxes_[kEndE]->setText(Q(t->E));
    target_boxes_[kEndV]->setText(Q(t->V));
    target_boxes_[kRate]->setText(Q(t->K));
    // Slide fraction and least K are optional; when they are absent their boxes stay cleared.
    if (t->slide) target_boxes_[kSlideFraction]->setText(Q(*t->slide));
    if (t->K_least) target_boxes_[kLeastRate]->setText(Q(*t->K_least));
    target_boxes_[kTargetStatus]->setText(Q(t->status));
    target_command_->setText(Q(t->command));
    if (!t->message.empty()) notes << tr("Target point: %1").arg(Q(t->message));
  }

  for (QLineEdit* box : yield_boxes_) box->clear();
  yield_command_->clear();
  if (const auto& y = results.motor_yield) {
    yield_boxes_[kYieldY]->setText(Q(y->Y));
    yield_boxes_[kYieldTf]->setText(Q(y->TF));
    yield_boxes_[kYieldTf2]->setText(Q(y->TF2));
    yield_boxes_[kYieldTfEff]->setText(Q(y->TFeff));
    yield_boxes_[kYieldDls]->setText(Q(y->DLS));
    yield_boxes_[kYieldYield]->setText(Q(y->yield));
    yield_boxes_[kYieldTfError]->setText(Q(y->TF_error));
    yield_command_->setText(Q(y->command));
    if (!y->message.empty()) notes << tr("Motor yield: %1").arg(Q(y->message));
  }

  heading_->clear();
  // Dropping every row also deletes the items Show placed before.
  sheet_->setRowCount(0);
  for (QLineEdit* box : sheet_boxes_) box->clear();
  sheet_command_->clear();
  // Printing stays disabled until a sheet with status "ok" fills the table below.
  print_->setEnabled(false);
  if (const auto& s = results.slide_sheet) {
    sheet_command_->setText(Q(s->command));
    // Only an "ok" sheet fills the heading, table and totals; any other status shows just its
    // command, plus a note with its message.
    if (s->status == "ok") {
      heading_->setText(Q(s->heading));
      // The rows must exist before setItem can place cells in them.
      sheet_->setRowCount(static_cast<int>(s->stands.size()));
      for (std::size_t r = 0; r < s->stands.size(); ++r) {
        const rows::StandTexts& stand = s->stands[r];
        const std::array<const std::string*, kSheetColumns> texts{
            &stand.stand, &stand.md_from, &stand.md_to,   &stand.slide_from, &stand.slide_to, &stand.slide,
            &stand.tf,    &stand.tf_hold, &stand.rotate, &stand.inc,         &stand.azi};
        for (std::size_t c = 0; c < texts.size(); ++c) {
          // The table takes ownership of each new item.
          auto* item = new QTableWidgetItem(Q(*texts[c]));
          item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
          sheet_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
      }
      sheet_boxes_[kSlideTotal]->setText(Q(s->slide_total));
      sheet_boxes_[kSlidePercent]->setText(Q(s->slide_percent));
      sheet_boxes_[kMdReached]->setText(Q(s->md_reached));
      print_->setEnabled(true);
    } else {
      notes << tr("Slide sheet: %1").arg(Q(s->message));
    }
  }
  // Waiting reasons come after the parts' own messages, in the order the results list them.
  for (const job::Waiting waiting : results.waiting) notes << WaitingText(waiting);
  notes_->setText(notes.join('\n'));
  // A label's name hides its text from a screen reader: the notes go in its description too.
  notes_->setAccessibleDescription(notes_->text());
}

bool DrillerPane::PrintSheet(const QString& path, QString& why) const {
  // The same check as Show's, because PrintSheet is public and can be called without the button.
  if (!shown_.slide_sheet || shown_.slide_sheet->status != "ok") {
    why = tr("There is no slide sheet to print.");
    return false;
  }
  const job::SlideSheetAnswer& s = *shown_.slide_sheet;
  QString html = "<h3>" + tr("Slide sheet").toHtmlEscaped() + "</h3><p>" + Q(s.heading).toHtmlEscaped() + "</p>";
  html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
  // Headers and cells come from the table rather than the results, so they carry Show's texts and
  // Retranslate's headings; each one is HTML-escaped.
  for (int c = 0; c < kSheetColumns; ++c)
    html += "<th>" + sheet_->horizontalHeaderItem(c)->text().toHtmlEscaped() + "</th>";
  html += "</tr>";
  for (int r = 0; r < sheet_->rowCount(); ++r) {
    html += "<tr>";
    // The rows are those Show filled from this same sheet, with an item in every one of the eleven
    // columns.
    for (int c = 0; c < kSheetColumns; ++c) html += "<td align=\"right\">" + sheet_->item(r, c)->text().toHtmlEscaped() + "</td>";
    html += "</tr>";
  }
  html += "</table><p>";
  // The totals follow as name: value lines, then the command that gives the same sheet.
  for (std::size_t i = 0; i < sheet_boxes_.size(); ++i)
    html += sheet_names_[i]->text().toHtmlEscaped() + ": " + sheet_boxes_[i]->text().toHtmlEscaped() + "<br>";
  html += Q(s.command).toHtmlEscaped() + "</p>";
  QTextDocument document;
  document.setHtml(html);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(tr("Slide sheet"));
  document.print(&printer);
  // A printer error, or a file of size zero, counts as failure; a file that does not exist also
  // reports size zero. The path is given in the reason.
  if (printer.printerState() == QPrinter::Error || QFileInfo(path).size() <= 0) {
    why = tr("Cannot save %1").arg(path);
    return false;
  }
  return true;
}

void DrillerPane::PrintChosen() {
  // An empty path means the dialog was cancelled, and nothing is printed.
  const QString path = QFileDialog::getSaveFileName(this, tr("Print the slide sheet"), QString(), tr("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  QString why;
  // Failure is reported in a warning box with the reason PrintSheet gave.
  if (!PrintSheet(path, why)) QMessageBox::warning(this, tr("azturn planner"), why);
}

}  // namespace azturn::planner
