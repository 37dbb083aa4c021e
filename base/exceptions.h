#pragma once
// The failures that end a calculation. Each carries its message without a final
// period; the period is added only where a message is shown to the user.

#include <exception>
#include <string>
#include <utility>

namespace azturn {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

// Text that is not a number (raised by the number-text layer).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// Base of the failures reported by the floating-point unit.
class EExternal : public Exception {
public:
  using Exception::Exception;
};

class EMathError : public EExternal {
public:
  using EExternal::EExternal;
};

class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EOverflow : public EMathError {
public:
  EOverflow() : EMathError("Floating point overflow") {}
};

}  // namespace azturn
