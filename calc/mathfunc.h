#pragma once
// The mathematics functions of the turn formulas. Each takes one double (angles in
// radians) and returns its value at extended precision, computed with the true pi.
// None of them raises a floating-point fault; errors at the edges of their domains
// go through ReportMathError instead.

#include <functional>
#include <string>

namespace azturn {

// Error kinds of the mathematics library. Domain, Sing, Overflow and PLoss are
// reported; Underflow (result 0) and TLoss (the default result) stay silent.
enum class MathErrorKind { Domain, Sing, Overflow, Underflow, TLoss, PLoss };

// "DOMAIN", "SING", "OVERFLOW", "UNDERFLOW", "TLOSS" or "PLOSS".
const char* MathErrorKindName(MathErrorKind kind) noexcept;

// Receives the text of a reported error, such as "acos: DOMAIN error". The window
// shows it in a box, the command-line program prints it, tests record it. The
// calculation goes on once the reporter returns.
using MathErrorReporter = std::function<void(const std::string& text)>;

// Installs a reporter for the calling thread and returns the previous one. A
// thread's initial reporter writes the text as a line to standard error.
MathErrorReporter SetMathErrorReporter(MathErrorReporter reporter);

// Called by a mathematics function that meets an error: reports "NAME: KIND error"
// for the reported kinds, then returns the result the function gives back (0 for
// Underflow, default_result otherwise).
long double ReportMathError(MathErrorKind kind, const char* function_name, double argument,
                            long double default_result);

// Arc cosine: an argument outside [-1, 1], an infinity or a NaN is a Domain error
// ("acos") and gives a quiet NaN. Result in [0, pi].
long double Acos(double x);

// Arc sine: an argument outside [-1, 1], an infinity or a NaN is a Domain error
// ("asin") and gives a quiet NaN. Result in [-pi/2, pi/2].
long double Asin(double x);

// Sine, cosine and tangent: an argument of magnitude 2^53 or more, an infinity or
// a NaN is a silent TLoss and gives a quiet NaN.
long double Sin(double x);
long double Cos(double x);
long double Tan(double x);

// Sin(x) and Cos(x), the same bits, from one reduction of the argument: the
// library's sincos reduces once and runs the same kernels as its sin and cos.
struct SineCosine {
  long double sin;
  long double cos;
};
SineCosine SinCos(double x);

// Arc tangent: a NaN comes back unchanged; +-infinity gives +-pi/2.
long double Atan(double x);

// Absolute value: the argument with its sign cleared, also for a NaN.
long double Abs(double x);

}  // namespace azturn
