#pragma once
// azturn-cli's command line. Every option and command word is defined once, in
// one CLI11 app (command_line.cpp, the survey's in survey_command.cpp), and both
// the parsing and --help come from that definition.
//
// A command word's values are not parsed: they are taken verbatim, so texts such
// as "-3", " 30 " or "-abc" reach the calculation exactly as typed. The
// arguments are first split into the option part before the word, the word, its
// values (as many as the word's definition names) and the option part after
// them; CLI11 then parses the options and the word. Options go before the
// command word or after its values.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/byte_stream.h"

namespace azturn::cli {

// Runs the command line `args` (without the program's name). Exit status: 0
// success; 1 a failed calculation (or any row not ok); 2 wrong usage
// ("azturn-cli: WHY" and the usage on `err`), unreadable input or a picture that
// cannot be written. A write failure of `out` leaves as WriteFailed.
int RunCommandLine(const std::vector<std::string>& args, ByteSink& out, std::FILE* err);

}  // namespace azturn::cli
