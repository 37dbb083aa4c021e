// The planner at 10,000 stations, on Qt's offscreen platform: a survey pasted
// (read, computed, the table and the picture drawn), one cell edited and the
// window drawn again, and a survey file opened and drawn. Each iteration ends
// with the window painted (grab), as a person would see it.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/azturn_planner_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <string>

#include "planner/planner_window.h"
#include "planner/survey_table_model.h"

namespace {

constexpr int kStations = 10'000;

// A long well: building, then holding and turning slowly, 10 m apart.
QString SurveyText(char separator) {
  QString text = QString("MD") + separator + "Inc" + separator + "Azi\n";
  for (int i = 0; i < kStations; ++i) {
    const double md = 500 + 10.0 * i;
    const double inc = std::min(85.0, 0.3 * i) + 0.01 * (i % 7);
    const double azi = std::fmod(40 + 0.02 * i, 360);
    text += QString::number(md, 'f', 2) + separator + QString::number(inc, 'f', 2) + separator +
            QString::number(azi, 'f', 2) + '\n';
  }
  return text;
}

void Draw(azturn::planner::PlannerWindow& window) {
  benchmark::DoNotOptimize(window.grab());
}

void BM_Paste10000(benchmark::State& state) {
  const QString text = SurveyText('\t');
  for (auto _ : state) {
    state.PauseTiming();
    azturn::planner::PlannerWindow window;
    window.resize(1280, 820);
    window.show();
    Draw(window);
    state.ResumeTiming();
    window.PasteText(text);
    Draw(window);
    state.PauseTiming();
    if (window.Model().Sheet().LastStation() != std::size_t{kStations - 1}) state.SkipWithError("the pasted survey has a bad row");
    window.Model().UndoStack().setClean();
    state.ResumeTiming();
  }
}

void BM_EditOneCellAt10000(benchmark::State& state) {
  azturn::planner::PlannerWindow window;
  window.resize(1280, 820);
  window.show();
  window.PasteText(SurveyText('\t'));
  auto& model = window.Model();
  if (model.Sheet().LastStation() != std::size_t{kStations - 1}) state.SkipWithError("the pasted survey has a bad row");
  const int row = kStations / 2;
  window.Table().scrollTo(model.index(row, 0));
  Draw(window);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    model.setData(model.index(row, azturn::planner::SurveyTableModel::kInc), flip ? "45.5" : "45.25", Qt::EditRole);
    Draw(window);
  }
  model.UndoStack().setClean();
}

void BM_Open10000StationFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("well.csv");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(SurveyText(',').toUtf8());
  file.close();
  for (auto _ : state) {
    state.PauseTiming();
    azturn::planner::PlannerWindow window;
    window.SetProblemShown([&state](const QString& text) { state.SkipWithError(text.toStdString().c_str()); });
    window.resize(1280, 820);
    window.show();
    Draw(window);
    state.ResumeTiming();
    if (!window.OpenFile(path)) break;
    Draw(window);
  }
}

BENCHMARK(BM_Paste10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EditOneCellAt10000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Open10000StationFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setOrganizationName("azturn-bench");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
