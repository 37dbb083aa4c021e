#pragma once
// Where the program's bytes come from and go to. The file-descriptor forms use
// read(2) and write(2) directly, so every failure is seen with its errno: a lost
// write is never taken for success and a read error is never taken for the end.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace azturn::cli {

// A write that failed; `error` is the errno value.
struct WriteFailed {
  int error;
};

// A read that failed; `error` is the errno value.
struct ReadFailed {
  int error;
};

class ByteSink {
public:
  // Writes all of the bytes or throws WriteFailed.
  virtual void Write(std::string_view bytes) = 0;

protected:
  ~ByteSink() = default;
};

class ByteSource {
public:
  // Fills the front of the buffer; 0 at the end of the input. Throws ReadFailed.
  virtual std::size_t Read(std::span<char> buffer) = 0;

protected:
  ~ByteSource() = default;
};

// A file descriptor the caller owns. Interrupted writes are resumed; a short write
// goes on with the rest.
class FdSink final : public ByteSink {
public:
  explicit FdSink(int fd) noexcept : fd_(fd) {}
  void Write(std::string_view bytes) override;
  // Closes the descriptor when anything was written, so a failure that shows
  // only at close (a full disk over NFS) is reported; throws WriteFailed.
  void Close();

private:
  int fd_;
  bool written_ = false;
};

class FdSource final : public ByteSource {
public:
  explicit FdSource(int fd) noexcept : fd_(fd) {}
  std::size_t Read(std::span<char> buffer) override;

private:
  int fd_;
};

class StringSink final : public ByteSink {
public:
  void Write(std::string_view bytes) override { text += bytes; }
  std::string text;
};

class StringSource final : public ByteSource {
public:
  explicit StringSource(std::string_view text) noexcept : rest_(text) {}
  std::size_t Read(std::span<char> buffer) override;

private:
  std::string_view rest_;
};

}  // namespace azturn::cli
