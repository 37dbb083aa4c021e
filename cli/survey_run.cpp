#include "cli/survey_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "cli/all_methods.h"
#include "cli/row_printer.h"
#include "cli/steer_run.h"
#include "command/angle_display.h"
#include "numtext/format_result.h"
#include "survey/angles.h"
#include "survey/vertical_section.h"

namespace azturn::cli {
namespace {

using survey::StationPoint;

constexpr std::size_t kReadPiece = 1 << 16;
constexpr std::size_t kWriteAt = 1 << 16;  // bytes held before they go to the sink

// The shown text of a number.
void AppendNumber(std::string& out, double value) {
  char text[kFormattedResultRoom];
  out.append(text, FormatResultTo(value, text));
}

std::string NumberText(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

using Kind = rows::StationKind;

// The stations' rows, held until a block is full.
class StationWriter {
public:
  StationWriter(OutputForm form, ByteSink& out, const survey::TieOn& origin, double vs_azimuth,
                const char* projection)
      : printer_(form == OutputForm::Text ? RowForm::Csv : RowForm::JsonLines),
        out_(out),
        origin_(origin),
        vs_azimuth_(vs_azimuth),
        projection_(projection) {
    printer_.AppendHeader(text_);
  }

  void Write(const StationPoint& p, Kind kind) {
    row_.Fill(p, kind, origin_, vs_azimuth_, projection_);
    printer_.AppendRow(text_, row_.Cells());
    if (text_.size() >= kWriteAt) Flush();
  }

  void Flush() {
    out_.Write(text_);
    text_.clear();
  }

private:
  RowPrinter<rows::kStationColumns> printer_;
  ByteSink& out_;
  survey::TieOn origin_;
  double vs_azimuth_;
  const char* projection_;
  rows::StationRow row_;
  std::string text_;
};

// Reads the survey to its end: the stations go to `each`, or are kept and returned.
std::deque<survey::SurveyStation> ReadThrough(ByteSource& in, const survey::SurveyReadOptions& options,
                                              survey::SurveyReader::StationHandler each = {}) {
  survey::SurveyReader reader(options, std::move(each));
  std::vector<char> piece(kReadPiece);
  while (const std::size_t got = in.Read(piece)) reader.Feed(std::string_view(piece.data(), got));
  return reader.Finish();
}

int Refused(std::FILE* err, const std::string& message) {
  std::fprintf(err, "azturn-cli: survey: %s\n", message.c_str());
  return 2;
}

// The azimuth of the vertical section and what it is.
std::pair<double, const char*> SectionAzimuth(const SurveyRunOptions& options, const StationPoint& last) {
  if (options.vs_azimuth) return {survey::AzimuthInCircle(*options.vs_azimuth), "given"};
  if (options.target_azimuth) return {survey::AzimuthInCircle(*options.target_azimuth), "the target azimuth"};
  return {survey::ClosureAzimuth(last, options.tie), "the closure azimuth of the last station"};
}

}  // namespace

std::array<std::string, 2> ShownDirection(const StationPoint& station) {
  return {NumberText(station.inc), NumberText(ShownAzimuth(station.azi))};
}

int RunSurvey(ByteSource& in, const Rewind& rewind, const SurveyRunOptions& options, OutputForm form,
              ByteSink& out, std::FILE* err) {
  // Everything is checked before the first row is written: a first pass over the
  // survey, which keeps the stations only when the input cannot be read again.
  std::deque<survey::SurveyStation> kept;
  StationPoint last, bit;
  try {
    if (rewind) {
      survey::StationWalker walker(options.tie, options.per, survey::LegDetail::NoToolfaces);
      ReadThrough(in, options.read, [&](const survey::SurveyStation& s) { walker.Next(s); });
      last = walker.LastInFull();
    } else {
      kept = ReadThrough(in, options.read);
      survey::StationWalker walker(options.tie, options.per, survey::LegDetail::NoToolfaces);
      for (const survey::SurveyStation& s : kept) walker.Next(s);
      last = walker.LastInFull();
    }
    if (options.bit) bit = survey::ProjectBit(last, *options.bit, options.per);
  } catch (const survey::SurveyError& e) {
    return Refused(err, e.what());
  } catch (const Exception& e) {
    return Refused(err, "the bit cannot be projected: " + e.Message());
  }

  // Plain names, not a structured binding: the stations' lambda below takes
  // the azimuth, and clang 14 cannot capture a binding.
  const auto section = SectionAzimuth(options, last);
  const double vs_azimuth = section.first;
  const char* const vs_source = section.second;
  std::fprintf(err, "vertical section azimuth %s (%s)\n", NumberText(ShownAzimuth(vs_azimuth)).c_str(),
               vs_source);

  StationWriter writer(form, out, options.tie, vs_azimuth,
                       options.bit ? survey::BitMethodName(options.bit->method) : nullptr);
  bool first = true;
  const auto write = [&](const StationPoint& p) {
    const Kind kind = first ? Kind::TieOn : Kind::Survey;
    writer.Write(p, kind);
    if (options.on_station) options.on_station(p, kind, vs_azimuth);
    first = false;
  };
  if (rewind) {
    rewind();
    survey::StationWalker walker(options.tie, options.per);
    try {
      ReadThrough(in, options.read, [&](const survey::SurveyStation& s) { write(walker.Next(s)); });
    } catch (const survey::SurveyError& e) {
      writer.Flush();
      return Refused(err, std::string("the survey changed while it was read: ") + e.what());
    }
  } else {
    survey::WalkStations(kept, options.tie, options.per, write);
  }
  if (options.bit) {
    writer.Write(bit, Kind::Bit);
    if (options.on_station) options.on_station(bit, Kind::Bit, vs_azimuth);
  }
  writer.Flush();
  if (!options.turn) return 0;

  // The turn starts from the direction as shown, so that typing the shown numbers
  // into `all` (and `steer`) gives the same answer.
  const StationPoint& from = options.bit ? bit : last;
  const auto [a1, q1] = ShownDirection(from);
  const SurveyTurn& turn = *options.turn;
  const std::string said = std::string("from the ") + (options.bit ? "bit" : "last station") +
                           ": azturn-cli " +
                           (options.per == 100 ? "" : "--per " + survey::MessageNumber(options.per) + " ");
  if (form == OutputForm::Text)
    out.Write("\n" + said + "all " + a1 + " " + q1 + " " + turn.K + " " + turn.Q2 + "\n");
  int status = RunAllMethods({a1, q1, turn.K, turn.Q2}, form, options.per, out);
  if (turn.A2) {
    // The options that change steer's text, so that its line gives it again.
    std::string shown;
    if (options.steer.mtf_below != SteerShown{}.mtf_below)
      shown += "--mtf-below " + survey::MessageNumber(options.steer.mtf_below) + " ";
    if (options.steer.declination != 0)
      shown += "--declination " + survey::MessageNumber(static_cast<double>(options.steer.declination)) + " ";
    if (form == OutputForm::Text)
      out.Write("\n" + said + shown + "steer " + a1 + " " + q1 + " " + *turn.A2 + " " + turn.Q2 + " " + turn.K +
                "\n");
    status = std::max(status, RunSteer({a1, q1, *turn.A2, turn.Q2, turn.K}, form, options.per, out, err, options.steer));
  }
  return status;
}

}  // namespace azturn::cli
