#pragma once
// The planner's main window: the survey table and the job's settings on the
// left, the answers and the picture on the right; the menus for files, edits,
// exports and the language. Every edit of the table and the settings can be
// undone; closing with unsaved changes asks first.

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QTableView;
class QTranslator;

namespace azturn::planner {

class AnswersPane;
class DrillerPane;
class PictureView;
class PlanPane;
class SettingsPane;
class SurveyTableModel;

class PlannerWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit PlannerWindow(QWidget* parent = nullptr);

  // Opens a job file or a survey file (what azturn-cli survey reads); false,
  // with the reason shown, when it cannot be read. Nothing is lost: a file
  // that cannot be read leaves the job as it was. A survey whose azimuth header
  // names its north sets the job's north (said on the status line when it
  // changes it); opening starts a new history of the undo, as it always has.
  bool OpenFile(const QString& path);
  bool SaveTo(const QString& path);
  // Writes the picture to `path` as `kind` ("svg", "png" or "pdf"); false, with
  // the reason shown, when it cannot.
  bool WritePicture(const QString& path, const QString& kind);
  // Pastes text (tab-separated cells) at the current row; a header's north sets
  // the job's north in the same step of the undo.
  void PasteText(const QString& text);

  SurveyTableModel& Model() { return *model_; }
  QTableView& Table() { return *table_; }
  AnswersPane& Answers() { return *answers_; }
  DrillerPane& Driller() { return *driller_; }
  PlanPane& Plan() { return *plan_pane_; }
  SettingsPane& Settings() { return *settings_; }
  PictureView& Picture() { return *picture_; }
  const QString& JobPath() const { return job_path_; }

  // Where the message of a file that cannot be read goes: a box by default.
  void SetProblemShown(std::function<void(const QString&)> show) { show_problem_ = std::move(show); }

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void BuildMenus();
  void Retranslate();
  void JobChanged();
  void UpdateTitle();
  bool MaySetAside();  // asks to save unsaved changes; false when the user cancels
  bool Save();
  bool SaveAs();
  void Open();
  void NewJob();
  void Copy();
  void Paste();
  void InsertRow();
  void ShowSlideColumns(bool shown);
  void DeleteRows();
  void ExportTable();
  void ExportPicture(const QString& kind);
  void Remember(const QString& path);
  void FillRecent();
  void SetLanguage(const QString& language);
  void ShowProblem(const QString& text);

  SurveyTableModel* model_;
  QTableView* table_;
  SettingsPane* settings_;
  AnswersPane* answers_;
  DrillerPane* driller_;
  PlanPane* plan_pane_;
  PictureView* picture_;
  QMenu* recent_;
  QString job_path_;
  std::function<void(const QString&)> show_problem_;
  struct Actions;
  Actions* actions_;
};

// The folders a translation is looked for in: translations/ beside the
// program, then share/azturn-planner/translations beside its bin/.
QStringList TranslationFolders();

// Loads the translation of `language` ("en", "zh_CN"; empty: the system's)
// into the application from the first of `folders` that has it; returns the
// language in use ("en" when none has it).
QString InstallLanguage(const QString& language, const QStringList& folders = TranslationFolders());

}  // namespace azturn::planner
