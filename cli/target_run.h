#pragma once
// `target A1 Q1 DN DE DV K` from the command line: the legs from the direction
// (A1, Q1) to a point DN north, DE east and DV down (calc/target.h). Curve-hold
// by default; `--arc-only` the single arc through the point; `--arrive A2 Q2`
// curve-hold-curve arriving in that direction.
//
// As text: a table of the legs (leg, kind, L, TF, TF2, Y, A, Q, N, E, V; TF with
// its side, an azimuth where the leg starts vertical), then NAME<TAB>TEXT lines
// for the end N, E, V and the rate K used (and the slide fraction of an arc
// alone). As JSON: {"legs": [...], "N", "E", "V", "K", "status", "message"}
// with every number at full precision; unreachable adds "K_least" where there is
// one. Exit status 0 reached, 1 unreachable (its message on standard error as
// text), 2 bad input (its message, nothing on standard output).

#include <cstdio>
#include <optional>
#include <string>

#include "cli/byte_stream.h"
#include "cli/output_form.h"

namespace azturn::cli {

struct TargetArguments {
  bool arc_only = false;
  std::optional<std::string> arrive_a2, arrive_q2;
};

struct TargetTexts {
  std::string A1, Q1, N, E, V, K;
};

int RunTarget(const TargetTexts& texts, const TargetArguments& options, OutputForm form, double per,
              ByteSink& out, std::FILE* err);

}  // namespace azturn::cli
