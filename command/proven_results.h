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
#include <optional>
#include <span>

#include "calc/turn_enclosure.h"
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

// ProveResults for many rows of one method: out[i] for inputs[i], the turns
// enclosed together on the vector units (calc/turn_lanes.h). May leave status
// flags set, as ProveResults may.
void ProveResultsOfMany(TTurnMode mode, std::span<const TurnEntries> inputs, const TurnOptions& options,
                        std::span<std::optional<ProvenResults>> out);

// The two steps of ProveResultsOfMany, for callers that keep their rows in a
// form of their own (the Python module's batch, which reads its columns where
// they are):
//
// A row's turn as the command converts it, and the typed azimuth change reduced
// into (-180, 180] (when the options ask for the toolfaces); none where
// ProveResults gives none before any arithmetic.
struct ProofInput {
  TTurnInput turn;
  long double reduced_change = 0;
};
std::optional<ProofInput> ReadForProof(const TurnEntries& inputs, const TurnOptions& options);

// The texts of the turn, from its enclosure (EncloseTurn or EncloseTurns with
// the reduced change when the options ask for the toolfaces): true and `out`
// filled when the intervals prove every text.
bool ProveFromEnclosure(TTurnMode mode, const TTurnEnclosure& enclosure, const ProofInput& input,
                        const TurnOptions& options, ProvenResults& out);

}  // namespace azturn
