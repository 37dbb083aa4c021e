/*
 * Builds the turn's group of answers: a label for where the turn starts, a grid of read-only boxes
 * with one row per method plus steer and one column per Column value, a notes label, a last-slide
 * row hidden until there is one, and a command line, all in a column of sections that ends in a
 * stretch. Retranslate sets every caption and accessible name, then calls Show with the stored
 * results so the same answers reappear in the new language. Show clears every box on each call and
 * refills only what the results carry, gathering problems and messages into the notes.
 */
#include "planner/answers_pane.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace azturn::planner {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
// An absent text shows as "-" rather than leaving the box empty.
QString Q(const std::optional<std::string>& text) { return text ? Q(*text) : QStringLiteral("-"); }

}  // namespace

// sections_ is the pane's own layout: the turn group goes in first and a stretch goes in last, and
// AddSection depends on that stretch staying the final item.
AnswersPane::AnswersPane(QWidget* parent) : QWidget(parent), sections_(new QVBoxLayout(this)) {
  turn_ = new QGroupBox(this);
  auto* layout = new QVBoxLayout(turn_);
  start_ = new QLabel(turn_);
  start_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  layout->addWidget(start_);
  auto* grid = new QGridLayout;
  // Column names sit in grid row 0 from grid column 1 on, which leaves column 0 for the row names
  // added below.
  for (int c = 0; c < kColumns; ++c) {
    column_names_[static_cast<std::size_t>(c)] = new QLabel(turn_);
    grid->addWidget(column_names_[static_cast<std::size_t>(c)], 0, c + 1, Qt::AlignCenter);
  }
  for (int r = 0; r < kRows; ++r) {
    auto*& name = row_names_[static_cast<std::size_t>(r)];
    name = new QLabel(turn_);
    grid->addWidget(name, r + 1, 0);
    for (int c = 0; c < kColumns; ++c) {
      auto* box = new QLineEdit(turn_);
      box->setReadOnly(true);
      box->setMinimumWidth(c == kStatus ? 110 : 70);
      // Object names such as answer_2_7 stay the same in every language, unlike the accessible
      // names that Retranslate sets.
      box->setObjectName(QStringLiteral("answer_%1_%2").arg(r).arg(c));
      boxes_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = box;
      grid->addWidget(box, r + 1, c + 1);
    }
  }
  layout->addLayout(grid);
  notes_ = new QLabel(turn_);
  notes_->setWordWrap(true);
  notes_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  notes_->setObjectName("answer_notes");
  layout->addWidget(notes_);
  last_slide_row_ = new QWidget(turn_);
  auto* last_slide = new QHBoxLayout(last_slide_row_);
  last_slide->setContentsMargins(0, 0, 0, 0);
  last_slide_name_ = new QLabel(last_slide_row_);
  last_slide_yield_ = new QLineEdit(last_slide_row_);
  last_slide_md_ = new QLineEdit(last_slide_row_);
  last_slide_yield_->setObjectName("last_slide_yield");
  last_slide_md_->setObjectName("last_slide_md");
  last_slide->addWidget(last_slide_name_);
  for (QLineEdit* box : {last_slide_yield_, last_slide_md_}) {
    box->setReadOnly(true);
    last_slide->addWidget(box);
  }
  layout->addWidget(last_slide_row_);
  // Hidden here; Show makes it visible only when the results hold a last slide.
  last_slide_row_->hide();
  commands_ = new QLineEdit(turn_);
  commands_->setReadOnly(true);
  commands_->setObjectName("answer_commands");
  layout->addWidget(commands_);
  sections_->addWidget(turn_);
  sections_->addStretch();
  // Called last because it ends in Show, which touches every widget made above.
  Retranslate();
}

// count() - 1 is the stretch's index, so each new section lands just above it: with only the turn
// group and the stretch, count() is 2 and the first section goes in at 1.
void AnswersPane::AddSection(QWidget* section) { sections_->insertWidget(sections_->count() - 1, section); }

void AnswersPane::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void AnswersPane::Retranslate() {
  turn_->setTitle(tr("Turn to the target direction"));
  const std::array<QString, kRows> rows{tr("90° toolface turn"), tr("Hold-inclination turn"),
                                        tr("Full-power turn"), tr("Steer (one arc)")};
  const std::array<QString, kColumns> columns{tr("Y"),  tr("W"),   tr("TF"), tr("TF side"), tr("TF2"),
                                              tr("A2"), tr("MTF"), tr("L"),  tr("Status")};
  for (std::size_t c = 0; c < kColumns; ++c) column_names_[c]->setText(columns[c]);
  for (std::size_t r = 0; r < kRows; ++r) {
    row_names_[r]->setText(rows[r]);
    for (std::size_t c = 0; c < kColumns; ++c) boxes_[r][c]->setAccessibleName(rows[r] + ": " + columns[c]);
  }
  notes_->setAccessibleName(tr("Notes on the answers"));
  last_slide_name_->setText(tr("Motor yield from the survey's last slide, in the course to MD:"));
  last_slide_yield_->setAccessibleName(tr("Survey's last slide: motor yield"));
  last_slide_md_->setAccessibleName(tr("Survey's last slide: course to MD"));
  commands_->setAccessibleName(tr("The same answers from azturn-cli"));
  // Passing shown_ itself makes Show skip its copy, so bad_row_ and bad_message_ from the last
  // real sheet are kept and the empty sheet given here is never read.
  Show(shown_, {});
}

void AnswersPane::Show(const job::JobResults& results, const job::SurveySheet& sheet) {
  // Only new results replace the stored copy and the sheet's bad line; the bad line's message is
  // copied as text so it outlives the sheet.
  if (&results != &shown_) {
    shown_ = results;
    bad_row_ = sheet.BadRow();
    bad_message_ = bad_row_ ? sheet.Outcome(*bad_row_).message : std::string();
  }
  last_slide_row_->setVisible(results.last_slide.has_value());
  last_slide_yield_->setText(results.last_slide ? Q(results.last_slide->yield_text) : QString());
  last_slide_md_->setText(results.last_slide ? Q(results.last_slide->end_md_text) : QString());
  QStringList notes;
  for (const std::string& problem : results.read.problems) notes << Q(problem);
  if (!results.bit_problem.empty()) notes << Q(results.bit_problem);
  if (bad_row_) notes << tr("The answers wait for line %1: %2").arg(*bad_row_ + 1).arg(Q(bad_message_));
  for (auto& row : boxes_)
    for (QLineEdit* box : row) box->clear();
  // Only steer can grey the MTF box, so it is made active again first; without this it would stay
  // greyed after steer drops out of the results.
  boxes_[3][kMtf]->setEnabled(true);
  boxes_[3][kMtf]->setToolTip(QString());
  commands_->clear();
  start_->clear();
  if (results.answers) {
    const job::Answers& a = *results.answers;
    start_->setText((a.from_bit ? tr("From the bit: Inc %1, Azi %2") : tr("From the last station: Inc %1, Azi %2"))
                        .arg(Q(a.A1), Q(a.Q1)));
    if (!a.missing.empty()) notes << tr("Type a target azimuth and a build rate for the turn.");
    // Turns "azimuth X" into the translated word followed by X, dropping the eight characters of
    // "azimuth "; any other side text is shown as given.
    const auto side = [this](const std::string& words) {
      return words.starts_with("azimuth ") ? tr("azimuth %1").arg(Q(words.substr(8))) : Q(words);
    };
    // Rows 0 to 2 take the methods in order and row 3 belongs to steer, so methods past the third
    // are not shown.
    for (std::size_t r = 0; r < a.methods.size() && r < 3; ++r) {
      const job::MethodAnswer& m = a.methods[r];
      auto& row = boxes_[r];
      row[kY]->setText(Q(m.Y));
      row[kW]->setText(Q(m.W));
      row[kTf]->setText(Q(m.TF));
      row[kTfSide]->setText(side(m.tf_side));
      row[kTf2]->setText(Q(m.TF2));
      row[kA2]->setText(Q(m.A2));
      row[kL]->setText(Q(m.L));
      row[kStatus]->setText(Q(m.status));
      if (!m.message.empty()) notes << row_names_[r]->text() + ": " + Q(m.message);
    }
    if (a.steer) {
      auto& row = boxes_[3];
      row[kY]->setText(Q(a.steer->Y));
      row[kTf]->setText(Q(a.steer->TF));
      row[kTfSide]->setText(side(a.steer->tf_side));
      row[kTf2]->setText(Q(a.steer->TF2));
      // MTF is always there (as in azturn-cli's JSON); at or above the threshold
      // nobody steers by it, and its box is greyed as azturn-cli's text leaves it out.
      row[kMtf]->setText(Q(a.steer->MTF));
      row[kMtf]->setEnabled(a.steer->mtf_shown);
      row[kMtf]->setToolTip(a.steer->mtf_shown ? QString() : tr("At or above the MTF threshold: steer by TF"));
      row[kL]->setText(Q(a.steer->L));
      row[kStatus]->setText(Q(a.steer->status));
      if (!a.steer->message.empty()) notes << row_names_[3]->text() + ": " + Q(a.steer->message);
    }
    QString commands = Q(a.all_command);
    if (!a.steer_command.empty()) commands += "  ;  " + Q(a.steer_command);
    commands_->setText(commands);
  } else if (!bad_row_ && notes.isEmpty()) {
    // The hint to type a survey appears only when there are no answers, no bad line and no other
    // note.
    notes << tr("Type or paste a survey: the turn starts from its last station.");
  }
  notes_->setText(notes.join('\n'));
  // A label's name hides its text from a screen reader: the notes go in its description too.
  notes_->setAccessibleDescription(notes_->text());
}

}  // namespace azturn::planner
