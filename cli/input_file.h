#pragma once
// The input a command reads: a file named on the command line, or standard
// input for "-". The one place that opens it and says why it cannot be read.

#include <cstdio>
#include <functional>
#include <string>

#include "cli/byte_stream.h"

namespace azturn::cli {

// Opens FILE (FdSource::Open: "-" is standard input, a directory is refused),
// hands it to `use` and returns what `use` returns; the file is closed when
// `use` is done, standard input left open. A file that cannot be opened, or a
// ReadFailed out of `use`: "azturn-cli: cannot read 'FILE': REASON" on `err`
// ('standard input' for "-"), status 2.
int ReadInput(const std::string& file, const std::function<int(FdSource&)>& use, std::FILE* err);

}  // namespace azturn::cli
