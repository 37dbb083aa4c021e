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

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input = "");

}  // namespace azturn::testing
