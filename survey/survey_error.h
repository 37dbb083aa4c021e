#pragma once
// What is wrong with a survey: the message names the line of the file and, where
// one is to blame, the field.

#include <charconv>
#include <stdexcept>
#include <string>

namespace azturn::survey {

class SurveyError : public std::runtime_error {
public:
  // `line` is the line of the file (1 for the first), 0 when no line is to blame.
  SurveyError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int Line() const noexcept { return line_; }

private:
  int line_;
};

// A number in a message: the shortest text that reads back as it (100, 180.5).
inline std::string MessageNumber(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace azturn::survey
