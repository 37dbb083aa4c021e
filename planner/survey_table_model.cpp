#include "planner/survey_table_model.h"

#include <QBrush>
#include <QColor>
#include <QUndoCommand>

#include <algorithm>
#include <utility>

#include "job/answers.h"
#include "job/course_yields.h"

namespace azturn::planner {
namespace {

using job::RowOutcome;
using job::SheetRow;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The station row's column shown in each of the table's result columns (from kTvd to kTf2).
constexpr std::array<std::size_t, SurveyTableModel::kColumnCount> kStationColumnOf{
    0, 0, 0, 0, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 0, 0, 0, 0};

class SetCell : public QUndoCommand {
public:
  SetCell(SurveyTableModel& model, std::size_t row, std::size_t column, std::string text)
      : model_(model), row_(row), column_(column), after_(std::move(text)),
        before_(model.Sheet().Text(row, column)) {
    setText(SurveyTableModel::tr("Edit cell"));
  }
  void redo() override { model_.ApplyCell(row_, column_, after_); }
  void undo() override { model_.ApplyCell(row_, column_, before_); }

private:
  SurveyTableModel& model_;
  std::size_t row_, column_;
  std::string after_, before_;
};

class InsertRows : public QUndoCommand {
public:
  InsertRows(SurveyTableModel& model, std::size_t at, std::vector<SheetRow> rows, const QString& what)
      : model_(model), at_(at), rows_(std::move(rows)) {
    setText(what);
  }
  void redo() override { model_.ApplyInsert(at_, rows_); }
  void undo() override { model_.ApplyRemove(at_, rows_.size()); }

private:
  SurveyTableModel& model_;
  std::size_t at_;
  std::vector<SheetRow> rows_;
};

class RemoveRows : public QUndoCommand {
public:
  RemoveRows(SurveyTableModel& model, std::size_t at, std::size_t count) : model_(model), at_(at), count_(count) {
    setText(SurveyTableModel::tr("Delete rows"));
  }
  void redo() override { removed_ = model_.ApplyRemove(at_, count_); }
  void undo() override { model_.ApplyInsert(at_, removed_); }

private:
  SurveyTableModel& model_;
  std::size_t at_, count_;
  std::vector<SheetRow> removed_;
};

// Rows pasted over the rows from `at`: those it covers are kept for the undo.
class PasteRowsCommand : public QUndoCommand {
public:
  PasteRowsCommand(SurveyTableModel& model, std::size_t at, std::vector<SheetRow> rows)
      : model_(model), at_(at), rows_(std::move(rows)) {
    setText(SurveyTableModel::tr("Paste"));
  }
  void redo() override {
    const std::size_t have = model_.Sheet().RowCount();
    const std::size_t covered = at_ < have ? std::min(rows_.size(), have - at_) : 0;
    covered_ = model_.ApplyRemove(at_, covered);
    model_.ApplyInsert(at_, rows_);
  }
  void undo() override {
    model_.ApplyRemove(at_, rows_.size());
    model_.ApplyInsert(at_, covered_);
  }

private:
  SurveyTableModel& model_;
  std::size_t at_;
  std::vector<SheetRow> rows_, covered_;
};

class ShowSlideColumns : public QUndoCommand {
public:
  ShowSlideColumns(SurveyTableModel& model, bool shown) : model_(model), shown_(shown) {
    setText(shown ? SurveyTableModel::tr("Show the Slide and TFset columns")
                  : SurveyTableModel::tr("Hide the Slide and TFset columns"));
  }
  void redo() override { model_.ApplySlideColumns(shown_); }
  void undo() override { model_.ApplySlideColumns(!shown_); }

private:
  SurveyTableModel& model_;
  bool shown_;
};

class ChangeSettings : public QUndoCommand {
public:
  ChangeSettings(SurveyTableModel& model, job::JobSettings after)
      : model_(model), after_(std::move(after)), before_(model.Settings()) {
    setText(SurveyTableModel::tr("Change settings"));
  }
  void redo() override { model_.ApplySettings(after_); }
  void undo() override { model_.ApplySettings(before_); }
  int id() const override { return 1; }
  // Typing into one box is one step, not one per key.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const ChangeSettings*>(other);
    after_ = next->after_;
    return true;
  }

private:
  SurveyTableModel& model_;
  job::JobSettings after_, before_;
};

}  // namespace

SurveyTableModel::SurveyTableModel(QObject* parent) : QAbstractTableModel(parent) { Recompute(0); }

int SurveyTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(sheet_.RowCount());
}

int SurveyTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

std::optional<rows::StationCells> SurveyTableModel::StationTexts(std::size_t row) const {
  if (row >= sheet_.RowCount()) return std::nullopt;
  const RowOutcome& outcome = sheet_.Outcome(row);
  if (outcome.state != RowOutcome::State::Station) return std::nullopt;
  if (filled_row_ != row) {
    const auto kind = sheet_.FirstStation() == row ? rows::StationKind::TieOn : rows::StationKind::Survey;
    row_texts_.Fill(outcome.point, kind, results_.read.tie, results_.vs_azimuth, nullptr);
    filled_row_ = row;
  }
  return row_texts_.Cells();
}

QString SurveyTableModel::ToolfaceSide(std::size_t row) const {
  const auto cells = StationTexts(row);
  if (!cells || !(*cells)[11]) return {};
  // The leg starts at the station before: a vertical start makes TF an azimuth.
  std::size_t before = row;
  while (before > 0 && sheet_.Outcome(--before).state != RowOutcome::State::Station) {
  }
  const std::string tf((*(*cells)[11]));
  const std::string start_inc = rows::ShownDirection(sheet_.Outcome(before).point)[0];
  const std::string words = job::ToolfaceWords(tf, start_inc);
  if (words.starts_with("azimuth ")) return tr("azimuth %1").arg(Q(words.substr(8)));
  return Q(words);
}

QString SurveyTableModel::StateText(std::size_t row) const {
  const RowOutcome& outcome = sheet_.Outcome(row);
  switch (outcome.state) {
    case RowOutcome::State::Blank: return tr("blank, skipped");
    case RowOutcome::State::Waiting: return tr("waiting for line %1").arg(sheet_.BadRow().value_or(0) + 1);
    case RowOutcome::State::Bad: return Q(outcome.message);
    case RowOutcome::State::Station: return sheet_.FirstStation() == row ? tr("tie-on") : tr("survey");
  }
  return {};
}

QVariant SurveyTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const int column = index.column();
  if (row >= sheet_.RowCount()) return {};
  const RowOutcome& outcome = sheet_.Outcome(row);
  const bool bad_cell = outcome.state == RowOutcome::State::Bad &&
                        (outcome.bad_column ? static_cast<int>(*outcome.bad_column) == column : column < kTvd);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: {
      if (column <= kTfSet) return Q(sheet_.Text(row, static_cast<std::size_t>(column)));
      if (column == kState) return StateText(row);
      if (column == kTfSide) return ToolfaceSide(row);
      if (column >= kYield && column <= kTfError) {
        const rows::CourseYield yield = job::CourseYieldAt(sheet_, row, results_.read.per);
        rows::YieldCells cells;
        cells.Fill(yield);
        const auto& cell = cells.Cells()[static_cast<std::size_t>(column - kYield)];
        return cell ? Q(*cell) : QString();
      }
      const auto cells = StationTexts(row);
      if (!cells) return {};
      const auto& cell = (*cells)[kStationColumnOf[static_cast<std::size_t>(column)]];
      return cell ? Q(*cell) : QString();
    }
    case Qt::ToolTipRole:
      if (bad_cell || (column == kState && outcome.state == RowOutcome::State::Bad)) return Q(outcome.message);
      return {};
    case Qt::BackgroundRole:
      if (bad_cell) return QBrush(QColor(255, 205, 205));
      if (column > kTfSet) return QBrush(QColor(244, 244, 244));
      return {};
    case Qt::ForegroundRole:
      if (outcome.state == RowOutcome::State::Waiting) return QBrush(QColor(128, 128, 128));
      return {};
    case Qt::TextAlignmentRole:
      return static_cast<int>(column == kState ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant SurveyTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;  // the line the messages name
  switch (section) {
    case kMd: return tr("MD");
    case kInc: return tr("Inc");
    case kAzi: return tr("Azi");
    case kSlide: return tr("Slide");
    case kTfSet: return tr("TFset");
    case kYield: return tr("Yield");
    case kTfEff: return tr("TFeff");
    case kTfError: return tr("TFerror");
    case kTvd: return tr("TVD");
    case kN: return tr("N");
    case kE: return tr("E");
    case kVs: return tr("VS");
    case kDogleg: return tr("Dogleg");
    case kDls: return tr("DLS");
    case kBuild: return tr("Build");
    case kTurn: return tr("Turn");
    case kTf: return tr("TF");
    case kTfSide: return tr("TF side");
    case kTf2: return tr("TF2");
    case kState: return tr("Station");
    default: return {};
  }
}

Qt::ItemFlags SurveyTableModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags base = QAbstractTableModel::flags(index);
  return index.column() <= kTfSet ? base | Qt::ItemIsEditable : base;
}

bool SurveyTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() > kTfSet) return false;
  const auto row = static_cast<std::size_t>(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  std::string text = value.toString().toStdString();
  if (text == sheet_.Text(row, column)) return true;
  undo_.push(new SetCell(*this, row, column, std::move(text)));
  return true;
}

void SurveyTableModel::InsertRowsAt(std::size_t at, std::vector<SheetRow> rows, const QString& what) {
  if (rows.empty()) return;
  undo_.push(new InsertRows(*this, std::min(at, sheet_.RowCount()), std::move(rows), what));
}

void SurveyTableModel::RemoveRowsAt(std::size_t at, std::size_t count) {
  if (at >= sheet_.RowCount() || count == 0) return;
  undo_.push(new RemoveRows(*this, at, std::min(count, sheet_.RowCount() - at)));
}

void SurveyTableModel::PasteRows(std::size_t at, std::vector<SheetRow> rows) {
  if (rows.empty()) return;
  undo_.push(new PasteRowsCommand(*this, std::min(at, sheet_.RowCount()), std::move(rows)));
}

void SurveyTableModel::SetSettings(const job::JobSettings& settings) {
  if (settings == settings_) return;
  undo_.push(new ChangeSettings(*this, settings));
}

void SurveyTableModel::SetSlideColumns(bool shown) {
  if (shown != sheet_.SlideColumns()) undo_.push(new ShowSlideColumns(*this, shown));
}

void SurveyTableModel::Reset(std::vector<SheetRow> rows, const job::JobSettings& settings, bool slide_columns) {
  beginResetModel();
  sheet_.ReplaceAll(std::move(rows));
  sheet_.SetSlideColumns(slide_columns);
  settings_ = settings;
  undo_.clear();
  Recompute(0);
  endResetModel();
  emit SlideColumnsChanged(slide_columns);
  emit JobChanged();
}

void SurveyTableModel::ApplySlideColumns(bool shown) {
  sheet_.SetSlideColumns(shown);
  Recompute(0);
  emit SlideColumnsChanged(shown);
}

void SurveyTableModel::ApplyCell(std::size_t row, std::size_t column, const std::string& text) {
  sheet_.SetText(row, column, text);
  Recompute(row);
}

void SurveyTableModel::ApplyInsert(std::size_t at, const std::vector<SheetRow>& rows) {
  if (rows.empty()) return;
  beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + rows.size() - 1));
  sheet_.InsertRows(at, rows);
  endInsertRows();
  Recompute(at);
}

std::vector<SheetRow> SurveyTableModel::ApplyRemove(std::size_t at, std::size_t count) {
  if (count == 0) return {};
  beginRemoveRows({}, static_cast<int>(at), static_cast<int>(at + count - 1));
  auto removed = sheet_.RemoveRows(at, count);
  endRemoveRows();
  Recompute(at);
  return removed;
}

void SurveyTableModel::ApplySettings(const job::JobSettings& settings) {
  settings_ = settings;
  Recompute(0);
}

void SurveyTableModel::Recompute(std::size_t first_changed_row) {
  const double vs_before = results_.vs_azimuth;
  // The plan's file is read when it is named, not on every edit.
  if (settings_.plan_file != plan_.path) plan_ = settings_.plan_file.empty() ? job::LoadedPlan{} : job::LoadPlan(settings_.plan_file);
  results_ = job::ComputeJob(sheet_, settings_, settings_.plan_file.empty() ? nullptr : &plan_);
  filled_row_.reset();
  if (sheet_.RowCount() > 0) {
    // The vertical section of every row follows its azimuth, which the last station can move.
    const int first = results_.vs_azimuth == vs_before ? static_cast<int>(first_changed_row) : 0;
    const int last = static_cast<int>(sheet_.RowCount()) - 1;
    if (first <= last) emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
  }
  emit JobChanged();
}

}  // namespace azturn::planner
