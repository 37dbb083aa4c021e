// azturn-cli: the azimuth-turn calculations for scripts and batch work.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/byte_stream.h"
#include "cli/command_line.h"
#include "cli/platform_files.h"

int main(int argc, char** argv) {
  azturn::cli::UseBinaryStandardStreams();
  azturn::cli::FdSink out(azturn::cli::Descriptor::Lent(STDOUT_FILENO));
  try {
    const int status = azturn::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), out, stderr);
    out.Close();
    return status;
  } catch (const azturn::cli::WriteFailed& failure) {
    std::fprintf(stderr, "azturn-cli: cannot write output: %s\n", std::strerror(failure.error));
    return 2;
  }
}
