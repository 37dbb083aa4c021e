#include "cli/platform_files.h"

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#ifdef _WIN32
#include <io.h>
#endif

namespace azturn::cli {

int ReadOnlyOpenFlags() noexcept {
#ifdef _WIN32
  return O_RDONLY | O_BINARY | O_NOINHERIT;
#else
  return O_RDONLY | O_CLOEXEC;
#endif
}

void UseBinaryStandardStreams() noexcept {
#ifdef _WIN32
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
#endif
}

const char* LastByte(const char* start, char byte, std::size_t length) noexcept {
#ifdef __GLIBC__
  return static_cast<const char*>(::memrchr(start, byte, length));
#else
  for (std::size_t i = length; i > 0; --i) {
    if (start[i - 1] == byte) return start + i - 1;
  }
  return nullptr;
#endif
}

}  // namespace azturn::cli
