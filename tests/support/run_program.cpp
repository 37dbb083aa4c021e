#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace azturn::testing {
namespace {

void CheckSys(int result, const char* what) {
  if (result < 0) throw std::runtime_error(what);
}

// The emulator and its arguments that run a program built here, when the build
// is for another processor (CMAKE_CROSSCOMPILING_EMULATOR, its words joined by
// "|"); nothing for the machine's own programs, and for every program of a
// native build.
std::vector<std::string> EmulatorFor(const std::string& path) {
  std::vector<std::string> command;
#ifdef AZTURN_EMULATOR
  const std::string_view built_here = AZTURN_BUILD_DIR "/";
  if (path.compare(0, built_here.size(), built_here) != 0) return command;
  const std::string_view words = AZTURN_EMULATOR;
  for (std::size_t start = 0;;) {
    const std::size_t end = words.find('|', start);
    command.emplace_back(words.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
#else
  (void)path;
#endif
  return command;
}

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                      const RunOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);  // a program may exit without reading its input
  int in_pipe[2], out_pipe[2], err_pipe[2];
  CheckSys(pipe(in_pipe), "pipe");
  CheckSys(pipe(out_pipe), "pipe");
  CheckSys(pipe(err_pipe), "pipe");
  const bool out_piped = options.stdout_file.empty() && !options.close_stdout;
  bool out_open = out_piped && !options.stdout_unread;
  if (!out_open) close(out_pipe[0]);  // before the child exists, so no write of it can succeed
  const pid_t pid = fork();
  CheckSys(pid, "fork");
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    if (!options.stdout_file.empty()) {
      const int fd = open(options.stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0) _exit(126);
      dup2(fd, 1);
      close(fd);
    } else {
      dup2(out_pipe[1], 1);
    }
    dup2(err_pipe[1], 2);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    if (options.close_stdout) close(1);
    if (options.file_size_limit >= 0) {
      const rlim_t limit = static_cast<rlim_t>(options.file_size_limit);
      const rlimit fsize{limit, limit};
      setrlimit(RLIMIT_FSIZE, &fsize);
      std::signal(SIGXFSZ, SIG_IGN);
    }
    std::signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    std::vector<std::string> command = EmulatorFor(path);
    const bool emulated = !command.empty();
    if (!options.preload.empty() && emulated) {
      // For the emulated program, not for the emulator.
      command.insert(command.begin() + 1, {"-E", "LD_PRELOAD=" + options.preload});
    } else if (!options.preload.empty()) {
      setenv("LD_PRELOAD", options.preload.c_str(), 1);
      // A sanitizer runtime must otherwise come first among the libraries.
      const char* asan = std::getenv("ASAN_OPTIONS");
      setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    }
    command.push_back(path);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());  // the emulator by its name, as CTest finds it
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  if (!out_open) out_pipe[0] = -1;
  close(err_pipe[1]);
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  ProgramRun run;
  std::size_t written = 0;
  int in_fd = in_pipe[1];
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  bool err_open = true;
  std::array<char, 65536> buffer;
  while (out_open || err_open) {
    std::array<pollfd, 3> fds{{{out_open ? out_pipe[0] : -1, POLLIN, 0},
                               {err_open ? err_pipe[0] : -1, POLLIN, 0},
                               {in_fd, POLLOUT, 0}}};
    CheckSys(poll(fds.data(), fds.size(), -1), "poll");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n <= 0) {
        close(fds[i].fd);
        (i == 0 ? out_open : err_open) = false;
      } else {
        (i == 0 ? run.out : run.err).append(buffer.data(), static_cast<std::size_t>(n));
      }
    }
    if (in_fd >= 0 && fds[2].revents != 0) {
      const ssize_t n = write(in_fd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) {
        close(in_fd);
        in_fd = -1;
      }
    }
  }
  if (in_fd >= 0) close(in_fd);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, at)) parts.push_back(part);
  if (!text.empty() && text.back() == at) parts.emplace_back();
  return parts;
}

}  // namespace azturn::testing
