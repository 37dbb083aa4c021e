// azturn-cli's --svg picture as a person sees it: the file it writes, read back
// through its own axes (the horizontal tick labels give the scale, station 1's
// marker the origin) and rendered by librsvg; each arc (of a method or of steer)
// ends where `azturn-cli predict` says its toolface and length take the hole.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "plot/svg_picture.h"
#include "tests/support/rendered_svg.h"
#include "tests/support/run_program.h"

namespace azturn {
namespace {

using testing::ProgramRun;

ProgramRun Cli(const std::vector<std::string>& args) { return testing::RunProgram(AZTURN_CLI_PATH, args); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The texts of a NAME<TAB>TEXT line of a single run.
std::map<std::string, double> Results(const std::string& out) {
  std::map<std::string, double> results;
  std::istringstream lines(out);
  std::string name, text;
  while (std::getline(lines, name, '\t') && std::getline(lines, text)) results[name] = std::stod(text);
  return results;
}

struct Dot {
  double x, y;
};

// An element of the SVG text: its start tag's attributes and, for a text, the
// characters up to its end tag.
struct Element {
  std::string tag;
  std::string content;

  std::string Attribute(const std::string& name) const {
    const std::string key = " " + name + "=\"";
    const auto at = tag.find(key);
    if (at == std::string::npos) return {};
    const auto start = at + key.size();
    return tag.substr(start, tag.find('"', start) - start);
  }
  double Number(const std::string& name) const { return std::stod(Attribute(name)); }
};

// Every element of one name, in document order.
std::vector<Element> Elements(const std::string& svg, const std::string& name) {
  std::vector<Element> found;
  const std::string open = "<" + name + " ", close = "</" + name + ">";
  for (auto at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
    const auto tag_end = svg.find('>', at);
    Element element{svg.substr(at, tag_end + 1 - at), {}};
    if (svg[tag_end - 1] != '/') element.content = svg.substr(tag_end + 1, svg.find(close, tag_end) - tag_end - 1);
    found.push_back(std::move(element));
  }
  return found;
}

// What the picture says, read from its SVG text: the panels' horizontal scale from
// their tick labels, and the centres of the dots of one colour inside the panels.
struct ReadPicture {
  double width = 0;
  double labels_y = 0;  // the horizontal tick labels' baseline: the panels lie above it
  double plan_scale = 0, section_scale = 0;  // pixels per length unit

  explicit ReadPicture(const std::string& svg) {
    width = Elements(svg, "svg").at(0).Number("width");
    // Tick labels under a frame: centred at their tick, font size 12.
    std::vector<std::pair<double, double>> plan, section;  // (value, x)
    for (const Element& text : Elements(svg, "text")) {
      if (text.Attribute("font-size") != "12.00" || text.Attribute("text-anchor") != "middle") continue;
      labels_y = text.Number("y");
      (text.Number("x") < width / 2 ? plan : section).push_back({std::stod(text.content), text.Number("x")});
    }
    plan_scale = ScaleOf(plan);
    section_scale = ScaleOf(section);
  }

  static double ScaleOf(const std::vector<std::pair<double, double>>& labels) {
    EXPECT_GE(labels.size(), 3u);
    if (labels.size() < 2) return 0;
    const double scale = (labels.back().second - labels.front().second) / (labels.back().first - labels.front().first);
    for (const auto& [value, x] : labels)  // evenly spaced: a linear axis
      EXPECT_NEAR(x, labels.front().second + (value - labels.front().first) * scale, 0.02);
    return scale;
  }

  // The dots of `colour` in the panels: the plan's first, then the section's.
  std::vector<Dot> Dots(const std::string& svg, const std::string& colour) const {
    std::vector<Dot> plan, section;
    for (const Element& circle : Elements(svg, "circle")) {
      if (circle.Attribute("fill") != colour) continue;
      const Dot dot{circle.Number("cx"), circle.Number("cy")};
      if (dot.y < labels_y) (dot.x < width / 2 ? plan : section).push_back(dot);
    }
    plan.insert(plan.end(), section.begin(), section.end());
    return plan;
  }
};

struct DrawnTurn {
  const char* word;     // the method, as the legend names it
  const char* tf;       // its signed toolface, as predict takes it
  const char* l;        // its shown length
  const char* legend_tf;  // the toolface as the legend says it, with its side
};

TEST(CliPicture, EachArcEndsWherePredictTakesTheHole) {
  const struct {
    std::vector<std::string> command;  // the word and its values
    std::vector<std::string> options;  // after the values, for the command and for predict
    std::string a1, q1, k;             // predict's start and rate
    double section_azimuth;
    std::vector<DrawnTurn> drawn;      // in page order
    std::vector<const char*> left_out;  // the notes' "WORD (why)"
  } cases[] = {
      // A right turn beyond a right angle: full power cannot reach it.
      {{"all", "30", "0", "3", "120"},
       {},
       "30", "0", "3",
       120,
       {{"ninety", "90", "4636.887", "90\xC2\xB0 R"}, {"hold", "146.31", "1710.594", "146.31\xC2\xB0 R"}},
       {"full (unreachable)"}},
      // A left turn across north.
      {{"all", "30", "10", "3", "350"},
       {},
       "30", "10", "3",
       350,
       {{"ninety", "-90", "343.804", "90\xC2\xB0 L"},
        {"hold", "-98.682", "332.062", "98.682\xC2\xB0 L"},
        {"full", "-107.495", "328.218", "107.495\xC2\xB0 L"}},
       {}},
      // A right turn across north, K per 30 length units.
      {{"all", "30", "350", "3", "40"},
       {"--per", "30"},
       "30", "350", "3",
       40,
       {{"ninety", "90", "307.897", "90\xC2\xB0 R"},
        {"hold", "111.991", "243.982", "111.991\xC2\xB0 R"},
        {"full", "135.905", "225.21", "135.905\xC2\xB0 R"}},
       {}},
      // The general arc, gaining inclination while it turns.
      {{"steer", "6", "0", "8", "25", "1"}, {"--per", "30"}, "6", "0", "1", 25, {{"steer", "69.551", "107.97", "69.551\xC2\xB0 R"}}, {}},
      {{"steer", "30", "40", "30", "40", "3"}, {}, "", "", "", 40, {}, {"steer (the same direction)"}},
  };
  const std::string file = ::testing::TempDir() + "azturn_picture.svg";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command[0] + " " + c.command[2] + " " + c.command[4]);
    std::remove(file.c_str());
    std::vector<std::string> args = c.command;
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramRun plain = Cli(args);
    args.insert(args.end(), {"--svg", file});
    const ProgramRun drawn = Cli(args);
    // The table is the same with the picture as without it.
    EXPECT_EQ(drawn.status, plain.status);
    EXPECT_EQ(drawn.out, plain.out);
    EXPECT_EQ(drawn.err, "");
    const std::string svg = ReadFile(file);
    ASSERT_FALSE(svg.empty());
    for (const std::string note : c.left_out) {
      EXPECT_EQ(svg.find(">" + note.substr(0, note.find(' ')) + ":"), std::string::npos);
      EXPECT_NE(svg.find(">Not drawn: " + note + "<"), std::string::npos);
    }
    if (c.left_out.empty()) {
      EXPECT_EQ(svg.find("Not drawn"), std::string::npos);
    }

    const ReadPicture picture(svg);
    const std::vector<Dot> station = picture.Dots(svg, plot::kStationColour);
    ASSERT_EQ(station.size(), 2u);
    const testing::RenderedImage image = testing::RenderSvg(svg);
    const double az = c.section_azimuth * std::acos(-1.0) / 180;
    for (std::size_t n = 0; n < c.drawn.size(); ++n) {
      const DrawnTurn& turn = c.drawn[n];
      SCOPED_TRACE(turn.word);
      EXPECT_NE(svg.find(std::string(">") + turn.word + ": TF " + turn.legend_tf + ", L " + turn.l + "<"),
                std::string::npos);
      std::vector<std::string> predict{"predict", c.a1, c.q1, turn.tf, c.k, turn.l};
      predict.insert(predict.end(), c.options.begin(), c.options.end());
      auto p = Results(Cli(predict).out);
      ASSERT_EQ(p.size(), 6u);
      const std::vector<Dot> end = picture.Dots(svg, plot::TurnColour(n));
      ASSERT_EQ(end.size(), 2u);
      const double tolerance = 0.02 / picture.plan_scale + 2e-3;  // the drawing's 0.01 px and predict's 0.0005
      EXPECT_NEAR((end[0].x - station[0].x) / picture.plan_scale, p["E"], tolerance);
      EXPECT_NEAR((station[0].y - end[0].y) / picture.plan_scale, p["N"], tolerance);
      const double section_tolerance = 0.02 / picture.section_scale + 2e-3;
      EXPECT_NEAR((end[1].x - station[1].x) / picture.section_scale, p["N"] * std::cos(az) + p["E"] * std::sin(az),
                  section_tolerance);
      EXPECT_NEAR((end[1].y - station[1].y) / picture.section_scale, p["V"], section_tolerance);
      // And the renderer draws the dots there.
      for (const Dot& dot : end)
        EXPECT_LE(testing::ColourDistance(image.At(dot.x, dot.y), testing::ParseHexColour(plot::TurnColour(n))), 6);
    }
    for (const Dot& dot : station)
      EXPECT_LE(testing::ColourDistance(image.At(dot.x, dot.y), testing::ParseHexColour(plot::kStationColour)), 6);
  }
}

// A survey's picture: its stations where their rows put them, the bit's marker
// where its row puts it, and each turn from the bit ending where predict, given
// the bit's shown direction and the turn's shown TF and L, takes the hole.
TEST(CliPicture, ASurveyWithItsBitAndTheTurnFromThere) {
  const std::string survey = ::testing::TempDir() + "azturn_survey.csv";
  {
    std::ofstream out(survey);
    out << "MD (m),Inc (deg),Azi (deg)\n1200,0,0\n1230,3,45\n1260,6.1,46.5\n1290,9.2,48\n1320,12.2,49.4\n";
  }
  const std::string file = ::testing::TempDir() + "azturn_survey.svg";
  std::remove(file.c_str());
  const std::vector<std::string> args{"--per", "30",   "survey",         survey, "--tie", "1200,0,0", "--bit",
                                      "15",    "--target-azimuth", "60", "--build-rate", "3"};
  const ProgramRun plain = Cli(args);
  std::vector<std::string> with_svg = args;
  with_svg.insert(with_svg.end(), {"--svg", file});
  const ProgramRun drawn = Cli(with_svg);
  EXPECT_EQ(drawn.status, 0);
  EXPECT_EQ(drawn.out, plain.out);
  EXPECT_EQ(drawn.err, plain.err);
  const std::string svg = ReadFile(file);
  ASSERT_FALSE(svg.empty());

  // The rows: N and E of each station (columns 5 and 6), the bit last; then the
  // table of `all` from the bit.
  std::vector<std::pair<double, double>> rows;  // (N, E)
  std::istringstream lines(drawn.out);
  std::string line, a1, q1;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line) && !line.empty()) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    rows.push_back({std::stod(f[4]), std::stod(f[5])});
    a1 = f[1];
    q1 = f[2];
  }
  ASSERT_EQ(rows.size(), 6u);  // the tie-on, four stations, the bit

  const ReadPicture picture(svg);
  const std::vector<Dot> stations = picture.Dots(svg, plot::kStationColour);
  ASSERT_EQ(stations.size(), 10u);  // five in each panel
  const double tolerance = 0.02 / picture.plan_scale + 2e-3;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR((stations[i].x - stations[0].x) / picture.plan_scale, rows[i].second, tolerance);
    EXPECT_NEAR((stations[0].y - stations[i].y) / picture.plan_scale, rows[i].first, tolerance);
  }
  const testing::RenderedImage image = testing::RenderSvg(svg);
  const auto plan_at = [&](double n, double e) {
    return Dot{stations[0].x + e * picture.plan_scale, stations[0].y - n * picture.plan_scale};
  };
  const Dot bit = plan_at(rows[5].first, rows[5].second);
  EXPECT_TRUE(image.HasNear(bit.x, bit.y, 1, testing::ParseHexColour(plot::kBitColour), 6));

  // The turn from the bit: the table's TF and L after the "from the bit" line.
  std::getline(lines, line);  // from the bit: azturn-cli --per 30 all A1 Q1 K Q2
  EXPECT_NE(line.find("all " + a1 + " " + q1 + " 3 60"), std::string::npos) << line;
  std::getline(lines, line);  // the table's header
  for (std::size_t n = 0; n < 3; ++n) {
    ASSERT_TRUE(std::getline(lines, line));
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; cells >> cell;) f.push_back(cell);
    SCOPED_TRACE(line);
    auto p = Results(Cli({"predict", a1, q1, f[3], "3", f[7], "--per", "30"}).out);
    ASSERT_EQ(p.size(), 6u);
    const std::vector<Dot> end = picture.Dots(svg, plot::TurnColour(n));
    ASSERT_EQ(end.size(), 2u);
    const Dot expected = plan_at(rows[5].first + p["N"], rows[5].second + p["E"]);
    EXPECT_NEAR(end[0].x, expected.x, 0.02 + 2e-3 * picture.plan_scale * 2);
    EXPECT_NEAR(end[0].y, expected.y, 0.02 + 2e-3 * picture.plan_scale * 2);
    // The renderer draws the dot there, unless a later turn's dot covers it.
    bool covered = false;
    for (std::size_t later = n + 1; later < 3; ++later) {
      const Dot other = picture.Dots(svg, plot::TurnColour(later)).at(0);
      covered = covered || std::hypot(other.x - end[0].x, other.y - end[0].y) < 8;
    }
    if (!covered) {
      EXPECT_LE(testing::ColourDistance(image.At(end[0].x, end[0].y), testing::ParseHexColour(plot::TurnColour(n))), 6);
    }
  }
}

// What a survey's picture shows beside the data, rendered: each station's MD
// beside it, the dashed leg from the last station to the bit, the north arrow,
// the unit on every axis, and the arrow toward the target azimuth from the bit.
TEST(CliPicture, ASurveyShowsItsDepthsTheLegToTheBitNorthUnitsAndTheTarget) {
  const std::string survey = ::testing::TempDir() + "azturn_marks.csv";
  {
    std::ofstream out(survey);
    out << "MD,Inc,Azi\n1200,0,0\n1230,3,45\n1260,6.1,46.5\n1290,9.2,48\n1320,12.2,49.4\n";
  }
  const std::string file = ::testing::TempDir() + "azturn_marks.svg";
  std::remove(file.c_str());
  const ProgramRun run = Cli({"--per", "30", "survey", survey, "--tie", "1200,0,0", "--bit", "60", "--target-azimuth",
                              "120", "--build-rate", "3", "--svg", file});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(file);
  const ReadPicture picture(svg);
  const testing::RenderedImage image = testing::RenderSvg(svg);
  const auto dark_near = [&](double x, double y, int radius) {
    for (int dx = -radius; dx <= radius; ++dx)
      for (int dy = -radius; dy <= radius; ++dy) {
        const testing::Rgb c = image.At(x + dx, y + dy);
        if (c.r + c.g + c.b < 3 * 130) return true;
      }
    return false;
  };

  for (const char* md : {"1200", "1320"}) EXPECT_NE(svg.find(std::string(">MD ") + md + "<"), std::string::npos) << md;
  for (const char* title : {"East", "North", "TVD"})
    EXPECT_NE(svg.find(std::string(">") + title + " (length units)<"), std::string::npos) << title;

  // The north arrow: under its letter, a dark shaft pointing up.
  const auto n = svg.find(">N</text>");
  ASSERT_NE(n, std::string::npos);
  const Element letter = Elements(svg.substr(svg.rfind("<text ", n)), "text").at(0);
  const double nx = letter.Number("x"), ny = letter.Number("y");
  EXPECT_LT(nx, picture.width / 2) << "in the plan view";
  EXPECT_TRUE(dark_near(nx, ny - 4, 3)) << "the letter";
  EXPECT_TRUE(dark_near(nx, ny + 18, 0)) << "the shaft";
  EXPECT_FALSE(dark_near(nx - 6, ny + 18, 0));

  // The last station and the bit, from their rows: the leg between them is
  // dashed in the stations' colour.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line) && !line.empty()) {
    std::istringstream fields(line);
    rows.emplace_back();
    for (std::string field; std::getline(fields, field, ',');) rows.back().push_back(field);
  }
  ASSERT_EQ(rows.size(), 6u);
  ASSERT_EQ(rows[5][13], "bit");
  // The tie-on's marker is the first drawn.
  const Dot origin = picture.Dots(svg, plot::kStationColour).at(0);
  const auto plan_at = [&](const std::vector<std::string>& row) {
    return Dot{origin.x + std::stod(row[5]) * picture.plan_scale, origin.y - std::stod(row[4]) * picture.plan_scale};
  };
  const Dot last = plan_at(rows[4]), bit = plan_at(rows[5]);
  ASSERT_GT(std::hypot(bit.x - last.x, bit.y - last.y), 20);
  int dashes = 0;
  for (int i = 0; i < 20; ++i) {
    const double t = 0.25 + 0.5 * i / 19;
    dashes += image.HasNear(last.x + t * (bit.x - last.x), last.y + t * (bit.y - last.y), 1,
                            testing::ParseHexColour(plot::kStationColour), 60)
                  ? 1
                  : 0;
  }
  EXPECT_GE(dashes, 14);
  // The target direction: an arrow from the bit toward azimuth 120, under the
  // turns (which head there too): seen along most of its length.
  const double az = 120 * std::acos(-1.0) / 180;
  int seen = 0;
  for (int px = 15; px <= 60; px += 5) {
    const Dot along{bit.x + px * std::sin(az), bit.y - px * std::cos(az)};
    seen += image.HasNear(along.x, along.y, 1, testing::ParseHexColour(plot::kTargetColour), 10) ? 1 : 0;
  }
  EXPECT_GE(seen, 5);
  EXPECT_NE(svg.find(">Target azimuth 120\xC2\xB0<"), std::string::npos);
}

TEST(CliPicture, TakesTheFileBeforeTheWordOrAfterTheValuesAndReportsAFileItCannotWrite) {
  const std::string file = ::testing::TempDir() + "azturn_single.svg";
  std::remove(file.c_str());
  // Negative values stay values; a single method draws its one arc.
  ProgramRun run = Cli({"hold", "30", "40", "-3", "60", "--svg", file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t-332.062\n");
  const std::string after = ReadFile(file);
  EXPECT_NE(after.find(">hold: TF 98.682\xC2\xB0 R, L -332.062<"), std::string::npos);
  std::remove(file.c_str());
  run = Cli({"--svg", file, "hold", "30", "40", "-3", "60"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(file), after);
  std::remove(file.c_str());
  run = Cli({"--json", "ninety", "30", "40", "3", "60", "--svg=" + file});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(ReadFile(file).find(">ninety: TF 90\xC2\xB0 R, L 343.803<"), std::string::npos);

  const struct {
    std::vector<std::string> args;
    int status;
    const char* err_start;
  } cases[] = {
      {{"all", "30", "0", "3", "120", "--svg", ""}, 2, "azturn-cli: --svg: the file name is empty\n"},
      {{"hold", "30", "40", "3", "60", "--svg"}, 2, "azturn-cli: --svg needs a file name\n"},
      {{"--svg=", "hold", "30", "40", "3", "60"}, 2, "azturn-cli: --svg: the file name is empty\n"},
      {{"predict", "30", "0", "90", "3", "100", "--svg", file}, 2,
       "azturn-cli: --svg draws the turn of METHOD, all or steer, not predict\n"},
      {{"--svg", file, "--csv", "-"}, 2, "azturn-cli: --svg draws the turn of METHOD, all or steer, not the batch\n"},
      {{"hold", "30", "40", "3", "60", "--svg", "/nonexistent-dir/x.svg"},
       2,
       "azturn-cli: cannot write '/nonexistent-dir/x.svg': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.err_start;
    EXPECT_EQ(run.err.substr(0, std::string(c.err_start).size()), c.err_start);
  }
}

}  // namespace
}  // namespace azturn
