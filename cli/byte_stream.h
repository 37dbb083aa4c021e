#pragma once
// Where the program's bytes come from and go to. The file-descriptor forms use
// read(2) and write(2) directly, so every failure is seen with its errno: a lost
// write is never taken for success and a read error is never taken for the end.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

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

// A file descriptor, owned (closed when the holder goes) or lent (left open:
// standard input and output, or one the caller closes).
class Descriptor {
public:
  static Descriptor Owned(int fd) noexcept { return Descriptor(fd, true); }
  static Descriptor Lent(int fd) noexcept { return Descriptor(fd, false); }
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_), owned_(other.owned_) { other.owned_ = false; }
  Descriptor& operator=(Descriptor&&) = delete;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int fd() const noexcept { return fd_; }
  // Closes the descriptor now, owned or lent, and gives up on it; the errno of a
  // failed close, else 0.
  int Close() noexcept;

private:
  Descriptor(int fd, bool owned) noexcept : fd_(fd), owned_(owned) {}
  int fd_;
  bool owned_;
};

// Interrupted writes are resumed; a short write goes on with the rest.
class FdSink final : public ByteSink {
public:
  explicit FdSink(Descriptor fd) noexcept : fd_(std::move(fd)) {}
  void Write(std::string_view bytes) override;
  // Closes the descriptor (also a lent one) when anything was written, so a
  // failure that shows only at close (a full disk over NFS) is reported; throws
  // WriteFailed.
  void Close();

private:
  Descriptor fd_;
  bool written_ = false;
};

class FdSource final : public ByteSource {
public:
  explicit FdSource(Descriptor fd) noexcept : fd_(std::move(fd)) {}
  // Opens FILE to read, or lends standard input for "-". A directory is refused
  // with EISDIR; throws ReadFailed.
  static FdSource Open(const std::string& file);
  std::size_t Read(std::span<char> buffer) override;
  int fd() const noexcept { return fd_.fd(); }

private:
  Descriptor fd_;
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
