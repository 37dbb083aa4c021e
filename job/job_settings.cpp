/*
 * ReadJobSettings turns the typed texts of a JobSettings into the numbers the computation uses.
 * For each text that is not a usable number it adds a message naming the setting to `problems`,
 * and it keeps a default so the computation can go on. Three helpers set the policy: Number counts
 * a blank as a problem, Optional lets a blank keep the default, and Degrees lets a blank keep the
 * default but also checks a range. The remaining functions map the north reference to and from its
 * word and give the unit's word and default basis.
 */
#include "job/job_settings.h"

#include <string_view>

#include "base/exceptions.h"
#include "numtext/parse_number.h"
#include "rows/rate_basis.h"

namespace azturn::job {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The number of a setting; a problem is added, and empty returned, when it is none.
std::optional<double> Number(const char* name, const std::string& text, std::vector<std::string>& problems) {
  // A blank counts as a problem here; the tie-on boxes start as "0", so clearing one gives "Tie-on
  // N: empty" and a 0.
  if (IsBlank(text)) {
    problems.push_back(std::string(name) + ": empty");
    return std::nullopt;
  }
  try {
    return ParseDouble(text);
  } catch (const Exception& e) {
    problems.push_back(std::string(name) + ": " + e.Message() + ".");
    return std::nullopt;
  }
}

// An angle read as azturn-cli reads --declination and --mtf-below: empty when
// blank (the default holds), a problem when no number or out of [lo, hi].
std::optional<long double> Degrees(const char* name, const std::string& text, long double lo, long double hi,
                                   const char* expected, std::vector<std::string>& problems) {
  if (IsBlank(text)) return std::nullopt;
  long double value = 0;
  try {
    // Read as a long double with ParseNumber, as the angle options of azturn-cli are, rather than
    // with ParseDouble.
    value = ParseNumber(text);
  } catch (const Exception& e) {
    problems.push_back(std::string(name) + ": " + e.Message() + ".");
    return std::nullopt;
  }
  // Written negated so that a NaN, for which every comparison is false, is refused too.
  if (!(value >= lo && value <= hi)) {
    problems.push_back(std::string(name) + ": '" + text + "' is not " + expected);
    return std::nullopt;
  }
  return value;
}

// A number that may be left blank (the default holds).
std::optional<double> Optional(const char* name, const std::string& text, std::vector<std::string>& problems) {
  if (IsBlank(text)) return std::nullopt;
  return Number(name, text, problems);
}

}  // namespace

const char* NorthWord(NorthReference north) noexcept {
  switch (north) {
    case NorthReference::True: return "true";
    case NorthReference::Grid: return "grid";
    case NorthReference::Magnetic: return "magnetic";
  }
  // Reached only for a value outside the three enumerators; such a value reads as true north.
  return "true";
}

std::optional<NorthReference> NorthNamed(std::string_view word) noexcept {
  // An exact, case-sensitive match against the three words: "True" or "TRUE" gives no north.
  for (const NorthReference north : {NorthReference::True, NorthReference::Grid, NorthReference::Magnetic})
    if (word == NorthWord(north)) return north;
  return std::nullopt;
}

const char* UnitWord(LengthUnit unit) noexcept { return unit == LengthUnit::Feet ? "ft" : "m"; }

double DefaultBasis(LengthUnit unit) noexcept { return unit == LengthUnit::Feet ? 100 : 30; }

ReadSettings ReadJobSettings(const JobSettings& settings) {
  ReadSettings read;
  auto& problems = read.problems;
  // The default is set first, so an unreadable typed basis leaves the unit's 30 or 100 in place.
  read.per = DefaultBasis(settings.unit);
  if (!IsBlank(settings.basis)) {
    try {
      // An empty result gets the "positive length" message and a throw gets the parser's message;
      // either way `per` keeps the default.
      if (const auto per = rows::ParseRateBasis(settings.basis))
        read.per = *per;
      else
        problems.push_back("Basis: expected a positive length, not '" + settings.basis + "'");
    } catch (const Exception& e) {
      problems.push_back("Basis: " + e.Message() + ".");
    }
  }
  const auto tvd = Number("Tie-on TVD", settings.tie_tvd, problems);
  const auto n = Number("Tie-on N", settings.tie_n, problems);
  const auto e = Number("Tie-on E", settings.tie_e, problems);
  // Each bad coordinate becomes 0 on its own, so the others keep their typed values.
  read.tie = {tvd.value_or(0), n.value_or(0), e.value_or(0)};
  if (!IsBlank(settings.vs_azimuth)) read.vs_azimuth = Number("VS azimuth", settings.vs_azimuth, problems);
  if (!IsBlank(settings.target_azimuth)) {
    try {
      read.target_azimuth = ParseDouble(settings.target_azimuth);
    } catch (const Exception&) {
      // The turn's own message says so; the section then takes the closure.
    }
  }
  // Magnetic azimuths take no declination: its box is not read.
  if (settings.north != NorthReference::Magnetic)
    read.declination = Degrees("Declination", settings.declination, -180, 180,
                               "a declination from -180 to 180 degrees", problems)
                           .value_or(0);
  // `mtf_below` keeps its default of 5 when the box is blank or refused.
  if (const auto below = Degrees("MTF below", settings.mtf_below, 0, 180, "an inclination from 0 to 180 degrees",
                                 problems))
    read.mtf_below = static_cast<double>(*below);
  read.stand = Optional("Stand length", settings.stand_length, problems);
  read.first_stand = Optional("Left to the next connection", settings.first_stand, problems);
  read.rotate_build = Optional("Rotating build rate", settings.rotate_build, problems).value_or(0);
  read.rotate_turn = Optional("Rotating turn rate", settings.rotate_turn, problems).value_or(0);
  // The bit is read last, so the early return below loses nothing but the bit.
  if (settings.bit != BitChoice::None) {
    survey::BitRequest request;
    const auto distance = Number("Bit distance", settings.bit_distance, problems);
    request.distance = distance.value_or(0);
    switch (settings.bit) {
      // None cannot reach this switch because of the test above; it shares Arc's case only to
      // cover every enumerator.
      case BitChoice::None:
      case BitChoice::Arc: request.method = survey::BitMethod::Arc; break;
      case BitChoice::Straight: request.method = survey::BitMethod::Straight; break;
      case BitChoice::Rates: request.method = survey::BitMethod::Rates; break;
      case BitChoice::Slide: {
        request.method = survey::BitMethod::Slide;
        const auto length = Number("Slide length", settings.slide_length, problems);
        const auto toolface = Number("Slide toolface", settings.slide_toolface, problems);
        const auto dls = Number("Slide DLS", settings.slide_dls, problems);
        request.slide = {length.value_or(0), toolface.value_or(0), dls.value_or(0)};
        // A slide bit with any of its three numbers missing leaves `read.bit` empty, so no bit is
        // projected, and each missing number is already in `problems`.
        if (!length || !toolface || !dls) return read;
        break;
      }
    }
    // A bad bit distance also leaves `read.bit` empty, although the request was built with 0.
    if (distance) read.bit = request;
  }
  return read;
}

}  // namespace azturn::job
