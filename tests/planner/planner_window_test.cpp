// The planner's window: a survey opened and pasted, cells typed, undone and
// redone, a bad cell's message, the answers read as a screen reader reads them
// and compared with azturn-cli, a job saved and reopened, the picture's
// markers where their N and E say, and the Chinese window without an English
// string.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QXmlStreamReader>

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>
#include <sstream>

#include "job/job_picture.h"
#include "planner/answers_pane.h"
#include "planner/driller_pane.h"
#include "planner/picture_view.h"
#include "planner/plan_pane.h"
#include "planner/settings_pane.h"
#include "planner/survey_table_model.h"
#include "plot/svg_picture.h"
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

// A survey file whose azimuth header names its north sets the job's north, as
// azturn-cli survey --json reads it, whether opened or dropped on the window;
// the status line says so when the setting changed, and a file that names no
// north leaves it.
TEST_F(PlannerWindowTest, ASurveyFilesNorthSetsTheJobsNorth) {
  using job::NorthReference;
  struct Case {
    const char* name;
    std::string text;
    NorthReference north;  // the job's after the file
    bool names_north;      // the file's header names one
    bool told;             // the setting changed
    bool dropped;          // dropped on the window rather than opened
  };
  const std::vector<Case> cases{
      {"grid.csv",
       "Well: A-12 ST1\nCompany: x\n\nMD (m);Incl (deg);Azimuth Grid (deg)\n1200;3,5;310\n1230;6,25;318\n",
       NorthReference::Grid, true, true, false},
      {"plain.csv", "MD,Inc,Azi\n1200,3.5,310\n1230,6.25,318\n", NorthReference::Grid, false, false, false},
      {"mag.txt", "MD\tInc\tAzi_mag\tTVD\n1200\t3.5\t310\t1195.2\n1230\t6.25\t318\t1225\n",
       NorthReference::Magnetic, true, true, true},
      {"true.csv", "Measured Depth,Inclination,Azimuth (True)\n1200,3.5,310\n1230,6.25,318\n",
       NorthReference::True, true, true, false},
      {"true again.csv", "MD,Inc,Azi True\n1200,3.5,310\n1230,6.25,318\n", NorthReference::True, true, false,
       true},
  };
  window_->Settings().Choice("north")->setCurrentIndex(static_cast<int>(NorthReference::Magnetic));
  window_->Settings().Choice("north")->setCurrentIndex(static_cast<int>(NorthReference::True));
  QStatusBar* status = window_->statusBar();
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.text);
    status->clearMessage();
    if (c.dropped) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
      // As a file manager's drag ends: it enters the window, then drops.
      QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &enter);
      ASSERT_TRUE(enter.isAccepted());
      QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window_.get(), &drop);
      ASSERT_TRUE(drop.isAccepted()) << c.name;
    } else {
      ASSERT_TRUE(window_->OpenFile(QString::fromStdString(path))) << problems_.join('\n').toStdString();
    }
    ASSERT_EQ(window_->Model().Sheet().RowCount(), 2u) << c.name;
    EXPECT_EQ(window_->Model().Settings().north, c.north) << c.name;
    EXPECT_EQ(window_->Settings().Choice("north")->currentIndex(), static_cast<int>(c.north)) << c.name;
    const QString told = status->currentMessage();
    EXPECT_EQ(!told.isEmpty(), c.told) << c.name << ": " << told.toStdString();
    if (c.told) {
      EXPECT_TRUE(told.contains(QString(job::NorthWord(c.north)) + " north")) << told.toStdString();
    }
    // The north azturn-cli reads from the same file, where it names one.
    const auto run = Cli({"survey", "--json", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto first = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
    ASSERT_EQ(first.contains("north"), c.names_north) << c.name;
    if (c.names_north) {
      EXPECT_EQ(first["north"], job::NorthWord(c.north)) << c.name;
    }
  }
  EXPECT_TRUE(problems_.isEmpty()) << problems_.join('\n').toStdString();
}

// A pasted header that names the azimuths' north sets the job's north in the
// same step of the undo as the rows.
TEST_F(PlannerWindowTest, APastedHeadersNorthIsOneStepWithItsRows) {
  SurveyTableModel& model = window_->Model();
  ASSERT_EQ(model.Settings().north, job::NorthReference::True);
  window_->PasteText("MD\tInc\tAzi (Grid)\n1200\t3.5\t310\n1230\t6.25\t318\n");
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.Settings().north, job::NorthReference::Grid);
  EXPECT_EQ(window_->Settings().Choice("north")->currentIndex(), static_cast<int>(job::NorthReference::Grid));
  EXPECT_TRUE(window_->statusBar()->currentMessage().contains("grid north"));
  model.UndoStack().undo();
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.Settings().north, job::NorthReference::True);
  model.UndoStack().redo();
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.Settings().north, job::NorthReference::Grid);
  // Cells without a north keep the job's.
  window_->statusBar()->clearMessage();
  window_->Table().setCurrentIndex(model.index(1, 0));
  window_->PasteText("1260\t9.8\t327.5\n");
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kAzi), "327.5");
  EXPECT_EQ(model.Settings().north, job::NorthReference::Grid);
  EXPECT_TRUE(window_->statusBar()->currentMessage().isEmpty());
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

// Whether a pixel within `reach` of `at` has the colour (give or take the edges' blending).
bool Alike(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

bool ColourNear(const QImage& image, QPointF at, const QColor& colour, int reach = 3) {
  const QRect around(qRound(at.x()) - reach, qRound(at.y()) - reach, 2 * reach + 1, 2 * reach + 1);
  const QRect within = around & image.rect();
  for (int x = within.left(); x <= within.right(); ++x)
    for (int y = within.top(); y <= within.bottom(); ++y)
      if (Alike(image.pixelColor(x, y), colour)) return true;
  return false;
}

// The vertices of the SVG's polylines stroked in `colour`, as pixels.
std::vector<QPointF> PolylineVertices(const QString& svg, const QString& colour) {
  std::vector<QPointF> vertices;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != u"polyline" || xml.attributes().value("stroke") != colour)
      continue;
    for (const QString& pair : xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts)) {
      const QStringList xy = pair.split(',');
      if (xy.size() == 2) vertices.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
  }
  return vertices;
}

bool VertexNear(const std::vector<QPointF>& vertices, const plot::Pixel& at) {
  return std::any_of(vertices.begin(), vertices.end(),
                     [&](QPointF v) { return std::hypot(v.x() - at.x, v.y() - at.y) < 0.6; });
}

TEST_F(DrillerTest, TheLegsToTheTargetPointAreDrawnWhereTheirPositionsSay) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  TypeTheDrillersJob();
  PictureView& view = window_->Picture();
  view.resize(1000, 560);
  const plot::Picture& picture = view.Picture();
  ASSERT_TRUE(picture.bit && picture.target);
  ASSERT_EQ(picture.turns.size(), 5u);  // the three methods, steer, then the legs
  const std::size_t legs = picture.turns.size() - 1;
  EXPECT_EQ(picture.turns[legs].name, "To the target point: curve and hold, K 3");
  const QColor colour(plot::TurnColour(legs));
  // Where the driller's pane puts each leg's end: from the start (the bit), N, E and V along.
  const auto read = ReadAloud();
  const plot::Point start = picture.bit->at;
  const auto leg_end = [&](int leg) {
    const auto number = [&](const char* column) {
      return read.at(QString("Target point, leg %1: %2").arg(leg).arg(column)).toDouble();
    };
    return plot::Point{start.N + number("N"), start.E + number("E"), start.TVD + number("V")};
  };
  const plot::Point curve_end = leg_end(1), target = leg_end(2);
  ASSERT_EQ(read.at("Target point, leg 1: kind"), "arc");
  ASSERT_EQ(read.at("Target point, leg 2: kind"), "hold");
  EXPECT_NEAR(target.TVD, picture.target->at.TVD, 1e-3);
  const plot::Point hold_middle{(curve_end.N + target.N) / 2, (curve_end.E + target.E) / 2,
                                (curve_end.TVD + target.TVD) / 2};
  const QImage image = view.grab().toImage();
  for (const plot::Point& p : {curve_end, hold_middle}) {
    EXPECT_TRUE(ColourNear(image, view.PlanPixel(p), colour)) << "plan at N " << p.N << ", E " << p.E;
    EXPECT_TRUE(ColourNear(image, view.SectionPixel(p), colour)) << "section at TVD " << p.TVD;
  }

  // The SVG of the job carries the same legs, through the same points.
  const QString path = dir_.filePath("picture.svg");
  ASSERT_TRUE(window_->WritePicture(path, "svg")) << problems_.join('\n').toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString svg = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(svg.contains(">To the target point: curve and hold, K 3<"));
  // The English window's legend says what the SVG's does, line for line.
  QStringList names{"Survey stations", "Projected bit", "Target point",
                    QString::fromStdString(picture.target_direction->name)};
  for (const plot::Series& turn : picture.turns) names << QString::fromStdString(turn.name);
  EXPECT_EQ(view.LegendTexts(), names);
  for (const QString& name : names) EXPECT_TRUE(svg.contains(">" + name + "<")) << name.toStdString();
  const plot::PictureLayout layout =
      plot::SvgLayout(job::JobPicture(window_->Model().Sheet(), window_->Model().Results(),
                                      window_->Model().Settings(), job::DepthLabels::Shown));
  const std::vector<QPointF> vertices = PolylineVertices(svg, plot::TurnColour(legs));
  for (const plot::Point& p : {start, curve_end, target}) {
    EXPECT_TRUE(VertexNear(vertices, layout.Plan(p))) << "plan at N " << p.N << ", E " << p.E;
    EXPECT_TRUE(VertexNear(vertices, layout.Section(p))) << "section at TVD " << p.TVD;
  }

  // Without the target point there are no legs, in the window or the SVG.
  Type("target_tvd", "");
  ASSERT_EQ(view.Picture().turns.size(), 4u);
  // The legs' colour is theirs alone: it is nowhere in the picture now.
  const QImage without = view.grab().toImage();
  EXPECT_FALSE(ColourNear(without, QPointF(without.width() / 2.0, without.height() / 2.0), colour,
                          std::max(without.width(), without.height())));
  ASSERT_TRUE(window_->WritePicture(path, "svg"));
  QFile again(path);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QString::fromUtf8(again.readAll()).contains("To the target point"));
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

// A survey file with Slide and TFset columns: the table shows them and the
// course's Yield, TFeff and TFerror as azturn-cli survey prints them, the last
// slide's yield as --build-rate last reports it; a bad Slide cell is marked
// with the reader's message and kept; the columns hide, show and are saved.
TEST_F(PlannerWindowTest, TheSlideAndTfSetColumnsAreAzturnClisColumns) {
  const std::string file = Write("slid.csv",
                                 "MD,Inc,Azi,Slide,TFset\n"
                                 "1200,3.5,310,,\n"
                                 "1230,6.25,318,12,20\n"
                                 "1260,9.8,327.5,30,25\n"
                                 "1290,13.1,331,,15\n"
                                 "1320,15.75,333.4,9.5,\n"
                                 "1350,17,336,,\n");
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(file))) << problems_.join('\n').toStdString();
  SurveyTableModel& model = window_->Model();
  QAction* shown = window_->findChild<QAction*>("slide_columns");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isChecked());
  for (const int c : SurveyTableModel::kSlideColumnsShown) EXPECT_FALSE(window_->Table().isColumnHidden(c)) << c;
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kSlide), "12");
  EXPECT_EQ(Cell(model, 3, SurveyTableModel::kTfSet), "15");

  Type("target_azimuth", "20");
  Type("build_rate", "3");
  const auto run = Cli({"--per", "30", "survey", file, "--target-azimuth", "20", "--build-rate", "last"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The CLI's station rows, by their header's names.
  std::istringstream lines(run.out);
  std::string header;
  std::getline(lines, header);
  const QStringList names = QString::fromStdString(header).split(',');
  const std::array<std::pair<const char*, int>, 6> compared{{{"MD", SurveyTableModel::kMd},
                                                             {"TVD", SurveyTableModel::kTvd},
                                                             {"TF", SurveyTableModel::kTf},
                                                             {"Yield", SurveyTableModel::kYield},
                                                             {"TFeff", SurveyTableModel::kTfEff},
                                                             {"TFerror", SurveyTableModel::kTfError}}};
  int row = 0, filled = 0;
  for (std::string line; std::getline(lines, line) && !line.empty(); ++row) {
    const QStringList cells = QString::fromStdString(line).split(',');
    for (const auto& [name, column] : compared) {
      const auto at = names.indexOf(name);
      ASSERT_GE(at, 0) << name << " in " << header;
      EXPECT_EQ(Cell(model, row, column), cells[at]) << "row " << row << " " << name;
      if (column >= SurveyTableModel::kYield && !cells[at].isEmpty()) ++filled;
    }
  }
  EXPECT_EQ(row, 6);
  EXPECT_GE(filled, 6);  // the slid courses' yields and the set courses' toolface errors
  const auto read = ReadAloud();
  const QString reported = QString("build rate %1: the yield of the last slide, in the course to MD %2\n")
                               .arg(read.at("Survey's last slide: motor yield"), read.at("Survey's last slide: course to MD"));
  EXPECT_TRUE(QString::fromStdString(run.err).contains(reported)) << run.err << reported.toStdString();

  // A slide longer than its course: the reader's message on the cell, the text kept.
  ASSERT_TRUE(model.setData(model.index(2, SurveyTableModel::kSlide), "31", Qt::EditRole));
  const QString message = "line 3, field Slide: 31 is not a length slid in the course of 30 from MD 1230";
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kSlide, Qt::ToolTipRole), message);
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kState), message);
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kSlide), "31");
  model.UndoStack().undo();
  EXPECT_EQ(Cell(model, 2, SurveyTableModel::kState), "survey");

  // Hidden, they are not read and their cells stay; shown again, all is back; one step each.
  shown->trigger();
  EXPECT_TRUE(window_->Table().isColumnHidden(SurveyTableModel::kSlide));
  EXPECT_FALSE(model.Results().last_slide);
  EXPECT_EQ(model.Sheet().Text(1, job::kSlideCell), "12");
  model.UndoStack().undo();
  EXPECT_FALSE(window_->Table().isColumnHidden(SurveyTableModel::kTfError));
  EXPECT_TRUE(shown->isChecked());
  EXPECT_TRUE(model.Results().last_slide);

  // Bare pasted cells fill the shown Slide and TFset too.
  model.InsertRowsAt(6, {job::SheetRow{}}, "insert");
  window_->Table().setCurrentIndex(model.index(6, 0));
  window_->PasteText("1380\t17.2\t336.1\t8\t-10\n");
  EXPECT_EQ(Cell(model, 6, SurveyTableModel::kTfSet), "-10");
  EXPECT_FALSE(Cell(model, 6, SurveyTableModel::kTfError).isEmpty());

  const QString path = dir_.filePath("slid.azjob");
  ASSERT_TRUE(window_->SaveTo(path));
  PlannerWindow again;
  again.SetProblemShown([this](const QString& text) { problems_ << text; });
  ASSERT_TRUE(again.OpenFile(path)) << problems_.join('\n').toStdString();
  EXPECT_EQ(again.Model().Sheet().Rows(), model.Sheet().Rows());
  EXPECT_TRUE(again.Model().Sheet().SlideColumns());
  EXPECT_FALSE(again.Table().isColumnHidden(SurveyTableModel::kSlide));
  EXPECT_EQ(ReadAloudOf(&again), ReadAloud());
}

// A header naming Slide and TFset shows those columns; one undo takes the paste back whole.
TEST_F(PlannerWindowTest, APastedHeaderWithSlideShowsTheColumnsInOneStep) {
  SurveyTableModel& model = window_->Model();
  EXPECT_TRUE(window_->Table().isColumnHidden(SurveyTableModel::kSlide));
  window_->PasteText("MD\tInc\tAzi\tTF Set\tSlid\n1200\t3.5\t310\t\t\n1230\t6.25\t318\t20\t12\n");
  EXPECT_FALSE(window_->Table().isColumnHidden(SurveyTableModel::kSlide));
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kSlide), "12");
  EXPECT_EQ(Cell(model, 1, SurveyTableModel::kTfSet), "20");
  EXPECT_FALSE(Cell(model, 1, SurveyTableModel::kYield).isEmpty());
  model.UndoStack().undo();
  EXPECT_TRUE(window_->Table().isColumnHidden(SurveyTableModel::kSlide));
  EXPECT_EQ(model.Sheet().RowCount(), 1u);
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
  // The picture's legend with every kind of entry: the arcs, steer's, the arrow toward the direction, the
  // plan and the way back to it, the target point and the legs to it.
  Type("target_inclination", "40");
  Type("plan_file", QString::fromStdString(
                        Write("plan.csv", "MD,Inc,Azi\n1200,3.5,310\n1300,12,330\n1500,30,340\n1800,45,345\n")));
  Type("rejoin", "200");
  for (const auto& [key, text] : {std::pair{"target_tvd", "1700"}, {"target_n", "300"}, {"target_e", "-40"}})
    Type(key, text);
  const QStringList legend = window_->Picture().LegendTexts();
  EXPECT_EQ(legend.size(), 10) << legend.join(" | ").toStdString();
  EXPECT_TRUE(legend.contains("设计轨道")) << legend.join(" | ").toStdString();
  EXPECT_EQ(legend.filter(QRegularExpression("^设计轨道井深 [0-9.]+ 处$")).size(), 1) << legend.join(" | ").toStdString();
  EXPECT_TRUE(legend.back().startsWith("至靶点：增斜后稳斜，K ")) << legend.back().toStdString();
  // Every text a person sees: labels, boxes' names and descriptions (the picture's legend), buttons, menus,
  // headers, items, the title.
  QStringList shown{window_->windowTitle()};
  for (QWidget* w : window_->findChildren<QWidget*>()) {
    shown << w->accessibleName() << w->toolTip() << w->accessibleDescription().split('\n');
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

// The notes under the picture's legend: in English what the SVG says, line for
// line; in Chinese every one translated. Turns with a zero build rate and a
// line that is not read leave notes of each of their kinds.
TEST_F(PlannerWindowTest, ThePicturesNotesAreInTheWindowsLanguage) {
  ASSERT_TRUE(window_->OpenFile(QString::fromStdString(Write("s.csv", kSurveyCsv))));
  Type("target_azimuth", "20");
  Type("target_inclination", "40");
  Type("build_rate", "0");
  const PictureView& view = window_->Picture();
  // The notes in English, as the SVG writes them, and as the window shows them in Chinese.
  const auto notes = [&view] {
    std::pair<QStringList, QStringList> texts;
    for (const plot::Note& note : view.Picture().notes) texts.first << QString::fromStdString(note.text);
    EXPECT_EQ(view.NoteTexts(), texts.first);
    EXPECT_EQ(InstallLanguage("zh_CN", {AZTURN_PLANNER_QM_DIR}), "zh_CN");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    texts.second = view.NoteTexts();
    EXPECT_TRUE(view.accessibleDescription().contains(texts.second.value(0, "?"))) << "read with the legend";
    InstallLanguage("en", {});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (const QString& note : texts.second) EXPECT_FALSE(note.contains("Not drawn")) << note.toStdString();
    return texts;
  };
  const auto [english, chinese] = notes();
  ASSERT_EQ(english.size(), 4) << english.join(" | ").toStdString();  // the three methods and steer
  EXPECT_TRUE(english.contains("Not drawn: steer (zero build rate)")) << english.join(" | ").toStdString();
  EXPECT_TRUE(chinese.contains("未画出：90°工具面扭方位（造斜率为零）")) << chinese.join(" | ").toStdString();

  SurveyTableModel& model = window_->Model();
  ASSERT_TRUE(model.setData(model.index(3, SurveyTableModel::kInc), "13,1x", Qt::EditRole));
  const auto [english_bad, chinese_bad] = notes();
  EXPECT_EQ(english_bad, QStringList{"Not drawn: the stations from line 4 on (that line is not read)"});
  EXPECT_EQ(chinese_bad, QStringList{"未画出：第 4 行起的测点（该行未能读取）"});
}

}  // namespace
}  // namespace azturn::planner
