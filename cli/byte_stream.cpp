#include "cli/byte_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "cli/platform_files.h"

namespace azturn::cli {

Descriptor::~Descriptor() {
  // A sink that wrote is closed by FdSink::Close, which reports a failure; a
  // failed close of what was only read loses nothing.
  if (owned_) ::close(fd_);
}

int Descriptor::Close() noexcept {
  owned_ = false;
  // After an interrupted close the descriptor is gone all the same (Linux).
  if (::close(fd_) != 0 && errno != EINTR) return errno;
  return 0;
}

void FdSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_.fd(), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw WriteFailed{errno};
    }
    written_ = true;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void FdSink::Close() {
  if (!written_) return;
  written_ = false;
  if (const int error = fd_.Close()) throw WriteFailed{error};
}

FdSource FdSource::Open(const std::string& file) {
  if (file == "-") return FdSource(Descriptor::Lent(STDIN_FILENO));
  const int fd = ::open(file.c_str(), ReadOnlyOpenFlags());
  if (fd < 0) throw ReadFailed{errno};
  FdSource source(Descriptor::Owned(fd));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) throw ReadFailed{EISDIR};
  return source;
}

std::size_t FdSource::Read(std::span<char> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_.fd(), buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw ReadFailed{errno};
  }
}

std::size_t StringSource::Read(std::span<char> buffer) {
  const std::size_t n = std::min(buffer.size(), rest_.size());
  std::copy_n(rest_.data(), n, buffer.data());
  rest_.remove_prefix(n);
  return n;
}

}  // namespace azturn::cli
