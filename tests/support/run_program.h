#pragma once
// Runs a built program with arguments and standard input, collecting its exit
// status, standard output and standard error.

#include <string>
#include <vector>

namespace azturn::testing {

struct ProgramRun {
  int status = -1;  // the exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// How the child's standard output and signals are set up; by default its output
// is a pipe read to the end and SIGPIPE has its default action.
struct RunOptions {
  std::string stdout_file;     // when set, standard output goes to this file (run.out stays empty)
  bool close_stdout = false;   // standard output closed
  bool stdout_unread = false;  // a pipe whose read end is closed before the program starts
  long file_size_limit = -1;   // when >= 0, RLIMIT_FSIZE in bytes, with SIGXFSZ ignored
  bool ignore_sigpipe = false;
  std::string preload;  // when set, a shared library the child loads first (LD_PRELOAD)
};

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input = "", const RunOptions& options = {});

// A program's output cut at each `at`: "a,b," gives "a", "b" and a last empty part.
std::vector<std::string> Split(const std::string& text, char at);

}  // namespace azturn::testing
