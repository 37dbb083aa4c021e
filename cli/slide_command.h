#pragma once
// The command words `slide` (the slide sheet) and `yield` (the motor's yield
// from two surveys) of azturn-cli: their own options, their runs.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/byte_stream.h"
#include "cli/output_form.h"

namespace CLI {
class App;
}

namespace azturn::cli {

// What the two words' own options were given, as typed.
struct SlideArguments {
  std::optional<std::string> stand, rotate, over, md, first, tf;
  bool slide_first = false, slide_last = false;
};

// Adds each word's options to its command (their help with them).
void AddSlideOptions(CLI::App& slide, SlideArguments& given);
void AddYieldOptions(CLI::App& yield, SlideArguments& given);

// The runs: `values` the word's values as typed (A1 Q1 A2 Q2 K; A1 Q1 A2 Q2
// COURSE SLID). Exit status 0, 1 when the turn is unreachable, 2 for wrong
// usage or an input the command refuses (its message on `err`, nothing written).
int RunSlide(const std::vector<std::string>& values, const SlideArguments& given, OutputForm form, double per,
             ByteSink& out, std::FILE* err);
int RunYield(const std::vector<std::string>& values, const SlideArguments& given, OutputForm form, double per,
             ByteSink& out, std::FILE* err);

}  // namespace azturn::cli
