#pragma once
// The survey table: the sheet's cells (MD, Inc, Azi, and Slide and TFset when
// the sheet has them), editable, and each station's results beside them,
// read-only, as azturn-cli survey shows them (with Slide and TFset, the
// course's Yield, TFeff and TFerror too).
// Every change goes through the undo stack. A bad cell is marked and carries
// its message; the rows after it wait.

#include <QAbstractTableModel>
#include <QUndoStack>

#include <array>
#include <optional>
#include <vector>

#include "job/job_results.h"
#include "job/job_settings.h"
#include "job/survey_sheet.h"
#include "rows/station_row.h"

namespace azturn::planner {

class SurveyTableModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // The table's columns: the five typed, the results, the toolface's side, the
  // course's yield and the row's state. The view hides the Slide ones
  // (SlideColumnsOf) while the sheet has no Slide and TFset columns.
  enum Column {
    kMd, kInc, kAzi, kSlide, kTfSet, kTvd, kN, kE, kVs, kDogleg, kDls, kBuild, kTurn, kTf, kTfSide, kTf2,
    kYield, kTfEff, kTfError, kState, kColumnCount
  };
  static constexpr std::array<Column, 5> kSlideColumnsShown{kSlide, kTfSet, kYield, kTfEff, kTfError};

  explicit SurveyTableModel(QObject* parent = nullptr);

  QUndoStack& UndoStack() { return undo_; }
  const job::SurveySheet& Sheet() const { return sheet_; }
  const job::JobSettings& Settings() const { return settings_; }
  const job::JobResults& Results() const { return results_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Undoable edits.
  void InsertRowsAt(std::size_t at, std::vector<job::SheetRow> rows, const QString& what);
  void RemoveRowsAt(std::size_t at, std::size_t count);
  // Pasted rows: written over the rows from `at` on, the rows missing added.
  void PasteRows(std::size_t at, std::vector<job::SheetRow> rows);
  void SetSettings(const job::JobSettings& settings);
  // Shows or hides the Slide and TFset columns (their cells are kept).
  void SetSlideColumns(bool shown);

  // Not undoable: a job opened replaces everything and starts a new history.
  void Reset(std::vector<job::SheetRow> rows, const job::JobSettings& settings, bool slide_columns = false);

  // What the undo commands call.
  void ApplyCell(std::size_t row, std::size_t column, const std::string& text);
  void ApplyInsert(std::size_t at, const std::vector<job::SheetRow>& rows);
  std::vector<job::SheetRow> ApplyRemove(std::size_t at, std::size_t count);
  void ApplySettings(const job::JobSettings& settings);
  void ApplySlideColumns(bool shown);

  // The texts a station row shows (the CLI's), empty for a row without a station.
  std::optional<rows::StationCells> StationTexts(std::size_t row) const;
  // The toolface's side of a row's TF, "" when none.
  QString ToolfaceSide(std::size_t row) const;

signals:
  // After every change: the answers and the picture follow.
  void JobChanged();
  // The Slide and TFset columns were shown or hidden.
  void SlideColumnsChanged(bool shown);

private:
  void Recompute(std::size_t first_changed_row);
  QString StateText(std::size_t row) const;

  job::SurveySheet sheet_;
  job::JobSettings settings_;
  job::JobResults results_;
  job::LoadedPlan plan_;  // the settings' plan file as last read
  QUndoStack undo_;
  mutable rows::StationRow row_texts_;  // the last row filled, kept for its columns
  mutable std::optional<std::size_t> filled_row_;
};

}  // namespace azturn::planner
