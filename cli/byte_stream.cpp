#include "cli/byte_stream.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace azturn::cli {

void FdSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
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
  if (::close(fd_) != 0 && errno != EINTR) throw WriteFailed{errno};
}

std::size_t FdSource::Read(std::span<char> buffer) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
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
