/*
 * Parses the argument list into a command word with its values verbatim plus the common options,
 * then runs that word, the CSV batch, help or version. RunCommandLine builds a CommandLine, which
 * is a CLI11 app with one subcommand per Word. Part then scans the leading options, finds the word
 * and removes its values so that CLI11 never reads them, because they may be negative numbers.
 * CLI11 parses the rest in reverse order, and RunParted reads the common options into Common,
 * checks which options go with which word and runs the work through WithUnit. A UsageProblem
 * thrown at any step becomes an error line plus the usage and status 2, or the survey's own error
 * form.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/exceptions.h"
#include "cli/all_methods.h"
#include "cli/csv_batch.h"
#include "cli/input_file.h"
#include "rows/methods.h"
#include "cli/predict_run.h"
#include "rows/rate_basis.h"
#include "cli/single_run.h"
#include "cli/slide_command.h"
#include "cli/steer_run.h"
#include "cli/survey_command.h"
#include "cli/target_run.h"
#include "cli/turn_picture.h"
#include "cli/unit_label.h"
#include "command/calculate.h"
#include "numtext/parse_number.h"
#include "survey/length_unit.h"

namespace azturn::cli {
namespace {

using rows::kMethods;
using rows::MethodEntry;
using rows::ParseMethodName;
using rows::ParseRateBasis;
using rows::RateBasisError;
using rows::UnknownMethodText;

// Prefixes every usage line and every usage error, as in "azturn-cli: WHY".
constexpr const char* kProgram = "azturn-cli";
// The help group of the options only the batch takes.
constexpr const char* kBatchGroup = "Batch";

// What the command line gave, as typed.
struct Given {
  // CLI11 sets these flags during the parse, and RunParted reads them afterwards; help and version
  // are handled before any other option is read.
  bool help = false, version = false, json = false, toolface = false, steer = false;
  // Each stays empty only when its option is absent; an option given with no text (a bare --csv)
  // still sets it, to an empty string, which is how the batch tells "--csv" from no --csv.
  std::optional<std::string> per, svg, csv, units;
  // Kept as text and turned into numbers by ReadCommon, so that a bad value is reported with this
  // program's own message rather than CLI11's.
  std::optional<std::string> mtf_below, declination;  // steer's MTF
  // Copied by Part straight from the arguments and never parsed by CLI11, so "-10" stays a value
  // instead of being read as an option.
  std::vector<std::string> values;  // the command word's, verbatim
  SurveyArguments survey;
  SlideArguments slide;  // slide's and yield's own options
  TargetArguments target;
};

// The common options, read.
struct Common {
  // Text unless --json; the batch and the words both take their output form from this.
  OutputForm form = OutputForm::Text;
  // Resolved in order: 100, then the --units default, then --per; for example, --units ft --per 30
  // ends at 30 with per_given set.
  double per = 100;
  // Lets the survey tell an explicit --per from the default, since a survey header may carry its
  // own depth unit.
  bool per_given = false;
  std::optional<rows::LengthUnit> unit;  // --units: also the default of per
  std::optional<std::string> svg;
  SteerShown steer;
};

// The axes' unit of a picture: the --units unit, or nothing said.
std::string_view PictureUnit(const Common& common) {
  // An empty view means no unit was given, and the picture's axes then name no unit.
  return common.unit ? std::string_view(survey::LengthUnitSymbol(*common.unit)) : std::string_view();
}

using Run = std::function<int(const Given&, const Common&, ByteSink&, std::FILE*)>;

// One value of a command word: its name and what it is.
struct Value {
  // Each value is shared by name across words, and the help's Values section lists each name once,
  // with the meaning of its first appearance.
  const char* name;
  const char* meaning;
};

// These definitions are shared, so a value such as A1 has one meaning wherever it appears in the
// help.
constexpr Value kA1{"A1", "inclination at station 1, degrees"};
constexpr Value kQ1{"Q1", "azimuth at station 1, degrees"};
constexpr Value kK{"K", "build rate, degrees per 100 length units (per N with --per N)"};
constexpr Value kQ2{"Q2", "azimuth at station 2, degrees"};
constexpr Value kA2{"A2", "inclination at station 2, degrees"};
constexpr Value kW{"W", "the toolface of the slide, degrees (a TF)"};
constexpr Value kL{"L", "length of the slide, in the unit of the build rate's basis"};
constexpr Value kCourse{"COURSE", "length between two surveys, in the unit of the basis"};
constexpr Value kSlid{"SLID", "length slid of COURSE"};
constexpr Value kDN{"DN", "the target's offset north, in the unit of the build rate's basis"};
constexpr Value kDE{"DE", "the target's offset east"};
constexpr Value kDV{"DV", "the target's offset down (TVD)"};

// A command word: its values in order (the survey has none: CLI11 parses its
// options and FILE), its help, whether --svg draws it, and its run.
struct Word {
  std::string name;
  std::vector<Value> values;
  std::string description;
  bool draws;
  Run run;
  // Adds the word's own options, if it has any besides the command line's.
  std::function<void(CLI::App&, Given&)> add_options = {};
};

std::string ResultList(std::span<const ResultName> names) {
  // Joins the names with ", "; for example, two names give "A, B", and an empty span gives "".
  std::string list;
  for (const ResultName name : names) list += std::string(list.empty() ? "" : ", ") + ResultNameText(name);
  return list;
}

TurnTexts TurnValues(const Given& given) {
  // Takes the values in the word's order A1 Q1 K Q2. Part has already ensured that there are at
  // least four, since each word using this declares four values.
  const auto& v = given.values;
  return {v[0], v[1], v[2], v[3]};
}

// In the order of the help.
std::vector<Word> Words() {
  // Order matters: it sets the order of the usage lines, of the help's command words and of the
  // Values section. The list is one word per method entry, then all, steer, predict, slide, yield,
  // target and survey.
  std::vector<Word> words;
  for (const MethodEntry& method : kMethods) {
    // Every method word takes the same four values and carries its own mode; its help lists the
    // results it prints, TF and TF2 included.
    words.push_back({std::string(method.word), {kA1, kQ1, kK, kQ2},
                     std::string(method.description) + "; prints " + ResultList(ResultsWithToolfaces(method.mode)),
                     true, [mode = method.mode](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
                       const TurnTexts texts = TurnValues(given);
                       const int status = RunSingle(mode, texts, common.form, common.per, out, err);
                       // The picture is written after the printed result, whatever that status
                       // was; a picture that cannot be written turns the status into 2, and
                       // otherwise the calculation's status stands (1 stays 1).
                       if (!common.svg) return status;
                       return WriteTurnPicture(mode, texts, *common.svg, err, common.per, PictureUnit(common)) ? status : 2;
                     }});
  }
  // All is drawn with no single mode given to the picture, so no one method is chosen.
  words.push_back({"all", {kA1, kQ1, kK, kQ2},
                   "the three methods on the same values, printed as a table, with TF and\n"
                   "TF2 in the short form (90R, 98.682L; HS at 0, LS at 180) as side, side2",
                   true, [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
                     const TurnTexts texts = TurnValues(given);
                     const int status = RunAllMethods(texts, common.form, common.per, out);
                     if (!common.svg) return status;
                     return WriteTurnPicture(std::nullopt, texts, *common.svg, err, common.per, PictureUnit(common)) ? status : 2;
                   }});
  // Steer's values come in the order A1 Q1 A2 Q2 K, not the methods' order. That is why its run
  // indexes v directly rather than using TurnValues.
  words.push_back(
      {"steer", {kA1, kQ1, kA2, kQ2, kK},
       "the one circular arc from the direction (A1, Q1) to the direction (A2, Q2)\n"
       "at build rate K. Prints the dogleg Y, TF, TF2, MTF = Q1 + TF in [0, 360) (the\n"
       "toolface from north a tool reports near vertical; TF itself at A1 = 0 or\n"
       "180; as text only where A1 is below --mtf-below) and L = Y / (K / 100). TF\n"
       "and TF2 lines add their side (98.682R, 98.682L, HS, LS). The same direction\n"
       "(a dogleg below 1e-10 rad) has no toolface and L = 0; an exact reversal (a\n"
       "dogleg within 1e-6 rad of 180) has no one toolface, and a note says so.\n"
       "Inclinations outside [0, 180] are refused.",
       true, [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
         const auto& v = given.values;
         const SteerTexts texts{v[0], v[1], v[2], v[3], v[4]};
         const int status = RunSteer(texts, common.form, common.per, out, err, common.steer);
         if (!common.svg) return status;
         return WriteSteerPicture(texts, *common.svg, err, common.per, PictureUnit(common)) ? status : 2;
       }});
  // Predict has draws false, so RunParted refuses --svg with it before the run.
  words.push_back(
      {"predict", {kA1, kQ1, kW, kK, kL},
       "where a slide takes the hole. From inclination A1 and azimuth Q1 the hole\n"
       "follows a circular arc of length L at build rate K with toolface W (a TF as\n"
       "above; at A1 = 0 or 180 the azimuth toward which the hole builds). Prints the\n"
       "dogleg Y = K L / 100, A2, Q2 (0 <= Q2 < 360; Q1 when the hole ends exactly\n"
       "vertical) and the displacement N (north), E (east), V (down) in the unit of\n"
       "L. K or L of 0 is a straight hole.",
       false, [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
         const auto& v = given.values;
         return RunPredict({v[0], v[1], v[2], v[3], v[4]}, common.form, common.per, out, err);
       }});
  // The slide's own options come from add_options and are written into given.slide; yield shares
  // that same field for its options.
  words.push_back(
      {"slide", {kA1, kQ1, kA2, kQ2, kK},
       "the slide sheet: how much of each stand to slide, and at which toolface,\n"
       "to turn the hole from (A1, Q1) to (A2, Q2) with a motor that yields K while\n"
       "sliding. Each stand's toolface is solved from the direction at its start;\n"
       "TF is the arc's toolface at the slide's start (as predict takes it),\n"
       "TF_hold at its middle (what to hold). Rotating holds the direction unless\n"
       "--rotate gives its rates; the last stand, its rotating part included, ends\n"
       "in the target direction. Prints a line per stand, the total slide, the %\n"
       "slide and the MD where the target direction is reached.",
       false,
       [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
         return RunSlide(given.values, given.slide, common.form, common.per, out, err);
       },
       [](CLI::App& sub, Given& given) { AddSlideOptions(sub, given.slide); }});
  // Yield has six values, so CountWord gives "six" in its usage error.
  words.push_back(
      {"yield", {kA1, kQ1, kA2, kQ2, kCourse, kSlid},
       "the motor's yield from two surveys COURSE apart with SLID of it slid: the\n"
       "course's dogleg Y, TF and TF2 of its arc (as steer), TFeff (the slide's\n"
       "arc's toolface at its middle, what the held toolface came to), DLS and the\n"
       "yield (the slide's dogleg per basis; with --rotate the rotating part taken\n"
       "out first).",
       false,
       [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
         return RunYield(given.values, given.slide, common.form, common.per, out, err);
       },
       [](CLI::App& sub, Given& given) { AddYieldOptions(sub, given.slide); }});
  // Target has no add_options because its options write into given.target; the CommandLine
  // constructor adds them through AddTargetOptions.
  words.push_back(
      {"target", {kA1, kQ1, kDN, kDE, kDV, kK},
       "the legs from the direction (A1, Q1) to the point DN north, DE east and DV\n"
       "down, each arc at build rate K. Curve-hold: an arc in the plane of the\n"
       "direction and the target, turning toward it (it may pass 180), then a\n"
       "hold onto it; straight ahead a hold alone. A target straight behind, or\n"
       "inside the turning circle (the least rate that reaches it given as\n"
       "K_least), is unreachable. Prints a row per leg (kind, L, TF with its side,\n"
       "TF2, Y, the direction A, Q and the end point N, E, V at the leg's end), then\n"
       "the end N, E, V and K. Follow it with predict and straight holds.",
       false, [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
         const auto& v = given.values;
         return RunTarget({v[0], v[1], v[2], v[3], v[4], v[5]}, given.target, common.form, common.per, out, err);
       }});
  // The survey has no values and an empty description here, because AddSurveyCommand defines its
  // subcommand. It also gets per_given, so an explicit --per can be told from the default.
  words.push_back({"survey", {}, "", true,
                   [](const Given& given, const Common& common, ByteSink& out, std::FILE* err) {
                     return RunSurveyCommand(given.survey, common.form,
                                             SurveyBasis{common.per, common.per_given, common.unit}, common.svg,
                                             out, err, common.steer);
                   }});
  return words;
}

// This becomes the app's description, which is printed at the top of the root help.
const char* const kDescription =
    "Azimuth-turn calculation for directional drilling.\n"
    "\n"
    "Each value is taken whole, exactly as typed into the window's boxes\n"
    "(negative numbers are values); options go before the command word or after\n"
    "its values. Results print as NAME<TAB>TEXT lines.\n"
    "\n"
    "Toolface: TF is measured clockwise from the high side looking down the hole:\n"
    "0 builds, 90 turns right, 180 drops, -90 turns left, shown in (-180, 180]; at\n"
    "A1 = 0 or 180, where there is no high side, TF is the azimuth toward which the\n"
    "hole builds. W of the methods carries no sign; TF is W with the side of the\n"
    "turn (ninety: +-90), the side taken from Q2 - Q1 reduced into (-180, 180], so\n"
    "350 -> 10 turns right and 10 -> 350 left. The toolface of a circular arc\n"
    "changes along it: TF2 is the toolface at its end, where a driller who follows\n"
    "the arc reads it. TF and TF2 are '-' where the turn has no side or no arc.\n"
    "A TF or TF2 line adds the side in the short form: TF<TAB>-98.682<TAB>98.682L\n"
    "(R right, L left of the high side; HS at 0, LS at 180; none where the\n"
    "inclination is 0 or 180 and the toolface is an azimuth).\n";

const char* const kFooter =
    "Exit status: 0 success; 1 a failed calculation (or any row not ok);\n"
    "2 wrong usage, unreadable input or output that cannot be written.";

// Joins the value names with single spaces; for example, kA1, kQ1, kK and kQ2 give "A1 Q1 K Q2".
std::string Names(const std::vector<Value>& values) {
  std::string names;
  for (const Value& value : values) names += std::string(names.empty() ? "" : " ") + value.name;
  return names;
}

// A word and what follows it in a usage line: "hold A1 Q1 K Q2", "survey [OPTIONS] [FILE]",
// "slide A1 Q1 A2 Q2 K [OPTIONS]".
std::string WordUsage(const CLI::App& app, const Word& word) {
  // Every word has a subcommand of the same name, added by the CommandLine constructor; the
  // survey's is added by AddSurveyCommand.
  const CLI::App& sub = *app.get_subcommand(word.name);
  // Counts only the non-positional options, such as those of slide or target. The value
  // positionals added for each word do not count toward [OPTIONS].
  const bool own_options = !sub.get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty();
  // Words with values take their names from the Word, because their positionals carry an empty
  // type name and exist only for the parse.
  if (!word.values.empty()) return word.name + " " + Names(word.values) + (own_options ? " [OPTIONS]" : "");
  std::string usage = word.name;
  if (own_options) usage += " [OPTIONS]";
  // A word without values lists the subcommand's own positionals in brackets, which gives "survey
  // [OPTIONS] [FILE]".
  for (const CLI::Option* positional : sub.get_options([](const CLI::Option* o) { return o->get_positional(); }))
    usage += " [" + positional->get_name() + "]";
  return usage;
}

std::string Usage(const CLI::App& app, const std::vector<Word>& words) {
  std::vector<std::string> forms;
  // Builds one form per word, then the batch form from the --csv option's name and type name
  // ("--csv [FILE]"), then the help and version form.
  for (const Word& word : words) forms.push_back("[OPTIONS] " + WordUsage(app, word));
  const CLI::Option* csv = app.get_option("--csv");
  forms.push_back("[OPTIONS] " + csv->get_name() + " " + csv->get_type_name());
  forms.push_back("--help | --version");
  std::string usage;
  for (const std::string& form : forms)
    usage += (usage.empty() ? "Usage: " : "       ") + std::string(kProgram) + " " + form + "\n";
  return usage;
}

std::string Indented(const std::string& text, std::size_t by) {
  // Indents each non-empty line by `by` spaces and ends every line with a newline. For example,
  // "a\n\nb" with by 2 gives "  a\n\n  b\n", and an empty text gives "".
  std::string indented;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!line.empty()) indented += std::string(by, ' ') + line;
    indented += '\n';
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return indented;
}

// The help from the definitions: the options in their groups, then each command
// word with its values, help and own options, then what each value is.
class Help final : public CLI::Formatter {
public:
  // Only a reference to the words is kept, so the vector must outlive the formatter. CommandLine
  // owns both and declares words before app.
  explicit Help(const std::vector<Word>& words) : words_(words) {}

  std::string make_usage(const CLI::App* app, std::string) const override {
    // The root help gets the whole usage list, and a word's help gets only its own usage line.
    if (app->get_parent() == nullptr) return Usage(*app, words_);
    return "Usage: " + std::string(kProgram) + " " + WordUsage(*app->get_parent(), FindWord(app->get_name())) + "\n";
  }

  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    // Replaces CLI11's layout. Only named option groups are shown, and at the root the command
    // words come before the footer.
    return make_description(app) + make_usage(app, name) + make_positionals(app) + Groups(*app) +
           make_subcommands(app, mode) + "\n" + make_footer(app);
  }

  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode) const override {
    // A word's own help lists no command words; only the root help does.
    if (app->get_parent() != nullptr) return {};
    std::string text = "\nCommand words:\n";
    std::vector<Value> values;
    // Tracks value names already taken, so A1, used by nearly every word, is listed once in the
    // Values section.
    std::set<std::string> seen;
    for (const Word& word : words_) {
      text += "  " + WordUsage(*app, word) + "\n";
      const CLI::App& sub = *app->get_subcommand(word.name);
      text += Indented(sub.get_description(), 6);
      const std::string options = Groups(sub);
      // The groups begin with blank lines; they are trimmed here so that a word's options follow
      // its description directly.
      if (!options.empty()) text += Indented(options.substr(options.find_first_not_of('\n')), 4);
      for (const Value& value : word.values) {
        if (seen.insert(value.name).second) values.push_back(value);
      }
    }
    text += "\nValues:\n";
    for (const Value& value : values) {
      std::ostringstream line;
      // Aligns each value to CLI11's column width, so the Values section lines up with the option
      // lines.
      CLI::detail::format_help(line, value.name, value.meaning, column_width_);
      text += line.str();
    }
    return text;
  }

private:
  // Each group of options under its heading, a blank line before each.
  std::string Groups(const CLI::App& app) const {
    // Skips options with an empty group name, which CLI11 treats as hidden, and skips positionals;
    // a group holding only positionals prints nothing.
    std::string text;
    for (const std::string& group : app.get_groups()) {
      const auto options =
          app.get_options([&group](const CLI::Option* o) { return o->get_group() == group && o->nonpositional(); });
      if (!group.empty() && !options.empty()) text += make_group(group, false, options);
    }
    return text;
  }

  const Word& FindWord(const std::string& name) const {
    // Finds the word with this name; if none matches, the first word is used.
    for (const Word& word : words_) {
      if (word.name == name) return word;
    }
    return words_.front();
  }

  const std::vector<Word>& words_;
};

// A usage error: why, as "azturn-cli: WHY" (the survey's own for the survey).
struct UsageProblem {
  // Holds the reason without the program prefix; RunCommandLine adds the prefix and the usage
  // below it.
  std::string why;
};

// The options and words, defined once.
struct CommandLine {
  // The words are built before the formatter is made, because the formatter keeps a reference to
  // them.
  CommandLine() : words(Words()) {
    app.formatter(std::make_shared<Help>(words));
    // With no name given, the call removes CLI11's own help flag; the -h,--help flag below then
    // only sets given.help, and RunParted decides which help to print.
    app.set_help_flag();
    // File names such as /tmp/rows.csv stay arguments on Windows too (CLI11
    // reads "/name" as an option there unless told not to); subcommands
    // inherit this.
    app.allow_windows_style_options(false);
    // Only the survey, slide and yield print a word's own help; other words with --help go to the
    // root check, which refuses extra arguments.
    app.add_flag("-h,--help", given.help, "Print this help and exit (survey --help: the\nsurvey's)");
    app.add_flag("--version", given.version, "Print the version and exit");
    app.add_flag("--json", given.json,
                 "Write JSON Lines instead of text or CSV: one\n"
                 "object per case or row, keys in the order of the\n"
                 "CSV columns (the methods' with TF, TF2 after W),\n"
                 "results null where the CSV field is empty");
    // Text stores each option as a string, so that ReadCommon can check it and build the message.
    Text("--per", given.per, "N",
         "K is degrees per N length units (per 30 for\n"
         "degrees per 30 m, per 10, per 100 for degrees per\n"
         "100 ft); lengths come out in the same unit, and a\n"
         "survey's DLS, Build and Turn are per N. Default 100\n"
         "(with --units, 30 m or 100 ft)");
    Text("--units", given.units, "m|ft",
         "Lengths in metres or feet: K and a survey's DLS,\n"
         "Build and Turn are then degrees per 30 m or per\n"
         "100 ft unless --per says otherwise, and the output\n"
         "says the unit and basis (lines unit, per; JSON keys\n"
         "unit, per; the batch's CSV on standard error). A\n"
         "survey whose header gives its depth unit needs no\n"
         "--units, and one that contradicts it is refused");
    Text("--svg", given.svg, "FILE",
         "With METHOD, all or steer, also write an SVG\n"
         "picture of the turn to FILE: the plan view and the\n"
         "vertical section along Q2, each at one scale for\n"
         "both axes, station 1 at the origin and each arc as\n"
         "predict follows it with the shown TF and L; a\n"
         "method without an arc is left out, and a note says\n"
         "why. With survey, the picture of the survey. A file\n"
         "that cannot be written: status 2");
    Text("--mtf-below", given.mtf_below, "A",
         "steer and survey: show MTF as text only where A1\n"
         "is below A degrees (default 5; above it nobody\n"
         "steers by it). JSON and CSV always have it");
    Text("--declination", given.declination, "D",
         "steer, survey and --steer: MTF from magnetic\n"
         "north, Q1 + TF - D (D in degrees, east positive;\n"
         "for grid azimuths, declination minus convergence)");
    // With expected(0,1), --csv may appear with no FILE. OptionPartEnd then takes the next token
    // as its value only if it is neither an option nor a command word.
    Text("--csv", given.csv, "[FILE]",
         "Read rows method,A1,Q1,K,Q2 from FILE (standard\n"
         "input when FILE is absent or -) and write\n"
         "method,A1,Q1,K,Q2,Y,W,A2,L,status,message rows. A\n"
         "first row naming the columns (method...) is a\n"
         "header and is skipped")
        ->expected(0, 1)
        ->group(kBatchGroup);
    // Options in the batch group are refused by RunParted whenever a command word is given.
    app.add_flag("--toolface", given.toolface, "Add the columns TF,TF2 after W")->group(kBatchGroup);
    app.add_flag("--steer", given.steer,
                 "Read rows A1,Q1,A2,Q2,K for steer (a first row\n"
                 "A1... is a header) and write\n"
                 "A1,Q1,A2,Q2,K,Y,TF,TF2,MTF,L,status,message rows")
        ->group(kBatchGroup);
    app.footer(kFooter);
    // Options after a word's values belong to the command line.
    app.fallthrough();
    // The survey's subcommand is defined elsewhere, with its own options and FILE.
    for (const Word& word : words) {
      if (word.name == "survey") {
        AddSurveyCommand(app, given.survey);
        continue;
      }
      CLI::App& sub = *app.add_subcommand(word.name, word.description);
      // Part removes a word's values before the parse. These positionals exist for the help, and
      // to absorb the values CLI11 still sees when "WORD --help" comes with too few of them; the
      // empty type name hides CLI11's type from the help.
      for (const Value& value : word.values)
        sub.add_option_function<std::string>(value.name, [](const std::string&) {}, value.meaning)->type_name("");
      if (word.add_options) word.add_options(sub, given);
      // Target's options are added here because they write into given.target through the reference
      // taken below.
      if (word.name == "target") AddTargetOptions(sub);
    }
  }

  void AddTargetOptions(CLI::App& sub) {
    TargetArguments& target = given.target;
    sub.add_flag("--arc-only", target.arc_only,
                 "The single arc through the target instead: the\n"
                 "build rate it needs (K), and slide, the fraction\n"
                 "of K it is; more than K is unreachable")
        ->group("Target");
    // With expected(2), the callback always gets two strings, and the arrival direction is stored
    // as text like the other values.
    sub.add_option_function<std::vector<std::string>>(
           "--arrive",
           [&target](const std::vector<std::string>& v) {
             target.arrive_a2 = v[0];
             target.arrive_q2 = v[1];
           },
           "Curve-hold-curve arriving in the direction A2 Q2:\n"
           "both arcs at K, each under 180, the hold not\n"
           "negative; none at K is unreachable, with the\n"
           "least K that has one as K_least")
        ->type_name("A2 Q2")
        ->option_text("A2 Q2")  // not CLI11's "A2 Q2 x 2": the name says both values
        ->expected(2)
        ->group("Target");
  }

  // Each occurrence calls the callback and sets the field, and with TakeLast a repeated option
  // keeps its last value; for example, --per 30 --per 100 gives "100". The option is returned so
  // that callers can chain a group or an expected count.
  CLI::Option* Text(const char* name, std::optional<std::string>& into, const char* value, const char* help) {
    return app.add_option_function<std::string>(name, [&into](const std::string& v) { into = v; }, help)
        ->type_name(value)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }

  const Word* FindWord(std::string_view name) const {
    // Returns nullptr when the name is not a word; Part and OptionPartEnd use this to tell a word
    // from a value or a stray.
    for (const Word& word : words) {
      if (word.name == name) return &word;
    }
    return nullptr;
  }

  // The declaration order matters. given and words are built before app, whose options and
  // formatter refer to them, and app is destroyed first.
  Given given;
  std::vector<Word> words;
  CLI::App app{kDescription, kProgram};
};

// Whether a token is an option: "--name", "--name=value", "-x"; not "-", not a
// negative number.
bool IsOption(std::string_view token) {
  // Examples: "-" and "-5" are not options, and neither is "-.5"; "-x", "--per" and "--per=30"
  // are. "--" counts as one here, and OptionPartEnd refuses it before this check.
  if (token.size() < 2 || token[0] != '-') return false;
  return token[1] == '-' || (token[1] >= 'a' && token[1] <= 'z') || (token[1] >= 'A' && token[1] <= 'Z');
}

// An option of `app` or, through fallthrough, of the command line above it.
const CLI::Option* FindOption(const CLI::App& app, const std::string& name) {
  // Searches the word's subcommand first, then each parent in turn, matching how fallthrough lets
  // root options follow a word's values.
  for (const CLI::App* at = &app; at != nullptr; at = at->get_parent()) {
    if (const CLI::Option* option = at->get_option_no_throw(name)) return option;
  }
  return nullptr;
}

// Checks the options from args[at] on and returns where they stop: at the first
// token that is neither an option nor an option's value (`positionals`: also
// steps over the word's own positionals, the survey's FILE). A value is taken as
// CLI11 takes it: a required one whatever it looks like, an optional one when it
// is no option and no command word. Throws UsageProblem for a value missing and
// for an empty file name.
std::size_t OptionPartEnd(const CommandLine& line, const CLI::App& app, const std::vector<std::string>& args,
                          std::size_t at, bool positionals) {
  // Only options whose type name contains FILE are checked, for example "FILE" and "[FILE]"; any
  // other option may take an empty value.
  const auto check_file = [](const CLI::Option& option, std::string_view value) {
    if (value.empty() && option.get_type_name().find("FILE") != std::string::npos)
      throw UsageProblem{option.get_name() + ": the file name is empty"};
  };
  while (at < args.size()) {
    const std::string& token = args[at];
    if (token == "--") throw UsageProblem{"'--' is neither an option nor a command word"};
    // Without `positionals`, the first non-option token stops the scan; that token is either the
    // word or a stray. With `positionals`, the survey's FILE is stepped over.
    if (!IsOption(token)) {
      if (!positionals) return at;
      ++at;
      continue;
    }
    // The option is looked up by the part before '='; for example, "--per=30" is found as "--per".
    const std::size_t equals = token.find('=');
    const CLI::Option* option = FindOption(app, token.substr(0, equals));
    ++at;
    // An unknown option is left for CLI11 to report in its parse, and a flag takes no value, so
    // the scan moves on.
    if (option == nullptr || option->get_expected_max() == 0) continue;  // CLI11 names an unknown one
    // An inline value is only checked for an empty file name; for example, "--svg=" is refused.
    if (equals != std::string::npos) {
      check_file(*option, std::string_view(token).substr(equals + 1));
    } else if (option->get_expected_min() > 0) {
      if (at == args.size()) {
        // For example, "--per" at the end gives "--per needs a value (N)", and "--svg" at the end
        // gives "--svg needs a file name".
        const std::string type = option->get_type_name();
        throw UsageProblem{option->get_name() + " needs " +
                           (type == "FILE" ? std::string("a file name") : "a value (" + type + ")")};
      }
      check_file(*option, args[at++]);
      // An option of two values (--arrive A2 Q2) takes the second too, whatever it looks like.
      for (int more = 1; more < option->get_expected_min() && at < args.size(); ++more) ++at;
    } else if (at < args.size() && !IsOption(args[at]) && line.FindWord(args[at]) == nullptr) {
      check_file(*option, args[at++]);
    }
  }
  // Equals args.size() when every remaining token was an option or an option's value.
  return at;
}

const char* CountWord(std::size_t n) {
  // Words have four to six values, so "more" is never reached by them.
  constexpr const char* kWords[] = {"no", "one", "two", "three", "four", "five", "six"};
  return n < std::size(kWords) ? kWords[n] : "more";
}

bool HelpAsked(const std::vector<std::string>& args, std::size_t from) {
  // Looks only at tokens from `from` on; Part uses this to see whether "--help" or "-h" follows
  // the word.
  for (std::size_t i = from; i < args.size(); ++i)
    if (args[i] == "--help" || args[i] == "-h") return true;
  return false;
}

// The arguments parted: the word (none for the batch) and its values taken out;
// what is left for CLI11 in the order CLI11 reads it (last first).
struct Parted {
  const Word* word = nullptr;
  // Reported after the common options are read, so that a bad --per is named before an unknown
  // method.
  std::optional<std::string> stray;  // a first positional that is no command word
  std::vector<std::string> for_parser;
};

// `word` is set as soon as it is known, for the form of a usage error.
Parted Part(CommandLine& line, const std::vector<std::string>& args, const Word*& word) {
  Parted parted;
  // The leading options are scanned against the root app, so that the first token that is not an
  // option can be taken as the word.
  const std::size_t at = OptionPartEnd(line, line.app, args, 0, false);
  std::vector<std::string> rest = args;
  // When only options were given, nothing is taken out; RunParted then runs the batch or reports
  // that there is nothing to do.
  if (at < args.size()) {
    parted.word = word = line.FindWord(args[at]);
    if (parted.word == nullptr) {
      parted.stray = args[at];
      // Only the options before the stray reach CLI11, so CLI11 raises no error about the tokens
      // after it.
      rest.resize(at);
    } else {
      const CLI::App& sub = *line.app.get_subcommand(parted.word->name);
      const std::size_t count = parted.word->values.size();
      if (count == 0) {
        // The survey's options and FILE stay for CLI11; this scan only refuses a missing value or
        // an empty file name earlier.
        OptionPartEnd(line, sub, args, at + 1, true);
      } else {
        const std::string takes = parted.word->name + " takes " + CountWord(count) + " values: " +
                                  Names(parted.word->values);
        // Fewer tokens than values follow the word; for example, a four-value word followed by two
        // tokens.
        if (args.size() - at - 1 < count) {
          // "WORD --help" asks for the word's help, its values not given.
          if (HelpAsked(args, at + 1)) {
            // Everything goes to CLI11 unparted, so that it reads --help; any values given land in
            // the word's positionals.
            parted.for_parser.assign(args.rbegin(), args.rend());
            return parted;
          }
          throw UsageProblem{takes};
        }
        // Copies exactly `count` tokens, as typed, into given.values; they may look like options,
        // such as "-10".
        line.given.values.assign(args.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                 args.begin() + static_cast<std::ptrdiff_t>(at + 1 + count));
        // After the values, only options may follow; an extra token gives "WORD takes four values:
        // A1 Q1 K Q2".
        if (OptionPartEnd(line, sub, args, at + 1 + count, false) != args.size()) throw UsageProblem{takes};
        // The values are removed so that CLI11 sees only the word and the options around it.
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at + 1),
                   rest.begin() + static_cast<std::ptrdiff_t>(at + 1 + count));
      }
    }
  }
  // CLI11's parse of a vector takes the arguments last first.
  parted.for_parser.assign(rest.rbegin(), rest.rend());
  return parted;
}

// The common options read; a bad --per is wrong usage.
Common ReadCommon(const Given& given) {
  Common common;
  // --units is read before --per so that it only sets the default, which an explicit --per then
  // overrides.
  common.form = given.json ? OutputForm::Json : OutputForm::Text;
  common.svg = given.svg;
  if (given.units) {
    common.unit = rows::ParseLengthUnit(*given.units);
    if (!common.unit) throw UsageProblem{rows::LengthUnitError(*given.units)};
    common.per = rows::DefaultRateBasis(*common.unit);
  }
  if (given.per) {
    common.per_given = true;
    std::optional<double> per;
    // A rate basis can fail in two ways: a thrown Exception gives its message after "--per: ", and
    // an empty result gives RateBasisError's text.
    try {
      per = ParseRateBasis(*given.per);
    } catch (const Exception& e) {
      throw UsageProblem{"--per: " + e.Message() + "."};
    }
    if (!per) throw UsageProblem{RateBasisError(*given.per)};
    common.per = *per;
  }
  const auto degrees = [](const std::string& option, const std::string& text, long double lo, long double hi,
                          const char* expected) {
    long double value = 0;
    try {
      value = ParseNumber(text);
    } catch (const Exception& e) {
      throw UsageProblem{option + ": " + e.Message() + "."};
    }
    // The negated test also refuses a NaN, which fails both comparisons. The bounds are inclusive,
    // so 180 is accepted.
    if (!(value >= lo && value <= hi)) throw UsageProblem{option + ": '" + text + "' is not " + expected};
    return value;
  };
  // The range is 0 to 180, the same as an inclination; the declination's range is -180 to 180.
  if (given.mtf_below)
    common.steer.mtf_below = static_cast<double>(
        degrees("--mtf-below", *given.mtf_below, 0, 180, "an inclination from 0 to 180 degrees"));
  if (given.declination)
    common.steer.declination =
        degrees("--declination", *given.declination, -180, 180, "a declination from -180 to 180 degrees");
  return common;
}

// Runs `run` on an output that says the unit and basis when --units gave a
// unit (cli/unit_label.h): the text forms after two lines, JSON in keys, the
// batch's CSV (`csv_rows`) on standard error so that its rows stay as they are.
int WithUnit(const Common& common, bool csv_rows, ByteSink& out, std::FILE* err,
             const std::function<int(ByteSink&)>& run) {
  // Without --units the output is left untouched and only the basis in common.per applies.
  if (!common.unit) return run(out);
  const rows::OutputBasis basis{common.per, common.unit};
  if (common.form == OutputForm::Json) {
    // JSON output gets the unit keys from the wrapping sink. Finish is called after the run
    // returns, whatever its status.
    JsonKeysSink sink(out, UnitKeys(basis));
    const int status = run(sink);
    sink.Finish();
    return status;
  }
  // The batch's CSV rows stay exactly as the columns say, so the unit line goes to standard error
  // instead.
  if (csv_rows)
    std::fprintf(err, "unit %s, K in %s\n", survey::LengthUnitSymbol(*common.unit), rows::RateBasisWords(basis).c_str());
  else
    out.Write(UnitLines(basis));
  return run(out);
}

int RunParted(CommandLine& line, const std::vector<std::string>& args, const Parted& parted, ByteSink& out,
              std::FILE* err) {
  const Given& given = line.given;
  // Help and version come before ReadCommon, so a bad --per does not block them.
  if (given.help || given.version) {
    // Only these three words have a help of their own; "steer --help", for example, reaches the
    // check below and is refused for its extra argument.
    if (given.help && parted.word != nullptr &&
        (parted.word->name == "survey" || parted.word->name == "slide" || parted.word->name == "yield")) {
      out.Write(line.app.get_subcommand(parted.word->name)->help());
      return 0;
    }
    if (args.size() != 1) throw UsageProblem{std::string(given.help ? "--help" : "--version") + " takes nothing else"};
    // The version text joins the literal with AZTURN_VERSION, which must expand to a string
    // literal at build time.
    out.Write(given.help ? line.app.help("", CLI::AppFormatMode::All) : "azturn-cli " AZTURN_VERSION "\n");
    return 0;
  }
  // Reading the common options comes before the stray check, so an error in the common options is
  // reported first.
  const Common common = ReadCommon(given);
  if (parted.stray) throw UsageProblem{UnknownMethodText(*parted.stray)};
  if (parted.word == nullptr) {
    // The batch checks refuse every option that only has a meaning for a command word.
    if (!given.csv) throw UsageProblem{"nothing to do"};
    if (given.svg) throw UsageProblem{"--svg draws the turn of METHOD, all or steer, not the batch"};
    if (given.toolface && given.steer)
      throw UsageProblem{"--toolface is for the methods' batch; --steer rows always carry TF"};
    if (given.mtf_below) throw UsageProblem{"--mtf-below is for the text of steer and survey; the batch always has MTF"};
    if (given.declination && !given.steer) throw UsageProblem{"--declination turns steer's MTF: the batch needs --steer"};
    // "--csv" alone reads standard input; an empty FILE was refused before.
    return ReadInput(
        given.csv->empty() ? "-" : *given.csv,
        [&](FdSource& in) {
          return WithUnit(common, true, out, err, [&](ByteSink& sink) {
            // --steer switches to steer rows and passes the declination; otherwise the methods'
            // batch runs with the --toolface choice.
            if (given.steer) return RunSteerBatch(in, sink, common.form, common.per, common.steer.declination);
            return RunCsvBatch(in, sink, common.form, BatchOptions{common.per, given.toolface});
          });
        },
        err);
  }
  const Word& word = *parted.word;
  // count() is above zero only when the option appeared, so a batch option given with a word is
  // named in the refusal.
  for (const CLI::Option* option : line.app.get_options())
    if (option->get_group() == kBatchGroup && option->count() > 0)
      throw UsageProblem{option->get_name() == "--csv" ? "--csv runs the batch, not " + word.name
                                                       : option->get_name() + " is for the batch (--csv), not " + word.name};
  // Only words with draws set (the methods, all and steer, plus the survey) accept --svg.
  if (given.svg && !word.draws) throw UsageProblem{"--svg draws the turn of METHOD, all or steer, not " + word.name};
  if ((given.mtf_below || given.declination) && word.name != "steer" && word.name != "survey")
    throw UsageProblem{std::string(given.mtf_below ? "--mtf-below" : "--declination") +
                       " is for steer's MTF (steer, survey), not " + word.name};
  if (word.name == "survey") return word.run(given, common, out, err);  // says the unit itself
  // Every other word's output gets the unit lines or keys, as WithUnit sets them.
  return WithUnit(common, false, out, err, [&](ByteSink& sink) { return word.run(given, common, sink, err); });
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args, ByteSink& out, std::FILE* err) {
  // A new CommandLine per call means that Given starts empty and no earlier parse carries over.
  CommandLine line;
  const Word* word = nullptr;
  try {
    // Part sets `word` before it can throw, so the catch below knows whether the survey was meant.
    Parted parted = Part(line, args, word);
    try {
      line.app.parse(parted.for_parser);
    } catch (const CLI::ParseError& e) {
      // CLI11's own errors, such as an unknown option or an extra argument, become usage problems
      // with its text.
      throw UsageProblem{e.what()};
    }
    return RunParted(line, args, parted, out, err);
  } catch (const UsageProblem& problem) {
    // The survey's usage errors take the survey's own form and status.
    if (word != nullptr && word->name == "survey") return SurveyUsageError(problem.why, err);
    // The reason comes first, then the whole usage, and every other usage problem exits with
    // status 2.
    std::fprintf(err, "%s: %s\n%s", kProgram, problem.why.c_str(), Usage(line.app, line.words).c_str());
    return 2;
  }
}

}  // namespace azturn::cli
