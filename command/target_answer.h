#pragma once
// The target command as every front end runs it (azturn-cli target, Python's
// azturn.target): the inputs read and checked, the way the options choose
// (curve-hold, the single arc, curve-hold-curve; calc/target.h), why a target is
// not reached, and the answer's numbers in degrees at full precision, as the
// JSON form gives them.

#include <optional>
#include <string>
#include <vector>

#include "calc/target.h"
#include "command/input_entry.h"

namespace azturn {

struct TargetEntries {
  InputEntry A1, Q1, N, E, V, K;  // degrees; K per `per`
};

struct TargetOptions {
  bool arc_only = false;
  std::optional<InputEntry> arrive_A2, arrive_Q2;  // both or neither
  double per = 100;
};

struct TargetAnswer {
  TargetInput in;  // radians as read (calc/turn.h DegToRad)
  bool arc_only = false;
  TargetWay way;
  std::string message;  // why it is not reached; empty when it is
  bool Reached() const { return way.outcome == TargetOutcome::kReached; }
};

// Exception with a message for a bad input: an inclination outside 0..180, a
// K that is not positive, an offset beyond the numbers' range, --arc-only with
// --arrive; EConvertError for a text that is no number.
TargetAnswer SolveTarget(const TargetEntries& entries, const TargetOptions& options);

// One leg's numbers: degrees, toolfaces in (-180, 180] (an azimuth where the leg
// starts or ends vertical), azimuths in [0, 360); TF and TF2 empty for a hold.
struct TargetLegNumbers {
  bool arc = false;
  double L = 0;
  std::optional<double> TF, TF2;
  double Y = 0, A = 0, Q = 0;
  double N = 0, E = 0, V = 0;
};

struct TargetNumbers {
  std::vector<TargetLegNumbers> legs;  // none when not reached
  std::optional<double> N, E, V;       // the end of the last leg
  double K = 0;                        // the rate of the arcs (reached), else the rate given
  std::optional<double> K_least;       // not reached: the least rate that reaches
  std::optional<double> slide;         // the single arc reached: its rate's fraction of K
  // "ok", "unreachable", or "error" when a number of the way is beyond the
  // range of doubles (a target too far for them): JSON has no infinity, so such
  // a number is written null and the message says why.
  std::string status;
  std::string message;
};

TargetNumbers NumbersOf(const TargetAnswer& answer);

// The same answer as a person reads it, the texts of azturn-cli target's text
// form: three decimals, each toolface with its side (or, where the leg starts
// or ends vertical, the azimuth toward which it builds), "-" for a hold's.
struct TargetLegShown {
  std::string kind, L, TF, TF2, Y, A, Q, N, E, V;
};

struct TargetShown {
  std::vector<TargetLegShown> legs;    // none when not reached
  std::string N, E, V, K;              // reached: the end of the last leg and the rate of the arcs
  std::optional<std::string> slide;    // the single arc reached: its rate's fraction of K
  std::optional<std::string> K_least;  // not reached: the least rate that reaches, where there is one
};

TargetShown ShownOf(const TargetAnswer& answer);

}  // namespace azturn
