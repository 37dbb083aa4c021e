// azturn-cli when its output cannot be written: every form stops at the first
// failed write with one message and status 2, and a closed pipe with SIGPIPE at
// its default still ends the program by the signal.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace azturn {
namespace {

using testing::ProgramRun;
using testing::RunOptions;

// 50000 hold rows make the batch output large, while i % 360 varies Q1 over 0 to 359.
std::string LongBatch() {
  std::string rows;
  for (int i = 0; i < 50000; ++i) rows += "hold,30," + std::to_string(i % 360) + ",3,60\n";
  return rows;
}

// A labelled argument list with its stdin text.
struct Invocation {
  const char* name;
  std::vector<std::string> args;
  std::string input;
};

// Built once and shared by every test. Each batch entry holds its own copy of LongBatch().
const std::vector<Invocation>& Invocations() {
  static const std::vector<Invocation> all{
      {"single", {"hold", "30", "40", "3", "60"}, ""},
      {"single json", {"--json", "full", "30", "40", "3", "60"}, ""},
      {"all", {"all", "30", "40", "3", "60"}, ""},
      {"predict", {"predict", "30", "40", "90", "3", "100"}, ""},
      {"help", {"--help"}, ""},
      {"version", {"--version"}, ""},
      {"csv batch", {"--csv"}, LongBatch()},
      {"json batch", {"--json", "--csv"}, LongBatch()},
  };
  return all;
}

// Sends stdout to path with size_limit as its file size limit; the 10-byte case below fails with
// "File too large".
RunOptions ToFile(const std::string& path, long size_limit = -1) {
  RunOptions options;
  options.stdout_file = path;
  options.file_size_limit = size_limit;
  return options;
}

RunOptions Closed() {
  RunOptions options;
  options.close_stdout = true;
  return options;
}

// Stdout is a pipe that is never read; ignore_sigpipe chooses whether SIGPIPE is ignored, which
// turns the failure into a write error.
RunOptions UnreadPipe(bool ignore_sigpipe) {
  RunOptions options;
  options.stdout_unread = true;
  options.ignore_sigpipe = ignore_sigpipe;
  return options;
}

// Four kinds of failure times eight invocations; each must give one message carrying the system's
// reason and status 2.
TEST(CliWriteFailure, EveryFormStopsWithTheReasonAndStatusTwo) {
  const struct {
    const char* name;
    RunOptions options;
    const char* reason;
  } failures[] = {
      {"full device", ToFile("/dev/full"), "No space left on device"},
      {"closed", Closed(), "Bad file descriptor"},
      {"file-size limit", ToFile(::testing::TempDir() + "azturn_fsize.out", 10), "File too large"},
      {"closed pipe, SIGPIPE ignored", UnreadPipe(true), "Broken pipe"},
  };
  for (const auto& failure : failures) {
    for (const Invocation& run_as : Invocations()) {
      SCOPED_TRACE(std::string(failure.name) + " / " + run_as.name);
      const ProgramRun run = testing::RunProgram(AZTURN_CLI_PATH, run_as.args, run_as.input, failure.options);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, std::string("azturn-cli: cannot write output: ") + failure.reason + "\n");
    }
  }
}

// With SIGPIPE at its default, the run must end by the signal, compared here as 128 + SIGPIPE, and
// print nothing on stderr.
TEST(CliWriteFailure, AClosedPipeWithSigpipeAtItsDefaultEndsTheProgramByTheSignal) {
  for (const Invocation& run_as : Invocations()) {
    SCOPED_TRACE(run_as.name);
    const ProgramRun run = testing::RunProgram(AZTURN_CLI_PATH, run_as.args, run_as.input, UnreadPipe(false));
    EXPECT_EQ(run.status, 128 + SIGPIPE);
    EXPECT_EQ(run.err, "");
  }
}

// A failure that only close reports (a full disk on a network file system) is a
// failed write too.
TEST(CliWriteFailure, AFailureReportedOnlyAtCloseIsStatusTwo) {
  // Preloads the shim named AZTURN_CLOSE_FAILS_SHIM, whose failure shows up as "Input/output
  // error".
  RunOptions options;
  options.preload = AZTURN_CLOSE_FAILS_SHIM;
  for (const Invocation& run_as : Invocations()) {
    SCOPED_TRACE(run_as.name);
    const ProgramRun run = testing::RunProgram(AZTURN_CLI_PATH, run_as.args, run_as.input, options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "azturn-cli: cannot write output: Input/output error\n");
  }
}

// The hold text is well under 1000 bytes, so the limit must not cut it; it includes the W line.
TEST(CliWriteFailure, OutputThatFitsUnderTheLimitIsWrittenWhole) {
  const std::string path = ::testing::TempDir() + "azturn_fits.out";
  const ProgramRun run =
      testing::RunProgram(AZTURN_CLI_PATH, {"hold", "30", "40", "3", "60"}, "", ToFile(path, 1000));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::ifstream written(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "Y\t9.962\nW\t98.682\nTF\t98.682\t98.682R\nTF2\t81.318\t81.318R\nL\t332.062\n");
}

}  // namespace
}  // namespace azturn
