// azturn-cli: the azimuth-turn calculations for scripts and batch work.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/csv_batch.h"
#include "cli/method_name.h"
#include "cli/single_run.h"

namespace {

constexpr const char* kUsage =
    "Usage: azturn-cli METHOD A1 Q1 K Q2\n"
    "       azturn-cli --csv [FILE]\n"
    "       azturn-cli --help | --version\n";

constexpr const char* kDescription =
    "Azimuth-turn calculation for directional drilling.\n\n"
    "METHOD is one of:\n"
    "  ninety   turn with the toolface at 90 degrees   (prints Y, A2, L)\n"
    "  hold     turn holding the inclination           (prints Y, W, L)\n"
    "  full     full-power turn                        (prints Y, W, A2, L)\n"
    "A1 and Q1: inclination and azimuth at station 1, degrees; K: build rate,\n"
    "degrees per 100 length units; Q2: azimuth at station 2, degrees. Each value is\n"
    "taken whole, exactly as typed into the window's boxes (negative numbers are\n"
    "values). Results print as NAME<TAB>TEXT lines.\n\n"
    "--csv reads rows method,A1,Q1,K,Q2 from FILE (standard input when FILE is\n"
    "absent or -) and writes method,A1,Q1,K,Q2,Y,W,A2,L,status,message rows.\n\n"
    "Exit status: 0 success; 1 a failed calculation (or any row not ok);\n"
    "2 wrong usage or unreadable input.\n";

int UsageError(const std::string& why) {
  std::fprintf(stderr, "azturn-cli: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int RunBatch(const std::string& file) {
  if (file.empty() || file == "-") return azturn::cli::RunCsvBatch(std::cin, std::cout);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "azturn-cli: cannot read '%s'\n", file.c_str());
    return 2;
  }
  return azturn::cli::RunCsvBatch(in, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A method word takes the next four arguments verbatim, so texts such as "-3",
  // " 30 " or "-abc" reach the calculation exactly as typed.
  if (argc >= 2) {
    if (const auto mode = azturn::cli::ParseMethodName(argv[1])) {
      if (argc != 6) return UsageError(std::string(argv[1]) + " takes four values: A1 Q1 K Q2");
      return azturn::cli::RunSingle(*mode, {argv[2], argv[3], argv[4], argv[5]}, stdout, stderr);
    }
  }

  CLI::App app{kDescription, "azturn-cli"};
  app.set_version_flag("--version", "azturn-cli " AZTURN_VERSION);
  std::string csv_file;
  CLI::Option* csv =
      app.add_option("--csv", csv_file, "Batch mode: read CSV rows from FILE or standard input")
          ->expected(0, 1)
          ->type_name("[FILE]");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  if (csv->count() == 0) return UsageError(argc < 2 ? "nothing to do" : "unknown method");
  return RunBatch(csv_file);
}
