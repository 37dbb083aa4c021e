#pragma once
// Saying the length unit and the rate basis beside an output, when a unit is
// known (--units, or a survey file's header): lines of NAME<TAB>TEXT before
// the text forms ("unit\tm", "per\t30"), keys "unit" and "per" at the end of
// every JSON object. Without a unit nothing is added, and the output keeps its
// bytes.

#include <string>
#include <string_view>

#include "cli/byte_stream.h"
#include "rows/rate_basis.h"

namespace azturn::cli {

// The keys ',"unit":"m","per":30' added to every JSON object.
std::string UnitKeys(const rows::OutputBasis& basis);

// The lines "unit\tm\nper\t30\n" put before a text output.
std::string UnitLines(const rows::OutputBasis& basis);

// Passes bytes on, adding `keys` (and, on the first line only, `first_keys`)
// before the closing brace of each line that is a JSON object. Lines may come
// in pieces of any size; Finish passes on what is held.
class JsonKeysSink final : public ByteSink {
public:
  JsonKeysSink(ByteSink& out, std::string keys, std::string first_keys = {})
      : out_(out), keys_(std::move(keys)), first_keys_(std::move(first_keys)) {}

  void Write(std::string_view bytes) override;
  void Finish();

private:
  ByteSink& out_;
  std::string keys_, first_keys_;
  std::string held_;
  bool first_ = true;
};

}  // namespace azturn::cli
