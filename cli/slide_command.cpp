#include "cli/slide_command.h"

#include <CLI/CLI.hpp>

#include <string_view>

#include "base/exceptions.h"
#include "cli/json_object.h"
#include "cli/sheet_stand_json.h"
#include "command/exception_text.h"
#include "command/motor_yield.h"
#include "command/slide_sheet.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "rows/sheet_stand.h"

namespace azturn::cli {
namespace {

// Wrong usage or a refused input: the message, status 2, nothing written.
struct Refused {
  std::string why;
};

void Text(CLI::App& app, const char* name, std::optional<std::string>& into, const char* value, const char* help) {
  app.add_option_function<std::string>(name, [&into](const std::string& v) { into = v; }, help)
      ->type_name(value)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void AddPlace(CLI::App& app, SlideArguments& given, const char* first_help, const char* last_help) {
  app.add_flag("--slide-first", given.slide_first, first_help);
  app.add_flag("--slide-last", given.slide_last, last_help);
}

void AddRotate(CLI::App& app, SlideArguments& given) {
  Text(app, "--rotate", given.rotate, "B,T",
       "while rotating, inclination and azimuth change at\nthe build rate B and the turn rate T (degrees per\n"
       "--per, as survey --project rates); default 0,0");
}

double Number(const std::string& option, std::string_view text) {
  try {
    return ParseDouble(text);
  } catch (const Exception& e) {
    throw Refused{option + ": " + e.Message()};
  }
}

struct Rates {
  double build = 0, turn = 0;
};

Rates ReadRotate(const SlideArguments& given) {
  if (!given.rotate) return {};
  const std::string& text = *given.rotate;
  const auto comma = text.find(',');
  if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
    throw Refused{"--rotate takes B,T: the build and turn rates while rotating, two numbers separated by a comma"};
  return {Number("--rotate", text.substr(0, comma)), Number("--rotate", text.substr(comma + 1))};
}

SlidePlace ReadPlace(const SlideArguments& given) {
  if (given.slide_first && given.slide_last) throw Refused{"--slide-first and --slide-last: choose one"};
  return given.slide_last ? SlidePlace::Last : SlidePlace::First;
}

std::string Shown(long double value) { return FormatResult(value); }

// A toolface as a person reads it: its side in words; at a vertical hole the
// azimuth it builds toward, from north.
std::string ShownToolface(double radians, bool vertical) {
  if (vertical) return Shown(AzimuthDegrees(radians)) + " MTF";
  return ToolfaceWithSide(ToolfaceDegrees(radians));
}

double AsDouble(long double value) { return static_cast<double>(value); }

int Refuse(const char* word, const std::string& why, std::FILE* err) {
  std::fprintf(err, "azturn-cli: %s: %s\n", word, why.c_str());
  return 2;
}

std::string SheetHeading(const SlideSheetOptions& o, std::string_view k) {
  std::string line = "slide sheet: motor yield " + std::string(k) + " degrees per " + Shown(o.per) + ", stands of " +
                     Shown(o.stand);
  if (o.first) line += " (the first " + Shown(*o.first) + ")";
  line += " from MD " + Shown(o.md0);
  if (o.over) line += ", the turn spread over " + Shown(*o.over);
  if (o.rotate_build != 0 || o.rotate_turn != 0)
    line += ", rotating at " + Shown(o.rotate_build) + "," + Shown(o.rotate_turn);
  line += o.place == SlidePlace::Last ? ", slide last in each stand\n" : ", slide first in each stand\n";
  return line;
}

}  // namespace

void AddSlideOptions(CLI::App& slide, SlideArguments& given) {
  Text(slide, "--stand", given.stand, "S", "the stand's length (needed)");
  Text(slide, "--first", given.first, "F", "the length left to the next connection (default S)");
  Text(slide, "--md", given.md, "MD0", "the bit's depth, where the sheet starts (default 0)");
  Text(slide, "--over", given.over, "C",
       "spread the turn over a course of C, the same share\nof each stand slid (default: slide as soon as\npossible)");
  AddRotate(slide, given);
  AddPlace(slide, given, "slide at the start of each stand (the default)", "slide at the end of each stand");
}

void AddYieldOptions(CLI::App& yield, SlideArguments& given) {
  AddRotate(yield, given);
  AddPlace(yield, given, "the slide was at the course's start (the default)", "the slide was at the course's end");
  Text(yield, "--tf", given.tf, "SET", "the toolface set: adds the toolface error TFeff - SET");
}

int RunSlide(const std::vector<std::string>& v, const SlideArguments& given, OutputForm form, double per,
             ByteSink& out, std::FILE* err) {
  SlideSheetOptions options;
  SlideSheet sheet;
  try {
    if (!given.stand) throw Refused{"the sheet needs --stand S, the stand's length"};
    options.per = per;
    options.stand = Number("--stand", *given.stand);
    if (given.first) options.first = Number("--first", *given.first);
    if (given.over) options.over = Number("--over", *given.over);
    if (given.md) options.md0 = Number("--md", *given.md);
    const Rates rates = ReadRotate(given);
    options.rotate_build = rates.build;
    options.rotate_turn = rates.turn;
    options.place = ReadPlace(given);
    options.as_shown = form == OutputForm::Text;
    using Sv = std::string_view;
    sheet = SlideSheetFromEntries({Sv(v[0]), Sv(v[1]), Sv(v[2]), Sv(v[3]), Sv(v[4])}, options);
  } catch (const Refused& refused) {
    return Refuse("slide", refused.why, err);
  } catch (const Exception& e) {
    return Refuse("slide", ExceptionBoxText(e.Message()), err);
  }
  const bool ok = sheet.status == SheetStatus::Ok;
  if (form == OutputForm::Json) {
    std::string stands = "[";
    for (const SheetStand& s : sheet.stands) stands += (stands.size() > 1 ? "," : "") + SheetStandJson(s);
    JsonObject o;
    o.Raw("stands", ok ? stands + "]" : "[]");
    o.Number("slide_total", ok ? std::optional(sheet.slide_total) : std::nullopt);
    o.Number("slide_percent", ok ? std::optional(sheet.slide_percent) : std::nullopt);
    o.Number("MD_reached", ok ? std::optional(sheet.md_reached) : std::nullopt);
    if (sheet.k_least) o.Number("K_least", AsDouble(InclinationDegrees(*sheet.k_least)));
    o.Text("status", ok ? "ok" : "unreachable").Text("message", sheet.message);
    out.Write(o.Close() + "\n");
    return ok ? 0 : 1;
  }
  if (!ok) {
    std::fprintf(err, "azturn-cli: slide: unreachable: %s\n", sheet.message.c_str());
    return 1;
  }
  std::string text = SheetHeading(options, v[4]) + rows::kStandColumnsLine;
  for (const SheetStand& s : sheet.stands) text += rows::StandLine(rows::ShownStand(s));
  text += "slide_total\t" + Shown(sheet.slide_total) + "\n";
  text += "slide_percent\t" + Shown(sheet.slide_percent) + "\n";
  text += "MD_reached\t" + Shown(sheet.md_reached) + "\n";
  out.Write(text);
  return 0;
}

int RunYield(const std::vector<std::string>& v, const SlideArguments& given, OutputForm form, double per,
             ByteSink& out, std::FILE* err) {
  MotorYield result;
  std::optional<double> set;
  try {
    MotorYieldOptions options;
    options.per = per;
    const Rates rates = ReadRotate(given);
    options.rotate_build = rates.build;
    options.rotate_turn = rates.turn;
    options.place = ReadPlace(given);
    if (given.tf) set = Number("--tf", *given.tf);
    using Sv = std::string_view;
    result = MotorYieldFromEntries({Sv(v[0]), Sv(v[1]), Sv(v[2]), Sv(v[3]), Sv(v[4]), Sv(v[5])}, options);
  } catch (const Refused& refused) {
    return Refuse("yield", refused.why, err);
  } catch (const Exception& e) {
    return Refuse("yield", ExceptionBoxText(e.Message()), err);
  }
  const auto degrees = [](const std::optional<double>& tf) {
    return tf ? std::optional<double>(AsDouble(ToolfaceDegrees(*tf))) : std::nullopt;
  };
  std::optional<double> tf_error;
  if (set && result.TFeff) tf_error = AsDouble(ToolfaceErrorDegrees(*result.TFeff, *set));
  const double y = AsDouble(InclinationDegrees(result.Y));
  const double dls = AsDouble(InclinationDegrees(result.DLS));
  const double yield = AsDouble(InclinationDegrees(result.yield));
  if (form == OutputForm::Json) {
    JsonObject o;
    o.Number("Y", y).Number("TF", degrees(result.TF)).Number("TF2", degrees(result.TF2));
    o.Number("TFeff", degrees(result.TFeff)).Number("DLS", dls).Number("yield", yield);
    if (set) o.Number("TF_error", tf_error);
    o.Text("status", "ok").Text("message", "");
    out.Write(o.Close() + "\n");
    return 0;
  }
  const auto tf_text = [](const std::optional<double>& tf, bool vertical) {
    return tf ? ShownToolface(*tf, vertical) : std::string("-");
  };
  std::string text = "Y\t" + Shown(y) + "\n";
  text += "TF\t" + tf_text(result.TF, result.vertical_start) + "\n";
  text += "TF2\t" + tf_text(result.TF2, result.vertical_end) + "\n";
  text += "TFeff\t" + tf_text(result.TFeff, false) + "\n";
  text += "DLS\t" + Shown(dls) + "\n";
  text += "yield\t" + Shown(yield) + "\n";
  if (set) text += "TF_error\t" + (tf_error ? Shown(*tf_error) : std::string("-")) + "\n";
  out.Write(text);
  return 0;
}

}  // namespace azturn::cli
