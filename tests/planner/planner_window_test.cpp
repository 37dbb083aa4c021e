// The planner's window: a survey opened and pasted, cells typed, undone and
// redone, a bad cell's message, the answers read as a screen reader reads them
// and compared with azturn-cli, a job saved and reopened, the picture's
// markers where their N and E say, and the Chinese window without an English
// string.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QXmlStreamReader>

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>
#include <sstream>

#include "planner/answers_pane.h"
#include "planner/driller_pane.h"
#include "planner/picture_view.h"
#include "planner/plan_pane.h"
#include "planner/settings_pane.h"
#include "planner/survey_table_model.h"
#include "tests/planner/planner_fixture.h"

namespace azturn::planner {
namespace {

QString Cell(SurveyTableModel& model, int row, int column, int role = Qt::DisplayRole) {
  return model.data(model.index(row, column), role).toString();
}

using PlannerWindowTest = PlannerFixture;

TEST_F(PlannerWindowTest, TypedCellsAreComputedUndoneAndRedone) {
  SurveyTableModel& model = window_->Model();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  ASSERT_EQ(model.rowCount(), 5);
  const QString tvd_before = Cell(model, 4, SurveyTableModel::kTvd);
  ASSERT_TRUE(model.setData(model.index(2, SurveyTableModel::kInc), "20", Qt::EditRole));
  const QString tvd_after = Cell(model, 4, SurveyTableModel::kTvd);
  EXPECT_NE(tvd_after, tvd_before);
  model.UndoStack().undo();
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kInc), "9.8");
  EXPECT_EQ(Cell(model, 4, SurveyTableModel::kTvd), tvd_before);
  model.UndoStack().redo();
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kInc), "20");
  EXPECT_EQ(Cell(model, 4, SurveyTableModel::kTvd), tvd_after);

  // Rows inserted and deleted, each one step back.
  window_->Table().setCurrentIndex(model.index(1, 0));
  model.InsertRowsAt(1, {job::SheetRow{"1215", "5", "314"}}, "insert");
  EXPECT_EQ(model.rowCount(), 6);
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kState), "survey");
  model.RemoveRowsAt(0, 2);
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(Cell(model, 0, SurveyTableModel::kState), "tie-on");
  model.UndoStack().undo();
  model.UndoStack().undo();
  EXPECT_EQ(model.rowCount(), 5);
  EXPECT_EQ(Cell(model, 0, SurveyTableModel::kMd), "1200");
  EXPECT_EQ(Cell(model, 4, SurveyTableModel::kTvd), tvd_after);
}

TEST_F(PlannerWindowTest, ABadCellIsMarkedWithItsMessageAndNothingIsLost) {
  SurveyTableModel& model = window_->Model();
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  ASSERT_TRUE(model.setData(model.index(2, SurveyTableModel::kInc), "9,8x", Qt::EditRole));
  const QString message = "line 3, field Inc: '9,8x' is not a valid floating point value.";
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kInc, Qt::ToolTipRole), message);
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kState), message);
  EXPECT_TRUE(model.data(model.index(2, SurveyTableModel::kInc), Qt::BackgroundRole).isValid());
  EXPECT_EQ(Cell(model, 3, SurveyTableModel::kState), "waiting for line 3");
  EXPECT_EQ(Cell(model, 3, SurveyTableModel::kTvd), "");
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kInc), "9,8x");
  EXPECT_EQ(Cell(model, 4, SurveyTableModel::kAzi), "333.4");
  // The answers say what they wait for, readable by a screen reader.
  const auto notes = window_->findChild<QLabel*>("answer_notes");
  ASSERT_TRUE(notes);
  EXPECT_TRUE(notes->text().contains(message)) << notes->text().toStdString();
  EXPECT_EQ(notes->accessibleName(), "Notes on the answers");
}

TEST_F(PlannerWindowTest, PastedCellsWithAHeaderAndTheLocalesDecimals) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  window_->PasteText("Azimuth\tMD\tInc\ndeg\tm\tdeg\n310\t1200\t3,5\n318\t1230\t6,25\n");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  SurveyTableModel& model = window_->Model();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kMd), "1230");
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kInc), "6.25");
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kAzi), "318");
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kState), "survey");
  model.UndoStack().undo();  // the paste is one step
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(Cell(model, 0, SurveyTableModel::kMd), "0");
}

// The answers as azturn-cli gives them: text by key from its JSON lines.
std::vector<nlohmann::ordered_json> CliTurn(const std::string& out) {
  std::vector<nlohmann::ordered_json> turn;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    auto object = nlohmann::ordered_json::parse(line);
    if (object.contains("method")) turn.push_back(std::move(object));
  }
  return turn;
}

QString Text(const nlohmann::ordered_json& object, const char* key) {
  if (!object.contains(key) || object[key].is_null()) return "-";
  return QString::fromStdString(object[key].is_string() ? object[key].get<std::string>() : object[key].dump());
}

TEST_F(PlannerWindowTest, TheAnswersReadAloudAreAzturnClisTexts) {
  const std::string file = Write("s.csv", kSurveyCsv);
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(file)));
  window_->Settings().findChild<QComboBox*>("bit")->setCurrentIndex(1);  // continue the arc
  Type("bit_distance", "18");
  Type("target_azimuth", "20");
  Type("build_rate", "3");
  Type("target_inclination", "40");
  const auto run = Cli({"--per", "30", "--json", "survey", file, "--bit", "18", "--target-azimuth", "20",
                        "--build-rate", "3", "--target-inclination", "40"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto turn = CliTurn(run.out);
  ASSERT_EQ(turn.size(), 4u);
  const auto read = ReadAloud();
  const std::array<QString, 4> rows{"90° toolface turn", "Hold-inclination turn", "Full-power turn",
                                    "Steer (one arc)"};
  int compared = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The results of each row (steer's A2 is its input, the methods' their result).
    const auto keys = r < 3 ? std::vector<const char*>{"Y", "W", "TF", "TF2", "A2", "L"}
                            : std::vector<const char*>{"Y", "TF", "TF2", "MTF", "L"};
    for (const char* key : keys) {
      const auto it = read.find(rows[r] + ": " + key);
      ASSERT_NE(it, read.end()) << rows[r].toStdString() << " " << key;
      EXPECT_EQ(it->second, Text(turn[r], key)) << rows[r].toStdString() << ": " << key;
      ++compared;
    }
    const auto side = read.find(rows[r] + ": TF side");
    ASSERT_NE(side, read.end());
    // The side in the driller's short form, of the TF beside it.
    const QString tf = Text(turn[r], "TF");
    if (tf == "-" || tf == "0" || tf == "180") continue;  // no side, or HS and LS alone
    const bool left = tf.startsWith('-');
    EXPECT_EQ(side->second, tf.mid(left ? 1 : 0) + (left ? "L" : "R"));
  }
  EXPECT_GE(compared, 20);
}

// A command the window shows, run: its words after "azturn-cli".
testing::ProgramRun RunShown(const QString& command) {
  QStringList words = command.split(' ', Qt::SkipEmptyParts);
  EXPECT_FALSE(words.isEmpty());
  if (words.isEmpty()) return {};
  EXPECT_EQ(words.takeFirst(), "azturn-cli");
  std::vector<std::string> args;
  for (const QString& word : words) args.push_back(word.toStdString());
  return testing::RunProgram(AZTURN_CLI_PATH, args);
}

class DrillerTest : public PlannerFixture {
protected:
  // The driller's settings typed as a user types them, from the bit 18 m on.
  void TypeTheDrillersJob() {
    window_->Settings().Choice("bit")->setCurrentIndex(1);  // continue the arc
    for (const auto& [key, text] : std::vector<std::pair<const char*, QString>>{
             {"bit_distance", "18"}, {"build_rate", "3"}, {"target_azimuth", "20"}, {"target_inclination", "40"},
             {"target_tvd", "1700"}, {"target_n", "300"}, {"target_e", "-40"}, {"stand_length", "28.5"},
             {"first_stand", "10"}, {"motor_yield", "5"}, {"rotate_build", "0.2"}})
      Type(key, text);
  }
};

TEST_F(DrillerTest, TheDrillersAnswersReadAloudAreWhatAzturnCliPrints) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  TypeTheDrillersJob();
  const auto read = ReadAloud();
  // The target point's legs: the table azturn-cli target prints, cell by cell.
  const auto target = RunShown(read.at("The same legs from azturn-cli"));
  ASSERT_EQ(target.status, 0) << target.err;
  std::istringstream lines(target.out);
  std::string line;
  std::getline(lines, line);  // the header
  const std::array<QString, 10> columns{"kind", "L", "TF", "TF2", "Y", "Inc", "Azi", "N", "E", "V"};
  int legs = 0;
  std::map<QString, QString> ends;
  while (std::getline(lines, line)) {
    const QStringList cells = QString::fromStdString(line).split('\t');
    if (cells.size() == 2) {
      ends[cells[0]] = cells[1];
      continue;
    }
    ASSERT_EQ(cells.size(), 11) << line;
    ++legs;
    for (std::size_t c = 0; c < columns.size(); ++c)
      EXPECT_EQ(read.at(QString("Target point, leg %1: %2").arg(legs).arg(columns[c])), cells[int(c) + 1])
          << line;
  }
  EXPECT_GE(legs, 2);
  EXPECT_EQ(read.at("Target point: End N"), ends.at("N"));
  EXPECT_EQ(read.at("Target point: End V"), ends.at("V"));
  EXPECT_EQ(read.at("Target point: K"), ends.at("K"));
  // The slide sheet: its totals and every stand's cells as azturn-cli slide prints them.
  const auto slide = RunShown(read.at("The same sheet from azturn-cli"));
  ASSERT_EQ(slide.status, 0) << slide.err;
  const QStringList printed = QString::fromStdString(slide.out).split('\n', Qt::SkipEmptyParts);
  const QTableWidget& sheet = window_->Driller().SheetTable();
  ASSERT_GT(sheet.rowCount(), 1);
  ASSERT_EQ(printed.size(), sheet.rowCount() + 5);  // heading, columns, stands, three totals
  for (int r = 0; r < sheet.rowCount(); ++r) {
    const QStringList cells = printed[r + 2].split('\t');
    ASSERT_EQ(cells.size(), sheet.columnCount());
    for (int c = 0; c < sheet.columnCount(); ++c) EXPECT_EQ(sheet.item(r, c)->text(), cells[c]) << r << "," << c;
  }
  EXPECT_EQ("slide_total\t" + read.at("Slide sheet: Slide total"), printed[printed.size() - 3]);
  EXPECT_EQ("MD_reached\t" + read.at("Slide sheet: MD reached"), printed.back());
}

TEST_F(DrillerTest, TheSlideSheetPrintsToAPdf) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  const QString path = dir_.filePath("sheet.pdf");
  QString why;
  EXPECT_FALSE(window_->Driller().PrintSheet(path, why));  // no sheet yet
  EXPECT_EQ(why, "There is no slide sheet to print.");
  TypeTheDrillersJob();
  ASSERT_TRUE(window_->Driller().PrintSheet(path, why)) << why.toStdString();
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.contains("/Type /Page")) << "no page";
}

// The plan's deviation at the bit and the way back read as a screen reader
// reads them, against azturn-cli survey with the options the window names; a
// plan file that cannot be read gives the command's message, and the settings
// keep what was typed.
TEST_F(DrillerTest, ThePlanReadAloudIsWhatAzturnCliSurveyPrints) {
  const std::string survey = Write("s.csv", kSurveyCsv);
  const std::string plan = Write("plan.csv", "MD,Inc,Azi\n1200,3.5,310\n1300,12,330\n1500,30,340\n1800,45,345\n");
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(survey)));
  TypeTheDrillersJob();
  Type("plan_file", QString::fromStdString(plan));
  Type("rejoin", "200");
  const auto read = ReadAloud();
  const QString shown = read.at("The same from azturn-cli survey");
  const QString prefix = "azturn-cli survey (the table as CSV) ";
  ASSERT_TRUE(shown.startsWith(prefix)) << shown.toStdString();
  std::vector<std::string> args{"--per", "30", "survey", survey, "--bit", "18", "--project", "arc"};
  for (const QString& word : shown.mid(prefix.size()).split(' ', Qt::SkipEmptyParts)) args.push_back(word.toStdString());
  const auto run = Cli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const QStringList lines = QString::fromStdString(run.out).split('\n');
  // The bit's row: its last five cells, the deviation.
  const int bit = static_cast<int>(lines.indexOf(QRegularExpression(".*,bit,arc,.*")));
  ASSERT_GE(bit, 0) << run.out;
  const QStringList cells = lines[bit].split(',');
  const std::array<QString, 5> names{"PlanMD", "ToPlan", "HighLow (+ high, - low)", "LeftRight (+ right, - left)",
                                     "AheadBehind (+ ahead, - behind)"};
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(read.at("Deviation from the plan: " + names[i]), cells[cells.size() - 5 + int(i)]) << names[i].toStdString();
  // The way back: its line, its legs, K, then its slide sheet's stands and totals.
  EXPECT_EQ(window_->Plan().Line().accessibleDescription(), lines[bit + 2]);
  EXPECT_EQ(lines[bit + 3], "leg\tkind\tL\tTF\tTF2\tY\tA\tQ\tMD\tTVD\tN\tE");
  const QTableWidget& legs = window_->Plan().Legs();
  ASSERT_EQ(legs.rowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    const QStringList leg = lines[bit + 4 + r].split('\t');
    ASSERT_EQ(leg.size(), legs.columnCount());
    for (int c = 0; c < legs.columnCount(); ++c) EXPECT_EQ(legs.item(r, c)->text(), leg[c]) << r << "," << c;
  }
  EXPECT_EQ("K\t" + read.at("The way back: K"), lines[bit + 7]);
  EXPECT_EQ("status\t" + read.at("The way back: Status"), lines[bit + 8]);
  const QTableWidget& sheet = window_->Plan().SheetTable();
  ASSERT_GT(sheet.rowCount(), 2);
  const int first_stand = bit + 12;  // a blank line, the heading, the columns
  for (int r = 0; r < sheet.rowCount(); ++r) {
    const QStringList stand = lines[first_stand + r].split('\t');
    ASSERT_EQ(stand.size(), sheet.columnCount()) << lines[first_stand + r].toStdString();
    for (int c = 0; c < sheet.columnCount(); ++c) EXPECT_EQ(sheet.item(r, c)->text(), stand[c]) << r << "," << c;
  }
  EXPECT_EQ("slide_total\t" + read.at("The way back's slide sheet: Slide total"), lines[first_stand + sheet.rowCount()]);
  EXPECT_EQ("MD_reached\t" + read.at("The way back's slide sheet: MD reached"),
            lines[first_stand + sheet.rowCount() + 2]);

  // A plan file that is not there: the command's message, the path kept as typed.
  const std::string missing = dir_.filePath("no plan.csv").toStdString();
  Type("plan_file", QString::fromStdString(missing));
  const auto refused = Cli({"survey", survey, "--plan", missing});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "azturn-cli: survey: " + window_->Plan().Notes().accessibleDescription().toStdString() + "\n");
  EXPECT_EQ(window_->Settings().Box("plan_file")->text().toStdString(), missing);
  EXPECT_EQ(window_->Model().Settings().plan_file, missing);
  EXPECT_TRUE(ReadAloud().at("Deviation from the plan: PlanMD").isEmpty());
}

TEST_F(PlannerWindowTest, AJobSavedAndReopenedIsIdentical) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  Type("target_azimuth", "20");
  Type("build_rate", "3");
  Type("tie_tvd", "1195.2");
  // A plan beside the job, its way back and its sheet: kept, and read back from the job's folder.
  Type("plan_file", QString::fromStdString(Write("plan.csv", "MD,Inc,Azi\n1200,3.5,310\n1300,12,330\n1500,30,340\n")));
  Type("plan_tie", "1195.2,0,0");
  Type("rejoin", "150");
  Type("stand_length", "28.5");
  window_->Settings().Choice("stand_slide")->setCurrentIndex(1);
  SurveyTableModel& model = window_->Model();
  ASSERT_TRUE(model.setData(model.index(3, SurveyTableModel::kAzi), " 331.50", Qt::EditRole));
  ASSERT_TRUE(model.Results().plan && model.Results().plan->deviation);
  const QString path = dir_.filePath("job.azjob");
  ASSERT_TRUE(window_->SaveTo(path));
  EXPECT_TRUE(model.UndoStack().isClean());

  PlannerWindow again;
  again.SetProblemShown([this](const QString& text) { problems_ << text; });
  ASSERT_TRUE(again.OpenFile(path)) << problems_.join('\n').toStdString();
  EXPECT_EQ(again.Model().Sheet().Rows(), model.Sheet().Rows());
  EXPECT_EQ(again.Model().Settings(), model.Settings());
  EXPECT_EQ(ReadAloudOf(&again), ReadAloud());
  EXPECT_EQ(again.JobPath(), path);
  const QString second = dir_.filePath("again.azjob");
  ASSERT_TRUE(again.SaveTo(second));
  QFile a(path), b(second);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray saved = a.readAll();
  EXPECT_EQ(saved, b.readAll());
  EXPECT_TRUE(saved.contains("\"plan_file\": \"plan.csv\"")) << saved.toStdString();
}

TEST_F(PlannerWindowTest, AJobOfANewerVersionIsRefusedAndTheJobKept) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  const auto rows = window_->Model().Sheet().Rows();
  const std::string newer = Write("newer.azjob", R"({"format": "azturn-planner job", "version": 7})");
  EXPECT_FALSE(window_->OpenFile(QString::fromStdString(newer)));
  ASSERT_EQ(problems_.size(), 1);
  EXPECT_TRUE(problems_[0].contains("saved by a newer azturn-planner (file version 7")) << problems_[0].toStdString();
  EXPECT_EQ(window_->Model().Sheet().Rows(), rows);
}

TEST_F(PlannerWindowTest, AStationsMarkerIsWhereItsNorthAndEastSay) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  PictureView& picture = window_->Picture();
  picture.resize(900, 500);
  const QImage image = picture.grab().toImage();
  const auto& stations = picture.Picture().stations.points;
  ASSERT_EQ(stations.size(), 5u);
  // The last station, far from the others: its marker is dark where N and E put it.
  const auto dark_near = [&](QPointF at) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = image.pixelColor(qRound(at.x()) + dx, qRound(at.y()) + dy);
        if (c.red() < 100 && c.green() < 100 && c.blue() < 100) return true;
      }
    return false;
  };
  const QPointF marker = picture.PlanPixel(stations.back());
  EXPECT_TRUE(dark_near(marker)) << marker.x() << "," << marker.y();
  // Beside it, a marker's width and more away from the line, the paper is white.
  EXPECT_FALSE(dark_near(marker + QPointF(0, 12)));
  // And the data put it there: the plan's east grows to the right, north up.
  EXPECT_GT(picture.PlanPixel({stations.back().N, stations.back().E + 1, 0}).x(), marker.x());
  EXPECT_LT(picture.PlanPixel({stations.back().N + 1, stations.back().E, 0}).y(), marker.y());
}

// The translation's sources with a translation of their own (Y stays Y).
std::set<QString> TranslatedSources(const QString& ts) {
  std::set<QString> sources;
  QFile file(ts);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ts.toStdString();
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"source") source = xml.readElementText();
    if (xml.name() == u"translation") {
      EXPECT_FALSE(xml.attributes().hasAttribute("type")) << "unfinished: " << source.toStdString();
      if (xml.readElementText() != source) sources.insert(source);
    }
  }
  return sources;
}

TEST_F(PlannerWindowTest, TheChineseWindowShowsNoEnglishString) {
  const auto english = TranslatedSources(AZTURN_PLANNER_TS);
  ASSERT_GT(english.size(), 80u);
  ASSERT_EQ(InstallLanguage("zh_CN", {AZTURN_PLANNER_QM_DIR}), "zh_CN");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);  // Qt posts it to each window
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  Type("target_azimuth", "20");
  Type("build_rate", "3");
  // Every text a person sees: labels, boxes' names, buttons, menus, headers, items, the title.
  QStringList shown{window_->windowTitle()};
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    shown << w->accessibleName() << w->toolTip();
    if (auto* label = qobject_cast<QLabel*>(w)) shown << label->text().split('\n');
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
  }
  for (QAction* action : window_->findChildren<QAction*>()) shown << action->text();
  for (QAction* menu : window_->menuBar()->actions()) shown << menu->text();
  SurveyTableModel& model = window_->Model();
  for (int c = 0; c < model.columnCount(); ++c) shown << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  for (int r = 0; r < model.rowCount(); ++r) shown << Cell(model, r, SurveyTableModel::kState);
  InstallLanguage("en", {});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  int checked = 0;
  for (const QString& text : shown) {
    if (text.isEmpty()) continue;
    ++checked;
    for (const QString& source : english) {
      // A text made from a source with arguments starts with the source's words before them.
      const QString words = source.left(source.indexOf('%')).trimmed();
      const bool same = text == source || (source.contains('%') && words.size() >= 4 && text.startsWith(words));
      EXPECT_FALSE(same) << "untranslated: " << text.toStdString();
    }
  }
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace azturn::planner
