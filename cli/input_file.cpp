#include "cli/input_file.h"

#include <cstring>

namespace azturn::cli {
namespace {

int CannotRead(const std::string& file, int error, std::FILE* err) {
  std::fprintf(err, "azturn-cli: cannot read '%s': %s\n", file.c_str(), std::strerror(error));
  return 2;
}

}  // namespace

int ReadInput(const std::string& file, const std::function<int(FdSource&)>& use, std::FILE* err) {
  try {
    FdSource in = FdSource::Open(file);
    return use(in);
  } catch (const ReadFailed& failure) {
    return CannotRead(file == "-" ? "standard input" : file, failure.error, err);
  }
}

}  // namespace azturn::cli
