/*
 * Loads a plan file and turns it into the Plan that survey stations are measured against.
 * ReadPlanFile reads the whole file into memory and checks its first bytes for a spreadsheet
 * format. A workbook's rows go to a SurveyReader one by one; plain text is fed to a default reader
 * in one piece. Either way the stations and the facts the reader noticed end up in a PlanInput.
 * PlanFor then checks that the plan agrees with the survey's north and depth unit, chooses the
 * tie-on, walks the stations by minimum curvature and builds the Plan, so ReadPlanFile must run
 * first.
 */
#include "survey/plan_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "survey/survey_error.h"
#include "table/spreadsheet.h"

namespace azturn::survey {
namespace {

// Every message thrown from this file starts with this, so the user can tell a plan's errors from
// the survey's own.
std::string Prefix(const std::string& file) { return "--plan " + file + ": "; }

}  // namespace

PlanInput ReadPlanFile(const std::string& file) {
  PlanInput plan;
  plan.file = file;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw survey::SurveyError(0, Prefix(file) + "cannot open it: " + std::strerror(errno));
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  try {
    // Only the first eight bytes are looked at (fewer if the file is shorter). A workbook is then
    // read again by its path rather than from the text already loaded.
    if (const auto format = table::SpreadsheetFormatOf(std::string_view(text).substr(0, 8))) {
      const table::Sheet sheet = table::ReadSpreadsheet(file, *format, std::nullopt);
      survey::SurveyReadOptions options;
      // Spreadsheet rows are named "row N" in the reader's messages.
      options.row_word = "row";
      survey::SurveyReader reader(options);
      for (const table::SheetRow& row : sheet.rows) reader.FeedRow(row.number, row.cells);
      plan.stations = reader.Finish();
      plan.facts = reader.Facts();
    } else {
      survey::SurveyReader reader;
      reader.Feed(text);
      plan.stations = reader.Finish();
      plan.facts = reader.Facts();
    }
  } catch (const survey::SurveyError& e) {
    // A reader's error keeps its line and only gains the file prefix; a spreadsheet error carries
    // no line, so it gets 0.
    throw survey::SurveyError(e.Line(), Prefix(file) + e.what());
  } catch (const table::SpreadsheetError& e) {
    throw survey::SurveyError(0, Prefix(file) + e.what());
  }
  return plan;
}

survey::Plan PlanFor(const PlanInput& plan, const survey::SurveyFacts& survey_facts,
                     const std::optional<survey::LengthUnit>& survey_unit, double per) {
  const std::string prefix = Prefix(plan.file);
  // Refused only when both sides name a north and the two differ; if either side names none, the
  // check passes.
  if (plan.facts.north && survey_facts.north && *plan.facts.north != *survey_facts.north)
    throw survey::SurveyError(0, prefix + "its azimuths are from " + *plan.facts.north + " north, the survey's from " +
                                     *survey_facts.north + " north: give both from the same north");
  // The same rule for the depth unit: a unit missing on either side is not checked.
  if (plan.facts.unit && survey_unit && *plan.facts.unit != *survey_unit)
    throw survey::SurveyError(0, prefix + "its depths are in " + survey::LengthUnitSymbol(*plan.facts.unit) +
                                     ", the survey's in " + survey::LengthUnitSymbol(*survey_unit) +
                                     ": give both in the same unit");
  // The tie-on: an explicit one wins over the file's position columns; with neither, TieOn stays
  // as it is default-constructed.
  survey::TieOn tie;
  if (plan.tie) {
    tie = *plan.tie;
  } else if (plan.facts.tie) {
    tie = {(*plan.facts.tie)[0], (*plan.facts.tie)[1], (*plan.facts.tie)[2]};
  }
  std::vector<survey::StationPoint> points;
  try {
    // Each point WalkStations reports is collected in order and becomes one of the Plan's
    // stations.
    survey::WalkStations(plan.stations, tie, per, [&points](const survey::StationPoint& p) { points.push_back(p); });
  } catch (const survey::SurveyError& e) {
    // An error from the walk keeps its line and gains the same file prefix.
    throw survey::SurveyError(e.Line(), prefix + e.what());
  }
  return survey::Plan(std::move(points));
}

}  // namespace azturn::survey
