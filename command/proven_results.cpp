#include "command/proven_results.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "base/exceptions.h"
#include "calc/turn_enclosure.h"
#include "calc/turn_lanes.h"
#include "calc/turn_toolface.h"
#include "command/angle_display.h"

namespace azturn {
namespace {

// Typed angles and rates beyond this convert without overflow, and their sines
// keep their arguments; larger ones are left to the command.
constexpr long double kLargestTyped = 1e6L;

// An angle's interval in degrees, as doubles: RadToDeg of its ends. The
// extended conversion and the double product here are each within 2^-52 of
// the exact one, and RadToDeg never decreases: moved outward by 2^-50 of
// themselves, the ends hold every RadToDeg of the interval.
struct Degrees {
  double low, high;
};
Degrees InDegrees(const Enclosure& radians) {
  constexpr double kDegreesPerRadian = 180 / PiApprox;
  const double low = radians.Low() * kDegreesPerRadian;
  const double high = radians.High() * kDegreesPerRadian;
  return {low - (std::fabs(low) * 0x1p-50 + 0x1p-1022), high + (std::fabs(high) * 0x1p-50 + 0x1p-1022)};
}

// The text of any value of an angle's interval, in degrees.
bool ShownDegrees(const Enclosure& radians, ShownThousandths& shown) {
  const Degrees d = InDegrees(radians);
  return ShownThroughoutDoubles(d.low, d.high, shown);
}

// A toolface's text in (-180, 180] (FormatToolfaceTo), when the whole interval
// lies inside the range, where the reduction into it changes nothing.
bool ShownToolface(const Enclosure& radians, ShownThousandths& shown) {
  const Degrees d = InDegrees(radians);
  if (!(d.low > -180 && d.high <= 180) || !ShownThroughoutDoubles(d.low, d.high, shown)) return false;
  shown = ToolfaceAsShown(shown);
  return true;
}

constexpr ShownThousandths RightAngle(bool negative) { return ShownWhole(90, negative); }

// A row's turn as the command converts it, and the typed azimuth change reduced
// into (-180, 180] (when the options ask for the toolfaces); none where the
// proof gives none before any arithmetic.
struct ProofInput {
  TTurnInput turn;
  long double reduced_change = 0;
};

std::optional<ProofInput> ReadForProof(const TurnEntries& inputs, const TurnOptions& options) {
  long double typed[4];
  const InputEntry* entries[4] = {&inputs.A1, &inputs.Q1, &inputs.K, &inputs.Q2};
  try {
    for (int i = 0; i < 4; ++i) {
      typed[i] = entries[i]->Read();
      if (!(std::fabs(typed[i]) <= kLargestTyped)) return std::nullopt;
    }
  } catch (const Exception&) {
    return std::nullopt;
  }
  ProofInput c;
  c.turn.A1 = DegToRadInRange(typed[0]);
  c.turn.Q1 = DegToRadInRange(typed[1]);
  c.turn.K = DegToRadInRange(typed[2]);
  c.turn.Q2 = DegToRadInRange(typed[3]);
  c.turn.per = options.per;
  if (options.toolfaces) c.reduced_change = ReducedAzimuthChange(typed[1], typed[3]);
  return c;
}

// The texts of the turn, from its enclosure: true and `out` filled when the
// intervals prove every text.
bool ProveFromEnclosure(TTurnMode mode, const TTurnEnclosure& e, const ProofInput& input,
                        const TurnOptions& options, ProvenResults& out) {
  // A toolface the command leaves out (a reversal's end) is left to it as well.
  if (options.toolfaces && !e.end_shown) return false;
  // Each text the method shows, by ResultName.
  std::array<ShownThousandths, 6> shown;
  auto& [y, w, a2, l, tf, tf2] = shown;
  bool proven = ShownDegrees(e.Y, y) & ShownThroughoutDoubles(e.L.Low(), e.L.High(), l);
  if (mode != TTurnMode::NinetyDegreeTurn) proven &= ShownDegrees(e.W, w);
  if (mode != TTurnMode::HoldInclinationTurn) proven &= ShownDegrees(e.A2, a2);
  if (!proven) return false;
  if (options.toolfaces) {
    const bool left = input.reduced_change < 0;
    // A right angle for the 90-degree turn; else W's text with the side, as a
    // toolface shows it (180 has no side).
    tf = mode == TTurnMode::NinetyDegreeTurn ? RightAngle(left) : ToolfaceAsShown({w.count, left});
    if (mode == TTurnMode::FullPowerTurn) {
      tf2 = RightAngle(left);
    } else if (!ShownToolface(e.TF2, tf2)) {
      return false;
    }
  }
  out.count = 0;
  for (const ResultName name : options.toolfaces ? ResultsWithToolfaces(mode) : ResultsOf(mode))
    out.results[out.count++] = {name, shown[static_cast<std::size_t>(name)]};
  return true;
}

}  // namespace

std::optional<ProvenResults> ProveResults(TTurnMode mode, const TurnEntries& inputs, const TurnOptions& options) {
  const std::optional<ProofInput> input = ReadForProof(inputs, options);
  if (!input) return std::nullopt;
  const std::optional<TTurnEnclosure> e =
      EncloseTurn(mode, input->turn, options.toolfaces ? std::optional(input->reduced_change) : std::nullopt);
  ProvenResults proven;
  if (!e || !ProveFromEnclosure(mode, *e, *input, options, proven)) return std::nullopt;
  return proven;
}

void ProveResultsOfMany(TTurnMode mode, std::size_t count, const std::function<TurnEntries(std::size_t)>& entries,
                        const TurnOptions& options,
                        const std::function<void(std::size_t, const ProvenResults&)>& proven) {
  std::vector<std::size_t> rows;  // the rows read, in order
  std::vector<ProofInput> read;
  std::vector<TTurnInput> turns;
  std::vector<long double> reduced_changes;
  rows.reserve(count);
  read.reserve(count);
  turns.reserve(count);
  if (options.toolfaces) reduced_changes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<ProofInput> input = ReadForProof(entries(i), options);
    if (!input) continue;
    rows.push_back(i);
    read.push_back(*input);
    turns.push_back(input->turn);
    if (options.toolfaces) reduced_changes.push_back(input->reduced_change);
  }
  std::vector<std::optional<TTurnEnclosure>> enclosed(turns.size());
  EncloseTurns(mode, turns, reduced_changes, enclosed);
  ProvenResults results;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    if (enclosed[j] && ProveFromEnclosure(mode, *enclosed[j], read[j], options, results)) proven(rows[j], results);
  }
}

}  // namespace azturn
