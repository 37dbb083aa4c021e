#include "cli/survey_wells.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/row_printer.h"
#include "cli/unit_label.h"
#include "command/angle_display.h"
#include "numtext/format_result.h"
#include "survey/bit_projection.h"
#include "survey/resampling.h"

namespace azturn::cli {
namespace {

using survey::StationPoint;
using Kind = rows::StationKind;

constexpr std::size_t kReadPiece = 1 << 16;
constexpr std::size_t kWriteAt = 1 << 16;

struct Well {
  std::string name;
  std::deque<survey::SurveyStation> stations;
  std::string refused;  // the first bad station's message
};

// The wells of the file in the order they first appear.
class Wells {
public:
  Well& Named(const std::string& name) {
    const auto [at, added] = index_.try_emplace(name, wells_.size());
    if (added) wells_.push_back(Well{name, {}, {}});
    return wells_[at->second];
  }
  std::deque<Well>& All() { return wells_; }

private:
  std::map<std::string, std::size_t, std::less<>> index_;
  std::deque<Well> wells_;
};

// One well's rows: its points, the kind of each, and what the rows show.
struct WellRows {
  std::vector<std::pair<StationPoint, Kind>> rows;
  double vs_azimuth = 0;
  const char* vs_source = "";
};

WellRows Compute(const Well& well, const SurveyRunOptions& options) {
  std::vector<StationPoint> points;
  points.reserve(well.stations.size());
  survey::WalkStations(well.stations, options.tie, options.per, [&](const StationPoint& p) { points.push_back(p); });
  WellRows out;
  if (options.resample.Any()) {
    for (const survey::ResampledPoint& p : survey::Resample(points, options.resample, options.per))
      out.rows.emplace_back(p.point, ResampledKind(p, points.front()));
  } else {
    out.rows.reserve(points.size() + 1);
    for (std::size_t i = 0; i < points.size(); ++i) out.rows.emplace_back(points[i], i == 0 ? Kind::TieOn : Kind::Survey);
  }
  if (options.bit) out.rows.emplace_back(survey::ProjectBit(points.back(), *options.bit, options.per), Kind::Bit);
  const auto section = SectionAzimuth(options, points.back());
  out.vs_azimuth = section.first;
  out.vs_source = section.second;
  return out;
}

// The rows of `survey`, each after a cell with its well's name.
class WellWriter {
public:
  WellWriter(OutputForm form, ByteSink& out, const std::string& column, const SurveyRunOptions& options)
      : printer_(form == OutputForm::Text ? RowForm::Csv : RowForm::JsonLines),
        json_(form != OutputForm::Text),
        out_(out),
        column_(column),
        options_(options) {
    if (!json_) {
      AppendCsvField(text_, column_);
      text_ += ',';
      printer_.AppendHeader(text_);
    }
  }

  void Write(const std::string& well, const WellRows& rows) {
    for (const auto& [point, kind] : rows.rows) {
      row_.Fill(point, kind, options_.tie, rows.vs_azimuth,
                options_.bit ? survey::BitMethodName(options_.bit->method) : nullptr);
      if (json_) {
        text_ += "{";
        AppendJsonString(text_, column_);
        text_ += ':';
        AppendJsonString(text_, well);
        const std::size_t at = text_.size();
        printer_.AppendRow(text_, row_.Cells());
        text_[at] = ',';  // the row's own '{'
      } else {
        AppendCsvField(text_, well);
        text_ += ',';
        printer_.AppendRow(text_, row_.Cells());
      }
      if (text_.size() >= kWriteAt) Flush();
    }
  }

  void Flush() {
    out_.Write(text_);
    text_.clear();
  }

private:
  RowPrinter<rows::kStationColumns> printer_;
  bool json_;
  ByteSink& out_;
  const std::string& column_;
  const SurveyRunOptions& options_;
  rows::StationRow row_;
  std::string text_;
};

std::string WellName(const std::string& name) { return "well '" + name + "'"; }

std::string ShownNumber(double value) {
  char text[kFormattedResultRoom];
  return std::string(text, FormatResultTo(value, text));
}

}  // namespace

int RunSurveyWells(ByteSource& in, const SurveyRunOptions& options, const std::string& well_column, OutputForm form,
                   ByteSink& out, std::FILE* err) {
  Wells wells;
  survey::SurveyReadOptions read = options.read;
  read.group_column = well_column;
  read.bad_station = [&wells](const std::string& group, const survey::SurveyError& e) {
    Well& well = wells.Named(group);
    if (well.refused.empty()) well.refused = e.what();
  };
  survey::SurveyReader reader(read, [&wells](const survey::SurveyStation& s) {
    Well& well = wells.Named(s.group);
    if (well.refused.empty()) well.stations.push_back(s);
  });
  try {
    std::vector<char> piece(kReadPiece);
    while (const std::size_t got = in.Read(piece)) reader.Feed(std::string_view(piece.data(), got));
    reader.Finish();
  } catch (const survey::SurveyError& e) {
    // Only a file without a single good station goes on: each of its wells says why.
    const bool any_station = std::any_of(wells.All().begin(), wells.All().end(),
                                         [](const Well& w) { return !w.stations.empty(); });
    if (wells.All().empty() || any_station) {
      std::fprintf(err, "azturn-cli: survey: %s\n", e.what());
      return 2;
    }
  }

  // A unit in the header or a units row settles the unit and the basis of
  // every well, as it does for one survey.
  SurveyRunOptions settled = options;
  try {
    SettleUnit(settled, reader.Facts());
  } catch (const survey::SurveyError& e) {
    std::fprintf(err, "azturn-cli: survey: %s\n", e.what());
    return 2;
  }
  WriteUnitLine(settled, err);
  const rows::OutputBasis basis{settled.per, settled.unit};
  JsonKeysSink labelled(out, UnitKeys(basis), "");
  ByteSink& sink = form == OutputForm::Json ? static_cast<ByteSink&>(labelled) : out;

  WellWriter writer(form, sink, well_column, settled);
  int status = 0;
  for (Well& well : wells.All()) {
    if (well.refused.empty()) {
      try {
        const WellRows rows = Compute(well, settled);
        std::fprintf(err, "%s: vertical section azimuth %s (%s)\n", WellName(well.name).c_str(),
                     ShownNumber(ShownAzimuth(rows.vs_azimuth)).c_str(), rows.vs_source);
        writer.Write(well.name, rows);
        continue;
      } catch (const survey::SurveyError& e) {
        well.refused = e.what();
      } catch (const Exception& e) {
        well.refused = "the bit cannot be projected: " + e.Message();
      }
    }
    std::fprintf(err, "azturn-cli: survey: %s: %s\n", WellName(well.name).c_str(), well.refused.c_str());
    status = 2;
  }
  writer.Flush();
  labelled.Finish();
  return status;
}

}  // namespace azturn::cli
