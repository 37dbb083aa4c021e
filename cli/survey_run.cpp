#include "cli/survey_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
#include "table/spreadsheet.h"
#include "cli/unit_label.h"
#include "rows/course_yield.h"
#include "rows/rate_basis.h"

namespace azturn::cli {

void SettleUnit(SurveyRunOptions& options, const survey::SurveyFacts& facts) {
  if (options.unit && facts.unit && *options.unit != *facts.unit)
    throw survey::SurveyError(0, rows::UnitContradiction(*facts.unit, *options.unit));
  if (!options.unit) options.unit = facts.unit;
  if (options.unit && !options.per_given) options.per = rows::DefaultRateBasis(*options.unit);
}

void WriteUnitLine(const SurveyRunOptions& options, std::FILE* err) {
  if (!options.unit) return;
  std::fprintf(err, "unit %s; DLS, Build and Turn in %s\n", survey::LengthUnitSymbol(*options.unit),
               rows::RateBasisWords({options.per, options.unit}).c_str());
}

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

// The stations' rows, held until a block is full. With `yield_columns` (a file
// with a Slide or TFset column) each row has the course's yield after the
// station's columns.
class StationWriter {
public:
  StationWriter(OutputForm form, ByteSink& out, const survey::TieOn& origin, double vs_azimuth,
                const char* projection, const survey::Plan* plan, bool yield_columns = false)
      : printer_(form == OutputForm::Text ? RowForm::Csv : RowForm::JsonLines),
        yield_printer_(form == OutputForm::Text ? RowForm::Csv : RowForm::JsonLines),
        yield_columns_(yield_columns),
        form_(form),
        out_(out),
        origin_(origin),
        vs_azimuth_(vs_azimuth),
        projection_(projection),
        plan_(plan) {
    if (yield_columns_)
      yield_printer_.AppendHeader(text_);
    else
      printer_.AppendHeader(text_);
    if (plan_ && form_ == OutputForm::Text) text_.insert(text_.size() - 1, kPlanHeader);
  }

  // `yield`: the course ending at the station, where there is one.
  void Write(const StationPoint& p, Kind kind, const rows::CourseYield* yield = nullptr) {
    row_.Fill(p, kind, origin_, vs_azimuth_, projection_);
    if (yield_columns_) {
      if (yield)
        yield_.Fill(*yield);
      else
        yield_.Clear();
      std::array<rows::Cell, rows::kStationYieldColumns.size()> cells;
      std::copy(row_.Cells().begin(), row_.Cells().end(), cells.begin());
      std::copy(yield_.Cells().begin(), yield_.Cells().end(), cells.begin() + rows::kStationColumns.size());
      yield_printer_.AppendRow(text_, cells);
    } else {
      printer_.AppendRow(text_, row_.Cells());
    }
    if (plan_) AppendPlanCells(text_, form_, plan_->Deviation(p));
    if (text_.size() >= kWriteAt) Flush();
  }

  void Flush() {
    out_.Write(text_);
    text_.clear();
  }

private:
  RowPrinter<rows::kStationColumns> printer_;
  RowPrinter<rows::kStationYieldColumns> yield_printer_;
  bool yield_columns_;
  rows::YieldCells yield_;
  OutputForm form_;
  ByteSink& out_;
  survey::TieOn origin_;
  double vs_azimuth_;
  const char* projection_;
  const survey::Plan* plan_;
  rows::StationRow row_;
  std::string text_;
};

// Reads the survey to its end into `reader`. A spreadsheet met here came through
// a pipe: it is named, not read as text.
std::deque<survey::SurveyStation> ReadThrough(ByteSource& in, survey::SurveyReader& reader) {
  std::vector<char> piece(kReadPiece);
  bool first = true;
  while (const std::size_t got = in.Read(piece)) {
    const std::string_view bytes(piece.data(), got);
    if (first) {
      if (const auto format = table::SpreadsheetFormatOf(bytes))
        throw survey::SurveyError(0, std::string("standard input holds ") + table::SpreadsheetWords(*format) +
                                         ", which is read from its file: give the file's name as FILE");
      first = false;
    }
    reader.Feed(bytes);
  }
  return reader.Finish();
}

std::deque<survey::SurveyStation> ReadThrough(ByteSource& in, const survey::SurveyReadOptions& options,
                                              survey::SurveyReader::StationHandler each = {}) {
  survey::SurveyReader reader(options, std::move(each));
  return ReadThrough(in, reader);
}

// What the file says settles the unit, the basis and the tie-on. Throws
// SurveyError when the header's unit contradicts --units.
void Settle(SurveyRunOptions& options, const survey::SurveyFacts& facts) {
  SettleUnit(options, facts);
  if (!options.tie_given && facts.tie) options.tie = {(*facts.tie)[0], (*facts.tie)[1], (*facts.tie)[2]};
  if (options.on_settled) options.on_settled(options.per, options.unit);
}

// The keys the tie-on's JSON object adds: the file's notes and its north.
std::string FileKeys(const survey::SurveyFacts& facts) {
  std::string keys;
  if (!facts.notes.empty()) {
    keys += ",\"notes\":[";
    for (std::size_t i = 0; i < facts.notes.size(); ++i) {
      keys += i == 0 ? "\"" : ",\"";
      for (const char c : facts.notes[i]) {
        if (c == '"' || c == '\\') keys += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        keys += c;
      }
      keys += '"';
    }
    keys += ']';
  }
  if (facts.north) keys += ",\"north\":\"" + *facts.north + "\"";
  return keys;
}

// The last course of the survey with a slide, seen station by station: what
// --build-rate last turns at.
class LastSlidCourse {
public:
  void See(const survey::SurveyStation& s) {
    if (before_ && s.slide && *s.slide > 0) course_ = {*before_, s};
    before_ = s;
  }

  // The yield of that course in degrees per `per`; empty without one.
  std::optional<double> Yield(double per) const {
    if (!course_) return std::nullopt;
    const auto point = [](const survey::SurveyStation& s) {
      StationPoint p;
      p.md = s.md, p.inc = s.inc, p.azi = s.azi;
      return p;
    };
    return rows::YieldOfCourse(point(course_->first), point(course_->second), course_->second.slide, {}, per).yield;
  }

  // The depth where that course ends.
  double EndMd() const { return course_ ? course_->second.md : 0; }

private:
  std::optional<survey::SurveyStation> before_;
  std::optional<std::pair<survey::SurveyStation, survey::SurveyStation>> course_;
};

int Refused(std::FILE* err, const std::string& message) {
  std::fprintf(err, "azturn-cli: survey: %s\n", message.c_str());
  return 2;
}

}  // namespace

rows::StationKind ResampledKind(const survey::ResampledPoint& p, const StationPoint& tie_on) {
  if (p.interpolated) return Kind::Interpolated;
  return p.point.md == tie_on.md ? Kind::TieOn : Kind::Survey;
}

std::pair<double, const char*> SectionAzimuth(const SurveyRunOptions& options, const StationPoint& last) {
  if (options.vs_azimuth) return {survey::AzimuthInCircle(*options.vs_azimuth), "given"};
  if (options.target_azimuth) return {survey::AzimuthInCircle(*options.target_azimuth), "the target azimuth"};
  return {survey::ClosureAzimuth(last, options.tie), "the closure azimuth of the last station"};
}

namespace {

int Run(ByteSource* in, const Rewind& rewind,
        const std::function<std::deque<survey::SurveyStation>(survey::SurveyFacts&)>& read,
        SurveyRunOptions options, OutputForm form, ByteSink& sink, std::FILE* err) {
  // Everything is checked before the first row is written: a first pass over the
  // survey, which keeps the stations only when the input cannot be read again.
  // The walk starts at the first station, when the header has said what it says.
  std::deque<survey::SurveyStation> kept;
  survey::SurveyFacts facts;
  StationPoint last, bit;
  double first_md = 0;
  const bool resampling = options.resample.Any();
  std::vector<StationPoint> points;  // resampling: every station, in full
  std::vector<survey::ResampledPoint> resampled;
  std::optional<survey::Plan> plan;
  LastSlidCourse last_slid;
  try {
    if (read) {
      kept = read(facts);
    } else if (rewind && !resampling) {
      std::optional<survey::StationWalker> walker;
      survey::SurveyReader* reading = nullptr;
      survey::SurveyReader reader(options.read, [&](const survey::SurveyStation& s) {
        if (!walker) {
          facts = reading->Facts();
          Settle(options, facts);
          walker.emplace(options.tie, options.per, survey::LegDetail::NoToolfaces);
          first_md = s.md;
        }
        walker->Next(s);
        last_slid.See(s);
      });
      reading = &reader;
      ReadThrough(*in, reader);
      last = walker->LastInFull();
    } else {
      survey::SurveyReader reader(options.read);
      kept = ReadThrough(*in, reader);
      facts = reader.Facts();
    }
    if (!kept.empty()) {
      Settle(options, facts);
      for (const survey::SurveyStation& s : kept) last_slid.See(s);
      first_md = kept.front().md;
      if (resampling) {
        survey::WalkStations(kept, options.tie, options.per, [&](const StationPoint& p) { points.push_back(p); });
        last = points.back();
        resampled = survey::Resample(points, options.resample, options.per);
      } else {
        survey::StationWalker walker(options.tie, options.per, survey::LegDetail::NoToolfaces);
        for (const survey::SurveyStation& s : kept) walker.Next(s);
        last = walker.LastInFull();
      }
    }
    if (options.bit) bit = survey::ProjectBit(last, *options.bit, options.per);
    if (options.plan) plan.emplace(survey::PlanFor(*options.plan, facts, options.unit, options.per));
  } catch (const survey::SurveyError& e) {
    return Refused(err, e.what());
  } catch (const table::SpreadsheetError& e) {
    return Refused(err, e.what());
  } catch (const Exception& e) {
    return Refused(err, "the bit cannot be projected: " + e.Message());
  }
  // --build-rate last: the turn at the yield of the last slid course, as shown.
  std::optional<std::string> last_yield;
  std::optional<RejoinOptions> rejoin_options = options.rejoin;
  if ((options.turn && options.turn->last_yield) || (rejoin_options && rejoin_options->last_yield)) {
    const std::optional<double> yield = last_slid.Yield(options.per);
    if (!yield || !(*yield > 0))
      return Refused(err, "--build-rate last: no course of the survey was slid (a Slide column with a length "
                          "above 0 in a course that turns)");
    last_yield = NumberText(*yield);
    std::fprintf(err, "build rate %s: the yield of the last slide, in the course to MD %s\n", last_yield->c_str(),
                 NumberText(last_slid.EndMd()).c_str());
    if (options.on_build_rate) options.on_build_rate(*last_yield);
    // The way back turns at the rate as shown, as the turn does.
    if (rejoin_options && rejoin_options->last_yield) rejoin_options->k = std::strtod(last_yield->c_str(), nullptr);
  }
  std::optional<RejoinAnswer> rejoin;
  if (plan && rejoin_options) {
    try {
      rejoin = AnswerRejoin(*plan, options.bit ? bit : last, options.bit.has_value(), *rejoin_options, options.per);
    } catch (const survey::SurveyError& e) {
      return Refused(err, e.what());
    } catch (const Exception& e) {
      return Refused(err, "--rejoin: " + e.Message());
    }
  }
  if (plan && options.on_plan) options.on_plan(*plan, rejoin ? &*rejoin : nullptr);
  const rows::OutputBasis basis{options.per, options.unit};
  JsonKeysSink labelled(sink, UnitKeys(basis), FileKeys(facts));
  ByteSink& out = form == OutputForm::Json ? static_cast<ByteSink&>(labelled) : sink;
  WriteUnitLine(options, err);
  if (facts.north) std::fprintf(err, "azimuths from %s north\n", facts.north->c_str());
  if (first_md > 0 && !options.tie_given && !facts.tie)
    std::fprintf(err, "TVD measured from the first station (MD %s): --tie TVD,N,E gives its position\n",
                 NumberText(first_md).c_str());

  // Plain names, not a structured binding: the stations' lambda below takes
  // the azimuth, and clang 14 cannot capture a binding.
  const auto section = SectionAzimuth(options, last);
  const double vs_azimuth = section.first;
  const char* const vs_source = section.second;
  std::fprintf(err, "vertical section azimuth %s (%s)\n", NumberText(ShownAzimuth(vs_azimuth)).c_str(),
               vs_source);

  const bool yield_columns = (facts.slide_column || facts.tf_set_column) && !resampling;
  StationWriter writer(form, out, options.tie, vs_azimuth,
                       options.bit ? survey::BitMethodName(options.bit->method) : nullptr, plan ? &*plan : nullptr,
                       yield_columns);
  bool first = true;
  const auto write = [&](const StationPoint& p, const rows::CourseYield* yield) {
    const Kind kind = first ? Kind::TieOn : Kind::Survey;
    writer.Write(p, kind, yield);
    if (options.on_station) options.on_station(p, kind, vs_azimuth);
    first = false;
  };
  // The station with the yield of the course ending there.
  StationPoint before;
  const auto write_with_yield = [&](const StationPoint& p, const survey::SurveyStation& s) {
    if (!yield_columns) return write(p, nullptr);
    const rows::CourseYield yield =
        first ? rows::CourseYield{} : rows::YieldOfCourse(before, p, s.slide, s.tf_set, options.per);
    before = p;
    write(p, &yield);
  };
  if (resampling) {
    for (const survey::ResampledPoint& p : resampled) writer.Write(p.point, ResampledKind(p, points.front()));
    for (std::size_t i = 0; options.on_station && i < points.size(); ++i)
      options.on_station(points[i], i == 0 ? Kind::TieOn : Kind::Survey, vs_azimuth);
  } else if (rewind) {
    rewind();
    survey::StationWalker walker(options.tie, options.per);
    try {
      ReadThrough(*in, options.read, [&](const survey::SurveyStation& s) { write_with_yield(walker.Next(s), s); });
    } catch (const survey::SurveyError& e) {
      writer.Flush();
      return Refused(err, std::string("the survey changed while it was read: ") + e.what());
    }
  } else {
    survey::StationWalker walker(options.tie, options.per);
    for (const survey::SurveyStation& s : kept) write_with_yield(walker.Next(s), s);
  }
  if (options.bit) {
    writer.Write(bit, Kind::Bit);
    if (options.on_station) options.on_station(bit, Kind::Bit, vs_azimuth);
  }
  writer.Flush();
  if (!options.turn) {
    const int status = rejoin ? WriteRejoin(*rejoin, *rejoin_options, form, options.per, out, err) : 0;
    labelled.Finish();
    return status;
  }

  // The turn starts from the direction as shown, so that typing the shown numbers
  // into `all` (and `steer`) gives the same answer.
  const StationPoint& from = options.bit ? bit : last;
  const auto [a1, q1] = rows::ShownDirection(from);
  SurveyTurn turn = *options.turn;
  if (last_yield) turn.K = *last_yield;
  // As typed again: the basis as --per, so that the table is the one shown here.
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
  if (rejoin) status = std::max(status, WriteRejoin(*rejoin, *rejoin_options, form, options.per, out, err));
  labelled.Finish();
  return status;
}

}  // namespace

int RunSurvey(ByteSource& in, const Rewind& rewind, const SurveyRunOptions& options, OutputForm form,
              ByteSink& out, std::FILE* err) {
  return Run(&in, rewind, {}, options, form, out, err);
}

int RunSurveyRead(const std::function<std::deque<survey::SurveyStation>(survey::SurveyFacts&)>& read,
                  const SurveyRunOptions& options, OutputForm form, ByteSink& out, std::FILE* err) {
  return Run(nullptr, {}, read, options, form, out, err);
}

}  // namespace azturn::cli
