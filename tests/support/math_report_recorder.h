#pragma once
// Records the texts of math-library reports for the life of the object.

#include <string>
#include <vector>

#include "calc/mathfunc.h"

namespace azturn::testing {

class MathReportRecorder {
public:
  MathReportRecorder()
      : previous_(SetMathErrorReporter([this](const std::string& text) { reports.push_back(text); })) {}
  ~MathReportRecorder() { SetMathErrorReporter(previous_); }
  MathReportRecorder(const MathReportRecorder&) = delete;
  MathReportRecorder& operator=(const MathReportRecorder&) = delete;

  std::vector<std::string> reports;

private:
  MathErrorReporter previous_;
};

}  // namespace azturn::testing
