// The command line run in this process closes every file it opens, whether
// the run succeeds, refuses the file or stops at a bad line; standard input is
// left open.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/byte_stream.h"
#include "cli/command_line.h"

namespace azturn {
namespace {

// Counts the descriptors listed in /proc/self/fd. The iterator's own directory handle is counted
// too, and in the same way on every call, so only the difference between two counts matters.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The temporary ofstream flushes and closes at the end of the statement, so no test file is still
// open when counting starts.
std::string Written(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(CliDescriptors, EveryFileOpenedIsClosed) {
  // The row whose K is "x" makes the batch end with status 1 after reading every row.
  const std::string rows = Written("azturn_fd_rows.csv", "method,A1,Q1,K,Q2\nhold,30,40,3,60\nfull,1,2,x,4\n");
  const std::string steer = Written("azturn_fd_steer.csv", "6,0,8,25,1\n");
  const std::string survey = Written("azturn_fd_survey.csv", "MD,Inc,Azi\n0,0,0\n100,5,40\n200,9,45\n");
  // The field "5x" stops the survey partway through, with status 2.
  const std::string bad = Written("azturn_fd_bad.csv", "MD,Inc,Azi\n0,0,0\n100,5x,40\n");
  const std::string picture = ::testing::TempDir() + "azturn_fd_survey.svg";
  const std::string directory = ::testing::TempDir();
  const struct {
    std::vector<std::string> args;
    int status;
  } runs[] = {
      {{"--csv", rows}, 1},
      {{"--steer", "--csv", steer}, 0},
      {{"survey", survey, "--bit", "10"}, 0},
      {{"survey", survey, "--svg", picture, "--target-azimuth", "60", "--build-rate", "3"}, 0},
      {{"survey", bad}, 2},
      {{"survey", directory}, 2},
      {{"--csv", directory}, 2},
      {{"--csv", "/nonexistent/rows.csv"}, 2},
  };
  // Errors go to one tmpfile that stays open across both runs, so it adds to neither count.
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args.back());
    cli::StringSink out;
    // Once to start whatever lives on (the worker pool), then counted.
    EXPECT_EQ(cli::RunCommandLine(run.args, out, err), run.status);
    const std::size_t before = OpenDescriptors();
    EXPECT_EQ(cli::RunCommandLine(run.args, out, err), run.status);
    // Equal counts mean the second run closed each descriptor it opened, on success and on every
    // failure status.
    EXPECT_EQ(OpenDescriptors(), before);
  }
  std::fclose(err);
  for (const std::string& path : {rows, steer, survey, bad, picture}) std::remove(path.c_str());
}

TEST(CliDescriptors, StandardInputIsLentNotClosed) {
  { const cli::FdSource in = cli::FdSource::Open("-"); }
  // F_GETFD returns -1 only for a closed descriptor, so destroying the source opened on "-" left
  // standard input open.
  EXPECT_NE(::fcntl(STDIN_FILENO, F_GETFD), -1);
  const std::size_t before = OpenDescriptors();
  { const cli::FdSource in = cli::FdSource::Open(AZTURN_CLI_PATH); }
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace azturn
