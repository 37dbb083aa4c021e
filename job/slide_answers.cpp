/*
 * Builds the motor yield and slide sheet answers as texts matching the command-line tool's output.
 * YieldFromLastSlide turns the two stations into shown direction texts, writes the matching
 * command line, then hands those same texts to MotorYieldFromEntries so the answer is the one that
 * command would give. ComputeSlideSheet does the same with SlideSheetFromEntries. Each answer's
 * command is filled before computing, so it is there even when the computation is refused, and
 * failures become a message rather than an exception. SlideSheetText lays a finished sheet out as
 * lines.
 */
#include "job/slide_answers.h"

#include <string_view>

#include "base/exceptions.h"
#include "command/exception_text.h"
#include "command/motor_yield.h"
#include "command/slide_sheet.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "rows/station_row.h"
#include "survey/survey_error.h"

// The texts follow azturn-cli slide and yield (cli/slide_command.cpp), text form.

namespace azturn::job {
namespace {

std::string Shown(long double value) { return FormatResult(value); }

// A toolface as a person reads it: its side; at a vertical hole the azimuth it
// builds toward, from north.
std::string ShownToolface(double radians, bool vertical) {
  // At a vertical hole a toolface has no side, so it is shown as the azimuth it builds toward with
  // "MTF".
  if (vertical) return Shown(AzimuthDegrees(radians)) + " MTF";
  return ToolfaceWithSide(ToolfaceDegrees(radians));
}

// A per of 100 is left out of the command; any other value gives "--per N " with its trailing
// space, so it sits before the subcommand, as in "--per 30 ".
std::string PerOption(double per) { return per == 100 ? "" : "--per " + survey::MessageNumber(per) + " "; }

// Rates of zero give nothing; otherwise the option carries its own leading space for the end of
// the command.
std::string RotateOption(double build, double turn) {
  if (build == 0 && turn == 0) return "";
  return " --rotate=" + survey::MessageNumber(build) + "," + survey::MessageNumber(turn);
}

}  // namespace

MotorYieldAnswer YieldFromLastSlide(const survey::StationPoint& before, const survey::StationPoint& last,
                                    const std::string& slid, double rotate_build, double rotate_turn, double per,
                                    const std::string& tf_set) {
  MotorYieldAnswer answer;
  // The shown texts of each station, used both in the command and as the entries computed from, so
  // the two agree.
  const auto [a1, q1] = rows::ShownDirection(before);
  const auto [a2, q2] = rows::ShownDirection(last);
  // The course is the depth difference of the two stations, written as a message number.
  const std::string course = survey::MessageNumber(last.md - before.md);
  answer.command = "azturn-cli " + PerOption(per) + "yield " + a1 + " " + q1 + " " + a2 + " " + q2 + " " + course +
                   " " + slid + RotateOption(rotate_build, rotate_turn);
  // A toolface set of only spaces and tabs counts as none typed.
  const bool has_set = tf_set.find_first_not_of(" \t") != std::string::npos;
  if (has_set) answer.command += " --tf " + tf_set;
  MotorYield result;
  std::optional<double> set;
  // The set is parsed before the yield, so a bad one stops with its message and no yield is
  // computed.
  if (has_set) {
    try {
      set = ParseDouble(tf_set);
    } catch (const Exception& e) {
      answer.message = "--tf: " + e.Message();  // as yield refuses it
      return answer;
    }
  }
  try {
    MotorYieldOptions options;
    options.per = per;
    options.rotate_build = rotate_build;
    options.rotate_turn = rotate_turn;
    using Sv = std::string_view;
    // Entries in the order of the yield command's arguments: start direction, end direction,
    // course, length slid.
    result = MotorYieldFromEntries({Sv(a1), Sv(q1), Sv(a2), Sv(q2), Sv(course), Sv(slid)}, options);
  } catch (const Exception& e) {
    answer.message = ExceptionBoxText(e.Message());
    return answer;
  }
  // A toolface the yield could not give shows as "-".
  const auto tf_text = [](const std::optional<double>& tf, bool vertical) {
    return tf ? ShownToolface(*tf, vertical) : std::string("-");
  };
  answer.Y = Shown(static_cast<double>(InclinationDegrees(result.Y)));
  answer.TF = tf_text(result.TF, result.vertical_start);
  answer.TF2 = tf_text(result.TF2, result.vertical_end);
  // The effective toolface is always shown by its side, never as an azimuth.
  answer.TFeff = tf_text(result.TFeff, false);
  answer.DLS = Shown(static_cast<double>(InclinationDegrees(result.DLS)));
  answer.yield = Shown(static_cast<double>(InclinationDegrees(result.yield)));
  // With a set, the error needs an effective toolface to measure from; without one it is "-".
  if (set) answer.TF_error = result.TFeff ? Shown(static_cast<double>(ToolfaceErrorDegrees(*result.TFeff, *set))) : "-";
  return answer;
}

SlideSheetAnswer ComputeSlideSheet(const SlideSheetInputs& in) {
  SlideSheetAnswer answer;
  SlideSheetOptions options;
  options.per = in.per;
  // With no stand given, 0 is passed and also written into the command as "--stand 0".
  options.stand = in.stand.value_or(0);
  options.first = in.first;
  options.md0 = in.md0;
  options.rotate_build = in.rotate_build;
  options.rotate_turn = in.rotate_turn;
  options.place = in.slide_last ? SlidePlace::Last : SlidePlace::First;
  options.as_shown = true;  // the text's sheet: each stand followed from its shown TF and slide
  // Built before the sheet is computed so a refused or unreachable sheet still carries its
  // command.
  answer.command = "azturn-cli " + PerOption(in.per) + "slide " + in.A1 + " " + in.Q1 + " " + in.A2 + " " + in.Q2 +
                   " " + in.K + " --stand " + survey::MessageNumber(options.stand) +
                   (in.first ? " --first " + survey::MessageNumber(*in.first) : "") +
                   " --md=" + survey::MessageNumber(in.md0) + RotateOption(in.rotate_build, in.rotate_turn) +
                   (in.slide_last ? " --slide-last" : "");
  SlideSheet sheet;
  try {
    using Sv = std::string_view;
    sheet = SlideSheetFromEntries({Sv(in.A1), Sv(in.Q1), Sv(in.A2), Sv(in.Q2), Sv(in.K)}, options);
  } catch (const Exception& e) {
    answer.status = "error";
    answer.message = ExceptionBoxText(e.Message());
    return answer;
  }
  // An unreachable target gives the sheet's own reason, and no stands or totals are filled.
  if (sheet.status != SheetStatus::Ok) {
    answer.status = "unreachable";
    answer.message = sheet.message;
    return answer;
  }
  answer.status = "ok";
  const SlideSheetOptions& o = options;
  // The heading repeats the options the sheet used, the yield as typed and the numbers as shown,
  // adding the first stand and rotation only when present.
  answer.heading = "slide sheet: motor yield " + in.K + " degrees per " + Shown(o.per) + ", stands of " +
                   Shown(o.stand);
  if (o.first) answer.heading += " (the first " + Shown(*o.first) + ")";
  answer.heading += " from MD " + Shown(o.md0);
  if (o.rotate_build != 0 || o.rotate_turn != 0)
    answer.heading += ", rotating at " + Shown(o.rotate_build) + "," + Shown(o.rotate_turn);
  answer.heading += in.slide_last ? ", slide last in each stand" : ", slide first in each stand";
  for (const SheetStand& s : sheet.stands) answer.stands.push_back(rows::ShownStand(s));
  answer.slide_total = Shown(sheet.slide_total);
  answer.slide_percent = Shown(sheet.slide_percent);
  answer.md_reached = Shown(sheet.md_reached);
  return answer;
}

// A sheet that is not "ok" has an empty heading, stands and totals, so this text is only for a
// computed sheet.
std::string SlideSheetText(const SlideSheetAnswer& sheet) {
  std::string text = sheet.heading + "\n" + rows::kStandColumnsLine;
  for (const rows::StandTexts& s : sheet.stands) text += rows::StandLine(s);
  text += "slide_total\t" + sheet.slide_total + "\nslide_percent\t" + sheet.slide_percent + "\nMD_reached\t" +
          sheet.md_reached + "\n";
  return text;
}

}  // namespace azturn::job
