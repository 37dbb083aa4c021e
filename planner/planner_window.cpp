/*
 * Main window of the planner, with the survey table over the settings on the left and the answers
 * panes over the picture on the right. SurveyTableModel holds the sheet, settings, results and
 * undo stack, and its JobChanged signal runs JobChanged, which pushes the model's state into each
 * pane and rebuilds the picture. Files come in through OpenFile, which reads a job or a survey
 * depending on a leading '{', and go out through SaveTo and the exports. MaySetAside is asked
 * before any action that would drop unsaved edits. Edit actions turn the table's selection into
 * model calls, and a change made of several parts is grouped into one undo step.
 */
#include "planner/planner_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTranslator>
#include <QUndoStack>
#include <QVBoxLayout>

#include <set>
#include <stdexcept>

#include "job/job_file.h"
#include "job/job_picture.h"
#include "job/pasted_cells.h"
#include "job/table_csv.h"
#include "planner/answers_pane.h"
#include "planner/driller_pane.h"
#include "planner/picture_view.h"
#include "planner/plan_pane.h"
#include "planner/settings_pane.h"
#include "planner/survey_table_model.h"
#include "plot/svg_picture.h"
#include "survey/survey_error.h"
#include "survey/survey_reader.h"

namespace azturn::planner {
namespace {

// The number of paths Remember keeps in the recent list.
constexpr int kRecentFiles = 8;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The bytes of a file, or the reason they cannot be read.
std::optional<QByteArray> FileBytes(const QString& path, QString& why) {
  // Reads the whole file into memory; on failure it puts the file's error string into why and
  // returns no bytes.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = file.errorString();
    return std::nullopt;
  }
  return file.readAll();
}

// Leading whitespace is dropped, so "  {" counts as a job while "MD,Inc" goes to the survey
// reader, and so does an empty file.
bool LooksLikeJob(const QByteArray& bytes) { return bytes.trimmed().startsWith('{'); }

// A survey file as the survey reader reads it: its stations, each number written
// back in its shortest exact text, so the table computes what azturn-cli
// computes, and the north its azimuth header names.
struct SurveyFile {
  std::vector<job::SheetRow> rows;
  std::optional<job::NorthReference> north;
  bool slide_columns = false;  // the file has a Slide or a TFset column
};

// The whole buffer is fed at once. Finish gives the stations, and the header facts are read after
// it. An absent slide or TFset value becomes an empty cell.
SurveyFile ReadSurveyFile(const QByteArray& bytes) {
  survey::SurveyReader reader;
  reader.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const auto stations = reader.Finish();
  SurveyFile file;
  file.rows.reserve(stations.size());
  const auto text = [](const std::optional<double>& value) {
    return value ? survey::MessageNumber(*value) : std::string();
  };
  for (const auto& s : stations)
    file.rows.push_back({survey::MessageNumber(s.md), survey::MessageNumber(s.inc), survey::MessageNumber(s.azi),
                         text(s.slide), text(s.tf_set)});
  // The north is set only when the header named one, so the caller can tell "not named" apart from
  // a named north.
  if (const auto& north = reader.Facts().north) file.north = job::NorthNamed(*north);
  // Either column alone is enough to show both slide columns.
  file.slide_columns = reader.Facts().slide_column || reader.Facts().tf_set_column;
  return file;
}

// Says on the status line that a survey's header set the north reference.
void TellNorthTaken(QStatusBar& status, job::NorthReference north) {
  // Covers the three north references; the message stays on the status line until another replaces
  // it.
  QString text;
  switch (north) {
    case job::NorthReference::True:
      text = PlannerWindow::tr(
          "The survey's azimuths are from true north: the north reference is now true north.");
      break;
    case job::NorthReference::Grid:
      text = PlannerWindow::tr(
          "The survey's azimuths are from grid north: the north reference is now grid north.");
      break;
    case job::NorthReference::Magnetic:
      text = PlannerWindow::tr(
          "The survey's azimuths are from magnetic north: the north reference is now magnetic north.");
      break;
  }
  status.showMessage(text);
}

// The translators now installed are kept so that the next InstallLanguage can remove and delete
// them before installing others.
QTranslator* installed_translator = nullptr;
QTranslator* installed_qt_translator = nullptr;  // Qt's own dialogs, when Debian's translations are there

}  // namespace

// Menus and actions are created with empty texts in BuildMenus; their pointers are kept here so
// Retranslate can set the texts in the current language.
struct PlannerWindow::Actions {
  QMenu *file, *edit, *exports, *view, *language;
  QAction *new_job, *open, *save, *save_as, *quit;
  QAction *undo, *redo, *copy, *paste, *insert, *remove;
  QAction *csv, *svg, *png, *pdf;
  QAction *english, *chinese;
  QAction* slide_columns;
};

// Searched in this order: a folder beside the executable, then the share folder one level above
// it.
QStringList TranslationFolders() {
  const QString here = QCoreApplication::applicationDirPath();
  return {here + "/translations", here + "/../share/azturn-planner/translations"};
}

// An empty language means the system locale. Earlier translators are removed first, so choosing
// English leaves none installed. Any name starting with "zh" loads the zh_CN files. The result is
// "zh_CN" only when the planner's own translation loaded, and "en" otherwise, even if Qt's base
// translation did load.
QString InstallLanguage(const QString& language, const QStringList& folders) {
  const QString chosen = language.isEmpty() ? QLocale::system().name() : language;
  for (QTranslator** t : {&installed_translator, &installed_qt_translator}) {
    if (!*t) continue;
    QCoreApplication::removeTranslator(*t);
    delete *t;
    *t = nullptr;
  }
  if (chosen.startsWith("zh")) {
    auto* qt = new QTranslator;
    if (qt->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(qt);
      installed_qt_translator = qt;
    } else {
      delete qt;
    }
    auto* translator = new QTranslator;
    for (const QString& dir : folders) {
      if (translator->load("azturn-planner_zh_CN", dir)) {
        QCoreApplication::installTranslator(translator);
        installed_translator = translator;
        return "zh_CN";
      }
    }
    delete translator;
  }
  return "en";
}

PlannerWindow::PlannerWindow(QWidget* parent)
    : QMainWindow(parent), model_(new SurveyTableModel(this)), actions_(new Actions) {
  setObjectName("PlannerWindow");
  setAcceptDrops(true);
  table_ = new QTableView(this);
  table_->setModel(model_);
  table_->setObjectName("survey_table");
  table_->verticalHeader()->setDefaultSectionSize(22);
  table_->horizontalHeader()->setDefaultSectionSize(72);
  table_->setColumnWidth(SurveyTableModel::kState, 260);
  settings_ = new SettingsPane(this);
  answers_ = new AnswersPane(this);
  // The driller and plan panes are children of the answers pane and are added to it as sections.
  driller_ = new DrillerPane(answers_);
  answers_->AddSection(driller_);
  plan_pane_ = new PlanPane(answers_);
  answers_->AddSection(plan_pane_);
  picture_ = new PictureView(this);
  picture_->setObjectName("picture");

  auto* settings_scroll = new QScrollArea(this);
  settings_scroll->setWidget(settings_);
  settings_scroll->setWidgetResizable(true);
  auto* left = new QSplitter(Qt::Vertical, this);
  left->addWidget(table_);
  left->addWidget(settings_scroll);
  // The table gets three parts of the left column's stretch, and the picture gets two on the
  // right.
  left->setStretchFactor(0, 3);
  auto* answers_scroll = new QScrollArea(this);
  answers_scroll->setWidget(answers_);
  answers_scroll->setWidgetResizable(true);
  auto* right = new QSplitter(Qt::Vertical, this);
  right->addWidget(answers_scroll);
  right->addWidget(picture_);
  right->setStretchFactor(1, 2);
  auto* both = new QSplitter(Qt::Horizontal, this);
  both->addWidget(left);
  both->addWidget(right);
  setCentralWidget(both);

  // All connections are made before the first Reset below, so any signal it sends reaches the
  // panes and the title.
  connect(model_, &SurveyTableModel::JobChanged, this, &PlannerWindow::JobChanged);
  connect(settings_, &SettingsPane::Edited, model_, &SurveyTableModel::SetSettings);
  connect(&model_->UndoStack(), &QUndoStack::cleanChanged, this, &PlannerWindow::UpdateTitle);
  connect(model_, &SurveyTableModel::SlideColumnsChanged, this, &PlannerWindow::ShowSlideColumns);
  BuildMenus();
  Retranslate();
  // The starting job is one row of "0", "0", "0" with default settings, the same row PasteText
  // treats as untouched.
  model_->Reset({{"0", "0", "0"}}, {});
  resize(1280, 820);
}

void PlannerWindow::BuildMenus() {
  Actions& a = *actions_;
  a.file = menuBar()->addMenu(QString());
  a.new_job = a.file->addAction(QString(), QKeySequence::New, this, &PlannerWindow::NewJob);
  a.open = a.file->addAction(QString(), QKeySequence::Open, this, &PlannerWindow::Open);
  recent_ = a.file->addMenu(QString());
  a.save = a.file->addAction(QString(), QKeySequence::Save, this, &PlannerWindow::Save);
  a.save_as = a.file->addAction(QString(), QKeySequence::SaveAs, this, &PlannerWindow::SaveAs);
  a.exports = a.file->addMenu(QString());
  a.csv = a.exports->addAction(QString(), this, &PlannerWindow::ExportTable);
  a.svg = a.exports->addAction(QString(), this, [this] { ExportPicture("svg"); });
  a.png = a.exports->addAction(QString(), this, [this] { ExportPicture("png"); });
  a.pdf = a.exports->addAction(QString(), this, [this] { ExportPicture("pdf"); });
  a.file->addSeparator();
  a.quit = a.file->addAction(QString(), QKeySequence::Quit, this, &QWidget::close);

  a.edit = menuBar()->addMenu(QString());
  // Plain actions rather than the stack's own, whose texts Qt's translation would give.
  QUndoStack& stack = model_->UndoStack();
  // Undo and redo call the stack directly and follow its can-undo and can-redo signals. These
  // signals fire only on a change, so both actions start disabled.
  a.undo = a.edit->addAction(QString(), QKeySequence::Undo, &stack, &QUndoStack::undo);
  a.redo = a.edit->addAction(QString(), QKeySequence::Redo, &stack, &QUndoStack::redo);
  connect(&stack, &QUndoStack::canUndoChanged, a.undo, &QAction::setEnabled);
  connect(&stack, &QUndoStack::canRedoChanged, a.redo, &QAction::setEnabled);
  a.undo->setEnabled(false);
  a.redo->setEnabled(false);
  a.edit->addSeparator();
  a.copy = a.edit->addAction(QString(), QKeySequence::Copy, this, &PlannerWindow::Copy);
  a.paste = a.edit->addAction(QString(), QKeySequence::Paste, this, &PlannerWindow::Paste);
  a.insert = a.edit->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_I), this, &PlannerWindow::InsertRow);
  a.remove = a.edit->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Delete), this, &PlannerWindow::DeleteRows);
  // Copy and paste belong to the table: a box of the settings keeps its own.
  for (QAction* action : {a.copy, a.paste, a.insert, a.remove}) {
    // With this context the shortcuts work only while the table or a child of it has focus, and
    // adding the actions to the table gives them that scope.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    table_->addAction(action);
  }

  a.view = menuBar()->addMenu(QString());
  a.slide_columns = a.view->addAction(QString());
  a.slide_columns->setCheckable(true);
  a.slide_columns->setObjectName("slide_columns");
  // The checked state goes to the model. The menu's check mark is set back only through
  // SlideColumnsChanged and ShowSlideColumns.
  connect(a.slide_columns, &QAction::triggered, model_, &SurveyTableModel::SetSlideColumns);

  a.language = menuBar()->addMenu(QString());
  // Each language's name is written in that language and is not passed through tr.
  a.english = a.language->addAction(QStringLiteral("English"), this, [this] { SetLanguage("en"); });
  a.chinese = a.language->addAction(QStringLiteral("中文（简体）"), this, [this] { SetLanguage("zh_CN"); });
  // Runs after recent_ exists, filling it from the stored list.
  FillRecent();
}

void PlannerWindow::Retranslate() {
  Actions& a = *actions_;
  a.file->setTitle(tr("&File"));
  a.new_job->setText(tr("&New job"));
  a.open->setText(tr("&Open…"));
  recent_->setTitle(tr("Open &recent"));
  a.save->setText(tr("&Save"));
  a.save_as->setText(tr("Save &as…"));
  a.exports->setTitle(tr("&Export"));
  a.csv->setText(tr("Table as CSV…"));
  a.svg->setText(tr("Picture as SVG…"));
  a.png->setText(tr("Picture as PNG…"));
  a.pdf->setText(tr("Picture as PDF…"));
  a.quit->setText(tr("&Quit"));
  a.edit->setTitle(tr("&Edit"));
  a.undo->setText(tr("&Undo"));
  a.redo->setText(tr("&Redo"));
  a.copy->setText(tr("&Copy"));
  a.paste->setText(tr("&Paste"));
  a.insert->setText(tr("&Insert row"));
  a.remove->setText(tr("&Delete rows"));
  a.view->setTitle(tr("&View"));
  a.slide_columns->setText(tr("&Slide and TFset columns"));
  a.slide_columns->setToolTip(tr("The length slid in each course and the toolface set for it, with the course's yield, TFeff and TFerror"));
  a.language->setTitle(tr("&Language"));
  table_->setAccessibleName(tr("Survey table"));
  UpdateTitle();
}

void PlannerWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    // The model's header labels come from its headerData, and this signal makes the view read them
    // again in the new language. JobChanged rebuilds the panes and the picture's pointer texts.
    emit model_->headerDataChanged(Qt::Horizontal, 0, SurveyTableModel::kColumnCount - 1);
    JobChanged();
  }
  QMainWindow::changeEvent(event);
}

void PlannerWindow::UpdateTitle() {
  // "[*]" is where Qt shows the modified mark whenever setWindowModified is true.
  const QString name = job_path_.isEmpty() ? tr("Untitled job") : QFileInfo(job_path_).fileName();
  setWindowTitle(tr("%1[*] - azturn planner").arg(name));
  setWindowModified(!model_->UndoStack().isClean());
}

void PlannerWindow::JobChanged() {
  settings_->Show(model_->Settings());
  answers_->Show(model_->Results(), model_->Sheet());
  driller_->Show(model_->Results());
  plan_pane_->Show(model_->Results());
  // The picture's station i is the i-th row that is a station.
  std::vector<std::size_t> station_rows;
  for (std::size_t r = 0; r < model_->Sheet().RowCount(); ++r)
    if (model_->Sheet().Outcome(r).state == job::RowOutcome::State::Station) station_rows.push_back(r);
  picture_->SetPicture(job::JobPicture(model_->Sheet(), model_->Results(), model_->Settings()),
                       [this, station_rows](std::size_t station) {
                         // at throws if the picture asks for a station beyond the list.
                         const std::size_t row = station_rows.at(station);
                         const auto cells = model_->StationTexts(row);
                         if (!cells) return QString();
                         // A missing cell shows "-"; cells 0 to 6 fill MD, Inc, Azi, TVD, N, E and
                         // VS in the format's order.
                         const auto text = [&](std::size_t c) { return Q(std::string((*cells)[c].value_or("-"))); };
                         return tr("Line %1\nMD %2  Inc %3  Azi %4\nTVD %5  N %6  E %7  VS %8")
                             .arg(row + 1)
                             .arg(text(0), text(1), text(2), text(3), text(4), text(5), text(6));
                       });
}

void PlannerWindow::ShowProblem(const QString& text) {
  // If show_problem_ is set it takes the message instead of a warning box.
  if (show_problem_)
    show_problem_(text);
  else
    QMessageBox::warning(this, tr("azturn planner"), text);
}

// On a read or parse failure the model and job_path_ are left as they were and false is returned.
// A job keeps its path so Save writes back to it; a survey clears the path, so Save asks for a new
// one.
bool PlannerWindow::OpenFile(const QString& path) {
  QString why;
  const auto bytes = FileBytes(path, why);
  if (!bytes) {
    ShowProblem(tr("Cannot open %1: %2").arg(path, why));
    return false;
  }
  try {
    if (LooksLikeJob(*bytes)) {
      const job::JobFile file = job::ReadJobFile(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())),
                                                 QFileInfo(path).absoluteFilePath().toStdString());
      model_->Reset(file.rows, file.settings, file.slide_columns);
      job_path_ = path;
    } else {
      // The survey's azimuth header names its north: the job's north follows it.
      const SurveyFile survey = ReadSurveyFile(*bytes);
      job::JobSettings settings = model_->Settings();
      // Compared before settings.north is overwritten, so the status line speaks only when the
      // north really changes.
      const bool north_changed = survey.north && *survey.north != settings.north;
      if (survey.north) settings.north = *survey.north;
      model_->Reset(survey.rows, settings, survey.slide_columns);
      job_path_.clear();
      if (north_changed) TellNorthTaken(*statusBar(), *survey.north);
    }
  } catch (const job::JobFileError& e) {
    ShowProblem(tr("Cannot open %1: %2").arg(path, Q(e.what())));
    return false;
  } catch (const survey::SurveyError& e) {
    ShowProblem(tr("Cannot open %1: %2").arg(path, Q(e.what())));
    return false;
  }
  Remember(path);
  UpdateTitle();
  return true;
}

bool PlannerWindow::SaveTo(const QString& path) {
  job::JobFile file{model_->Settings(), model_->Sheet().Rows(), model_->Sheet().SlideColumns()};
  const std::string text = job::WriteJobFile(file, QFileInfo(path).absoluteFilePath().toStdString());
  QSaveFile out(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file whole.
  if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
      !out.commit()) {
    ShowProblem(tr("Cannot save %1: %2").arg(path, out.errorString()));
    return false;
  }
  job_path_ = path;
  // Marking the stack clean clears the title's modified mark and stops MaySetAside from asking.
  model_->UndoStack().setClean();
  Remember(path);
  UpdateTitle();
  return true;
}

bool PlannerWindow::Save() { return job_path_.isEmpty() ? SaveAs() : SaveTo(job_path_); }

bool PlannerWindow::SaveAs() {
  const QString path =
      QFileDialog::getSaveFileName(this, tr("Save the job"), job_path_, tr("Planner jobs (*.azjob);;All files (*)"));
  // A cancelled dialog gives an empty path, and SaveAs then returns false without writing.
  return !path.isEmpty() && SaveTo(path);
}

void PlannerWindow::Open() {
  // Asked before the dialog opens, so cancelling it means no dialog at all.
  if (!MaySetAside()) return;
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Open a job or a survey"), QString(),
      tr("Jobs and surveys (*.azjob *.csv *.txt);;All files (*)"));
  if (!path.isEmpty()) OpenFile(path);
}

void PlannerWindow::NewJob() {
  if (!MaySetAside()) return;
  model_->Reset({{"0", "0", "0"}}, {});
  job_path_.clear();
  UpdateTitle();
}

bool PlannerWindow::MaySetAside() {
  // Returns true when there is nothing to lose, when the user saves and the save succeeds, or when
  // the user chooses Discard. Cancel and closing the box give false.
  if (model_->UndoStack().isClean()) return true;
  QMessageBox box(QMessageBox::Question, tr("azturn planner"), tr("The job has changes that are not saved."),
                  QMessageBox::NoButton, this);
  QPushButton* save = box.addButton(tr("Save"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
  box.addButton(tr("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.exec();
  if (box.clickedButton() == save) return Save();
  return box.clickedButton() == discard;
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
  if (MaySetAside())
    event->accept();
  else
    event->ignore();
}

void PlannerWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Any drag carrying URLs is accepted here; dropEvent then opens only the first one, and only if
  // it is a local file.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PlannerWindow::dropEvent(QDropEvent* event) {
  const auto urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  if (MaySetAside()) OpenFile(urls.front().toLocalFile());
}

void PlannerWindow::Copy() {
  const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  // The copy covers the selection's bounding rectangle: cells (1,0) and (3,2) copy rows 1 to 3 and
  // columns 0 to 2. Hidden columns are skipped, cells are tab-separated and each row ends in a
  // newline.
  int top = selected.front().row(), bottom = top, leftmost = selected.front().column(), rightmost = leftmost;
  for (const QModelIndex& i : selected) {
    top = std::min(top, i.row());
    bottom = std::max(bottom, i.row());
    leftmost = std::min(leftmost, i.column());
    rightmost = std::max(rightmost, i.column());
  }
  QString text;
  for (int r = top; r <= bottom; ++r) {
    QStringList cells;
    for (int c = leftmost; c <= rightmost; ++c)
      if (!table_->isColumnHidden(c)) cells << model_->index(r, c).data().toString();
    text += cells.join('\t') + '\n';
  }
  QApplication::clipboard()->setText(text);
}

void PlannerWindow::Paste() { PasteText(QApplication::clipboard()->text()); }

void PlannerWindow::PasteText(const QString& text) {
  // A decimal point longer than one character falls back to '.', and toLatin1 gives 0 for a
  // character outside Latin-1, which the call below also turns into '.'.
  const QString decimal = QLocale().decimalPoint();
  const char separator = decimal.size() == 1 ? decimal.front().toLatin1() : '.';
  job::PastedCells pasted =
      job::ReadPastedCells(text.toStdString(), separator ? separator : '.', model_->Sheet().SlideColumns());
  if (!pasted.note.empty()) statusBar()->showMessage(Q(pasted.note), 8000);
  const QModelIndex current = table_->currentIndex();
  // With no current cell, the rows go in at the top.
  std::size_t at = current.isValid() ? static_cast<std::size_t>(current.row()) : 0;
  // A survey with a header replaces the sheet from the top; bare cells go where the cursor is.
  if (pasted.had_header) at = 0;
  // One tie-on row with nothing typed yet: the pasted survey takes its place.
  const auto& rows = model_->Sheet().Rows();
  // A sheet holding only the untouched starting row is pasted over from row 0.
  if (rows.size() == 1 && rows[0] == job::SheetRow{"0", "0", "0"}) at = 0;
  // A header that names the azimuths' north sets the job's: one step of the undo with the rows.
  // A header naming Slide or TFset shows those columns: the same step.
  const std::optional<job::NorthReference> named = pasted.north ? job::NorthNamed(*pasted.north) : std::nullopt;
  // A north change or newly shown slide columns count only if there are rows to paste.
  const bool new_north = named && *named != model_->Settings().north && !pasted.rows.empty();
  const job::NorthReference north = named.value_or(model_->Settings().north);
  const bool show_slide = pasted.slide_columns && !model_->Sheet().SlideColumns() && !pasted.rows.empty();
  // With neither change, the paste is the model's own single undo step.
  if (!new_north && !show_slide) {
    model_->PasteRows(at, std::move(pasted.rows));
    return;
  }
  // The macro makes the slide columns, the rows and the north one undo step; the columns are shown
  // before the rows arrive.
  model_->UndoStack().beginMacro(tr("Paste"));
  if (show_slide) model_->SetSlideColumns(true);
  model_->PasteRows(at, std::move(pasted.rows));
  if (new_north) {
    job::JobSettings settings = model_->Settings();
    settings.north = north;
    model_->SetSettings(settings);
  }
  model_->UndoStack().endMacro();
  // Told after the macro ends, so the message follows the completed step.
  if (new_north) TellNorthTaken(*statusBar(), north);
}

void PlannerWindow::ShowSlideColumns(bool shown) {
  // Also sets the menu's check mark, so it matches when the model changes the columns itself, as
  // after a paste or an open.
  for (const int column : SurveyTableModel::kSlideColumnsShown) table_->setColumnHidden(column, !shown);
  actions_->slide_columns->setChecked(shown);
}

void PlannerWindow::InsertRow() {
  const QModelIndex current = table_->currentIndex();
  // Inserts an empty row above the current one, or appends it at the end when there is no current
  // cell.
  const std::size_t at = current.isValid() ? static_cast<std::size_t>(current.row()) : model_->Sheet().RowCount();
  model_->InsertRowsAt(at, {job::SheetRow{}}, tr("Insert row"));
}

void PlannerWindow::DeleteRows() {
  // selectedIndexes gives one index per cell; the set removes the duplicate rows and sorts them.
  std::set<int> chosen;
  for (const QModelIndex& i : table_->selectionModel()->selectedIndexes()) chosen.insert(i.row());
  if (chosen.empty()) return;
  // A contiguous block at a time, from the bottom, each one step of the undo.
  model_->UndoStack().beginMacro(tr("Delete rows"));
  // Runs of consecutive rows are removed from the highest run down, so lower row numbers stay
  // valid. For rows {1,2,5}, row 5 goes first, then first=1 and last=2 remove two rows.
  auto it = chosen.rbegin();
  while (it != chosen.rend()) {
    int last = *it, first = *it;
    while (++it != chosen.rend() && *it == first - 1) first = *it;
    model_->RemoveRowsAt(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
  }
  model_->UndoStack().endMacro();
}

void PlannerWindow::ExportTable() {
  const QString path = QFileDialog::getSaveFileName(this, tr("Export the table"), QString(), tr("CSV (*.csv)"));
  if (path.isEmpty()) return;
  // The table's CSV is built from the sheet, the results and the bit setting.
  const std::string text = job::TableCsv(model_->Sheet(), model_->Results(), model_->Settings().bit);
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
      !out.commit())
    ShowProblem(tr("Cannot save %1: %2").arg(path, out.errorString()));
}

void PlannerWindow::ExportPicture(const QString& kind) {
  const QString path = QFileDialog::getSaveFileName(this, tr("Export the picture"), QString(),
                                                    QStringLiteral("%1 (*.%2)").arg(kind.toUpper(), kind));
  if (!path.isEmpty()) WritePicture(path, kind);
}

bool PlannerWindow::WritePicture(const QString& path, const QString& kind) {
  if (kind == "svg") {
    std::string svg;
    try {
      // The picture on screen, with each station's depth beside it as azturn-cli's SVG has it.
      svg = plot::SvgPicture(
          job::JobPicture(model_->Sheet(), model_->Results(), model_->Settings(), job::DepthLabels::Shown));
    } catch (const std::invalid_argument& e) {
      ShowProblem(tr("The picture cannot be drawn: %1").arg(Q(e.what())));
      return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(svg.data(), static_cast<qint64>(svg.size())) < 0 ||
        !out.commit()) {
      ShowProblem(tr("Cannot save %1: %2").arg(path, out.errorString()));
      return false;
    }
    return true;
  }
  const QSize size = picture_->LayoutSize();
  if (kind == "png") {
    // The image is twice the layout's size, and the painter is scaled by 2 to match, so an 800x600
    // layout gives a 1600x1200 PNG on white.
    QImage image(size * 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    picture_->Render(painter);
    painter.end();
    if (!image.save(path, "PNG")) {
      ShowProblem(tr("Cannot save %1").arg(path));
      return false;
    }
    return true;
  }
  // Any kind other than svg or png is written as a landscape A4 PDF.
  QPdfWriter pdf(path);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageOrientation(QPageLayout::Landscape);
  pdf.setTitle(tr("Survey"));
  QPainter painter;
  if (!painter.begin(&pdf)) {
    ShowProblem(tr("Cannot save %1").arg(path));
    return false;
  }
  // The smaller of the two ratios fits the whole picture on the page and keeps its shape: a layout
  // 1000 wide on a page 3500 wide gives 3.5, unless the height's ratio is smaller.
  const double scale = std::min(pdf.width() / double(size.width()), pdf.height() / double(size.height()));
  painter.scale(scale, scale);
  picture_->Render(painter);
  painter.end();
  return true;
}

void PlannerWindow::Remember(const QString& path) {
  QSettings settings;
  // The list is kept most recent first with no duplicate path and cut to kRecentFiles.
  QStringList recent = settings.value("recent").toStringList();
  const QString full = QFileInfo(path).absoluteFilePath();
  recent.removeAll(full);
  recent.prepend(full);
  while (recent.size() > kRecentFiles) recent.removeLast();
  settings.setValue("recent", recent);
  FillRecent();
}

void PlannerWindow::FillRecent() {
  recent_->clear();
  const QStringList recent = QSettings().value("recent").toStringList();
  // Each action keeps its own path and asks MaySetAside before opening it; the menu is disabled
  // when the list is empty.
  for (const QString& path : recent)
    recent_->addAction(path, this, [this, path] {
      if (MaySetAside()) OpenFile(path);
    });
  recent_->setEnabled(!recent.isEmpty());
}

void PlannerWindow::SetLanguage(const QString& language) {
  // The choice is stored first, and the language InstallLanguage reports is not used here.
  QSettings().setValue("language", language);
  InstallLanguage(language);  // Qt sends LanguageChange to every widget
}

}  // namespace azturn::planner
