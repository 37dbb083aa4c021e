#pragma once
// A page's command for the callers that take many rows at once (the CSV batch,
// the Python module's batch): the shown results worked out in double arithmetic
// with error bounds (calc/turn_enclosure.h), given only when the bounds prove
// that every text is the one the command shows. Where they prove less (a value
// within the bounds' reach of a rounding boundary, a turn near a singularity,
// anything that faults, reports or stops the command) there are none, and the
// caller runs the command.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "command/calculate.h"
#include "numtext/format_result.h"

namespace azturn {

struct ProvenResult {
  ResultName name = ResultName::Y;
  ShownThousandths shown;  // the text: FormatThousandthsTo
};

// The results in display order (ResultsOf, or ResultsWithToolfaces when the
// options ask for the toolfaces), every one shown; the outcome is Results.
struct ProvenResults {
  std::array<ProvenResult, 6> results;
  std::size_t count = 0;
};

// Reads the entries as the command reads them (a text that is not a number
// gives none here; the command then reports it). Raises no exception. May leave
// status flags set, as its double arithmetic sets them: every calculation
// clears them when it starts.
std::optional<ProvenResults> ProveResults(TTurnMode mode, const TurnEntries& inputs, const TurnOptions& options);

// ProveResults for many rows of one method, read where the caller keeps them:
// entries(i) gives row i of `count`, and proven(i, results) is called for each
// row proven, in order; the others are left to the command. The turns are
// enclosed together on the vector units (calc/turn_lanes.h). May leave status
// flags set, as ProveResults may.
void ProveResultsOfMany(TTurnMode mode, std::size_t count, const std::function<TurnEntries(std::size_t)>& entries,
                        const TurnOptions& options,
                        const std::function<void(std::size_t, const ProvenResults&)>& proven);

}  // namespace azturn
