#pragma once
// Where reading and writing bytes differs between Linux and Windows. The CLI
// promises the same bytes on both: no line-end translation, no end-of-file
// byte, in files and in the standard streams.

#include <cstddef>

namespace azturn::cli {

// The flags that open a file for reading its bytes as they are, with a
// descriptor that programs the CLI starts do not inherit.
int ReadOnlyOpenFlags() noexcept;

// Puts the standard input, output and error into binary mode (on Windows their
// C run time otherwise turns "\n" into "\r\n" and stops reading at Ctrl-Z).
// Nothing to do elsewhere.
void UseBinaryStandardStreams() noexcept;

// The last `byte` in [start, start + length), or null: memrchr where the C
// library has it.
const char* LastByte(const char* start, char byte, std::size_t length) noexcept;

}  // namespace azturn::cli
