// azturn-cli: the azimuth-turn calculations for scripts and batch work.

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cli/all_methods.h"
#include "cli/byte_stream.h"
#include "cli/csv_batch.h"
#include "cli/predict_run.h"
#include "cli/single_run.h"
#include "cli/steer_run.h"
#include "cli/survey_command.h"
#include "cli/turn_picture.h"
#include "rows/methods.h"
#include "rows/rate_basis.h"

namespace {

using azturn::cli::ByteSink;
using azturn::cli::OutputForm;

constexpr const char* kUsage =
    "Usage: azturn-cli [--json] [--per N] [--svg FILE] METHOD A1 Q1 K Q2\n"
    "       azturn-cli [--json] [--per N] [--svg FILE] all A1 Q1 K Q2\n"
    "       azturn-cli [--json] [--per N] [--svg FILE] steer A1 Q1 A2 Q2 K\n"
    "       azturn-cli [--json] [--per N] predict A1 Q1 W K L\n"
    "       azturn-cli [--json] [--per N] [--toolface | --steer] --csv [FILE]\n"
    "       azturn-cli [--json] [--per N] survey [OPTIONS] [FILE]\n"
    "       azturn-cli --help | --version\n";

std::string Description() {
  return "Azimuth-turn calculation for directional drilling.\n\n"
         "METHOD is one of:\n" +
         azturn::rows::MethodHelpLines() +
         "A1 and Q1: inclination and azimuth at station 1, degrees; K: build rate,\n"
         "degrees per 100 length units (per N with --per N); Q2: azimuth at station 2,\n"
         "degrees. Each value is taken whole, exactly as typed into the window's boxes\n"
         "(negative numbers are values); options go before the command word or after\n"
         "its values. Results print as NAME<TAB>TEXT lines.\n\n"
         "Toolface: TF is measured clockwise from the high side looking down the hole:\n"
         "0 builds, 90 turns right, 180 drops, -90 turns left, shown in (-180, 180]; at\n"
         "A1 = 0 or 180, where there is no high side, TF is the azimuth toward which the\n"
         "hole builds. W of the methods carries no sign; TF is W with the side of the\n"
         "turn (ninety: +-90), the side taken from Q2 - Q1 reduced into (-180, 180], so\n"
         "350 -> 10 turns right and 10 -> 350 left. The toolface of a circular arc\n"
         "changes along it: TF2 is the toolface at its end, where a driller who follows\n"
         "the arc reads it. TF and TF2 are '-' where the turn has no side or no arc.\n"
         "The methods print TF and TF2 after W (after Y for ninety).\n\n"
         "all runs the three methods on the same values and prints them as a table,\n"
         "with the side of TF in words (right, left; build at 0, drop at 180).\n\n"
         "--svg FILE with METHOD, all or steer also writes an SVG picture of the turn to\n"
         "FILE: the plan view and the vertical section along Q2, each at one scale for\n"
         "both axes, station 1 at the origin and each arc as predict follows it with the\n"
         "shown TF and L; a method without an arc is left out, and a note says why. A\n"
         "file that cannot be written: status 2.\n\n"
         "steer: the one circular arc from the direction (A1, Q1) to the direction\n"
         "(A2, Q2) at build rate K. Prints the dogleg Y, TF, TF2, MTF = Q1 + TF in\n"
         "[0, 360) (the toolface from north a tool reports near vertical; TF itself at\n"
         "A1 = 0 or 180) and L = Y / (K / 100). The same direction (a dogleg below 1e-10\n"
         "rad) has no toolface and L = 0; an exact reversal (a dogleg within 1e-6 rad of\n"
         "180) has no one toolface, and a note says so. Inclinations outside [0, 180] are\n"
         "refused.\n\n"
         "predict: where a slide takes the hole. From inclination A1 and azimuth Q1 the\n"
         "hole follows a circular arc of length L at build rate K with toolface W (a TF\n"
         "as above; at A1 = 0 or 180 the azimuth toward which the hole builds). Prints\n"
         "the dogleg Y = K L / 100, A2, Q2 (0 <= Q2 < 360; Q1 when the hole ends exactly\n"
         "vertical) and the displacement N (north), E (east), V (down) in the unit of L.\n"
         "K or L of 0 is a straight hole.\n\n"
         "--per N: K is degrees per N length units (per 30 for degrees per 30 m, per 10,\n"
         "per 100 for degrees per 100 ft); lengths come out in the same unit. Default 100.\n\n"
         "--csv reads rows method,A1,Q1,K,Q2 from FILE (standard input when FILE is\n"
         "absent or -) and writes method,A1,Q1,K,Q2,Y,W,A2,L,status,message rows;\n"
         "--toolface adds TF,TF2 after W. --steer --csv reads rows A1,Q1,A2,Q2,K and\n"
         "writes A1,Q1,A2,Q2,K,Y,TF,TF2,MTF,L,status,message rows. A first row naming\n"
         "the columns (method..., or A1... with --steer) is a header and is skipped.\n"
         "--json writes JSON Lines instead: one object per case or row, keys in that\n"
         "order (the methods' with TF, TF2 after W), results null where the CSV field is\n"
         "empty.\n\n" +
         azturn::cli::SurveyHelp() + "\n"
         "Exit status: 0 success; 1 a failed calculation (or any row not ok);\n"
         "2 wrong usage, unreadable input or output that cannot be written.\n";
}

int UsageError(const std::string& why) {
  std::fprintf(stderr, "azturn-cli: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int CannotRead(const std::string& file, int error) {
  std::fprintf(stderr, "azturn-cli: cannot read '%s': %s\n", file.c_str(), std::strerror(error));
  return 2;
}

struct BatchRun {
  OutputForm form;
  azturn::cli::BatchOptions options;
  bool steer = false;
};

int RunBatch(const std::string& file, const BatchRun& batch, ByteSink& out) {
  const bool standard_input = file == "-";
  const int fd = standard_input ? 0 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotRead(file, errno);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) return CannotRead(file, EISDIR);
  azturn::cli::FdSource in(fd);
  try {
    if (batch.steer) return azturn::cli::RunSteerBatch(in, out, batch.form, batch.options.per);
    return azturn::cli::RunCsvBatch(in, out, batch.form, batch.options);
  } catch (const azturn::cli::ReadFailed& failure) {
    return CannotRead(standard_input ? "standard input" : file, failure.error);
  }
}

// The options a command word takes, before the word or after its values.
struct WordOptions {
  OutputForm form = OutputForm::Text;
  double per = 100;
  std::optional<std::string> svg;  // the picture's file
};

// Reads options from argv[at] on while they are options a command word takes;
// returns where they stop. A --per without a positive length is an error text.
int ReadWordOptions(int argc, char** argv, int at, WordOptions& options, std::string& error) {
  while (at < argc) {
    const std::string_view arg = argv[at];
    if (arg == "--json") {
      options.form = OutputForm::Json;
      ++at;
    } else if (arg == "--per" || arg.starts_with("--per=")) {
      std::string value;
      if (arg == "--per") {
        if (at + 1 >= argc) {
          error = "--per needs a length";
          return at;
        }
        value = argv[at + 1];
        at += 2;
      } else {
        value = std::string(arg.substr(6));
        ++at;
      }
      const auto per = azturn::rows::ParseRateBasis(value);
      if (!per) {
        error = azturn::rows::RateBasisError(value);
        return at;
      }
      options.per = *per;
    } else if (const auto svg = azturn::cli::SvgOption(argc, argv, at, error)) {
      if (!error.empty()) return at;
      options.svg = *svg;
    } else {
      break;
    }
  }
  return at;
}

// A command word takes its values verbatim, so texts such as "-3", " 30 " or
// "-abc" reach the calculation exactly as typed. Empty when argv[first] is no
// command word.
std::optional<int> RunCommandWord(int argc, char** argv, int first, WordOptions options, ByteSink& out) {
  const std::string_view word = argv[first];
  if (word == "survey")
    return azturn::cli::RunSurveyCommand(argc - first, argv + first, options.form, options.per, options.svg, out);
  const auto mode = azturn::rows::ParseMethodName(word);
  int wanted = 4;
  const char* names = "A1 Q1 K Q2";
  if (word == "predict" || word == "steer") {
    wanted = 5;
    names = word == "predict" ? "A1 Q1 W K L" : "A1 Q1 A2 Q2 K";
  } else if (!mode && word != "all") {
    return std::nullopt;
  }
  const int given = argc - first - 1;
  const std::string takes = std::string(word) + " takes " + (wanted == 5 ? "five" : "four") + " values: " + names;
  if (given < wanted) return UsageError(takes);
  std::string error;
  const int end = ReadWordOptions(argc, argv, first + 1 + wanted, options, error);
  if (!error.empty()) return UsageError(error);
  if (end != argc) return UsageError(takes);
  if (options.svg && word == "predict") return UsageError("--svg draws the turn of METHOD, all or steer, not predict");
  char** v = argv + first + 1;
  if (word == "predict") return azturn::cli::RunPredict({v[0], v[1], v[2], v[3], v[4]}, options.form, options.per, out, stderr);
  if (word == "steer") {
    const azturn::SteerTexts texts{v[0], v[1], v[2], v[3], v[4]};
    const int status = azturn::cli::RunSteer(texts, options.form, options.per, out, stderr);
    if (!options.svg) return status;
    return azturn::cli::WriteSteerPicture(texts, *options.svg, stderr, options.per) ? status : 2;
  }
  const azturn::TurnTexts texts{v[0], v[1], v[2], v[3]};
  const int status = mode ? azturn::cli::RunSingle(*mode, texts, options.form, options.per, out, stderr)
                          : azturn::cli::RunAllMethods(texts, options.form, options.per, out);
  if (!options.svg) return status;
  return azturn::cli::WriteTurnPicture(mode, texts, *options.svg, stderr, options.per) ? status : 2;
}

int Run(int argc, char** argv, ByteSink& out) {
  WordOptions options;
  std::string error;
  const int first = ReadWordOptions(argc, argv, 1, options, error);
  if (!error.empty()) return UsageError(error);
  if (argc > first) {
    if (const auto status = RunCommandWord(argc, argv, first, options, out)) return *status;
    if (argv[first][0] != '-') return UsageError(azturn::rows::UnknownMethodText(argv[first]));
  }

  CLI::App app{Description(), "azturn-cli"};
  bool help = false, version = false, json = false;
  app.set_help_flag();
  app.add_flag("-h,--help", help, "Print this help and exit");
  app.add_flag("--version", version, "Print the version and exit");
  app.add_flag("--json", json, "Write JSON Lines instead of text or CSV");
  std::string per_text = "100";
  bool toolface = false, steer = false;
  app.add_option("--per", per_text, "K is degrees per N length units (default 100)")->type_name("N");
  app.add_flag("--toolface", toolface, "Batch: add the columns TF,TF2 after W");
  app.add_flag("--steer", steer, "Batch: rows A1,Q1,A2,Q2,K for steer");
  std::string svg_file;
  CLI::Option* svg = app.add_option("--svg", svg_file, "METHOD, all or steer: also write an SVG picture of the turn")
                         ->type_name("FILE");
  std::string csv_file;
  CLI::Option* csv =
      app.add_option("--csv", csv_file, "Batch mode: read CSV rows from FILE or standard input")
          ->expected(0, 1)
          ->type_name("[FILE]");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  if (help || version) {
    if (argc != 2) return UsageError(std::string(argv[1]) + " takes nothing else");
    out.Write(help ? app.help() : "azturn-cli " AZTURN_VERSION "\n");
    return 0;
  }
  if (csv->count() == 0) return UsageError("nothing to do");
  if (svg->count() != 0) return UsageError("--svg draws the turn of METHOD, all or steer, not the batch");
  const auto per = azturn::rows::ParseRateBasis(per_text);
  if (!per) return UsageError(azturn::rows::RateBasisError(per_text));
  if (toolface && steer) return UsageError("--toolface is for the methods' batch; --steer rows always carry TF");
  // An empty FILE is a mistake, not standard input ("--csv" alone or "-" is that).
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--csv=" || (arg == "--csv" && i + 1 < argc && argv[i + 1][0] == '\0'))
      return UsageError("--csv: the file name is empty");
  }
  const BatchRun batch{json ? OutputForm::Json : OutputForm::Text, {*per, toolface}, steer};
  return RunBatch(csv_file.empty() ? "-" : csv_file, batch, out);
}

}  // namespace

int main(int argc, char** argv) {
  azturn::cli::FdSink out(STDOUT_FILENO);
  try {
    const int status = Run(argc, argv, out);
    out.Close();
    return status;
  } catch (const azturn::cli::WriteFailed& failure) {
    std::fprintf(stderr, "azturn-cli: cannot write output: %s\n", std::strerror(failure.error));
    return 2;
  }
}
