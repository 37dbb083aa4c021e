#include "calc/mathfunc.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace azturn {
namespace {

constexpr long double kQuietNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr double kTwoTo53 = 9007199254740992.0;

MathErrorReporter& CurrentReporter() {
  // Each thread reports its own calculations: the batch of azturn-cli calculates
  // rows on worker threads.
  thread_local MathErrorReporter reporter = [](const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
  };
  return reporter;
}

// Quiet comparisons throughout: an ordinary < on a NaN would set the invalid flag.
bool InUnitInterval(double x) { return std::islessequal(std::fabs(x), 1.0); }
bool PeriodicArgumentOk(double x) { return std::isless(std::fabs(x), kTwoTo53); }

}  // namespace

const char* MathErrorKindName(MathErrorKind kind) noexcept {
  switch (kind) {
    case MathErrorKind::Domain: return "DOMAIN";
    case MathErrorKind::Sing: return "SING";
    case MathErrorKind::Overflow: return "OVERFLOW";
    case MathErrorKind::Underflow: return "UNDERFLOW";
    case MathErrorKind::TLoss: return "TLOSS";
    case MathErrorKind::PLoss: return "PLOSS";
  }
  return "";
}

MathErrorReporter SetMathErrorReporter(MathErrorReporter reporter) {
  return std::exchange(CurrentReporter(), std::move(reporter));
}

long double ReportMathError(MathErrorKind kind, const char* function_name, double /*argument*/,
                            long double default_result) {
  switch (kind) {
    case MathErrorKind::Underflow: return 0.0L;
    case MathErrorKind::TLoss: return default_result;
    default: break;
  }
  const std::string text = std::string(function_name) + ": " + MathErrorKindName(kind) + " error";
  if (CurrentReporter()) CurrentReporter()(text);
  return default_result;
}

long double Acos(double x) {
  if (!InUnitInterval(x)) return ReportMathError(MathErrorKind::Domain, "acos", x, kQuietNaN);
  return std::acos(static_cast<long double>(x));
}

long double Asin(double x) {
  if (!InUnitInterval(x)) return ReportMathError(MathErrorKind::Domain, "asin", x, kQuietNaN);
  return std::asin(static_cast<long double>(x));
}

long double Sin(double x) {
  if (!PeriodicArgumentOk(x)) return ReportMathError(MathErrorKind::TLoss, "sin", x, kQuietNaN);
  return std::sin(static_cast<long double>(x));
}

long double Cos(double x) {
  if (!PeriodicArgumentOk(x)) return ReportMathError(MathErrorKind::TLoss, "cos", x, kQuietNaN);
  return std::cos(static_cast<long double>(x));
}

SineCosine SinCos(double x) {
  if (!PeriodicArgumentOk(x)) {
    return {ReportMathError(MathErrorKind::TLoss, "sin", x, kQuietNaN),
            ReportMathError(MathErrorKind::TLoss, "cos", x, kQuietNaN)};
  }
  SineCosine both;
  ::sincosl(static_cast<long double>(x), &both.sin, &both.cos);
  return both;
}

long double Tan(double x) {
  if (!PeriodicArgumentOk(x)) return ReportMathError(MathErrorKind::TLoss, "tan", x, kQuietNaN);
  return std::tan(static_cast<long double>(x));
}

long double Atan(double x) { return std::atan(static_cast<long double>(x)); }

long double Abs(double x) { return std::fabs(static_cast<long double>(x)); }

}  // namespace azturn
