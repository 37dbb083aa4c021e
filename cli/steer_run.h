#pragma once
// `steer A1 Q1 A2 Q2 K` from the command line, one case or a batch.
//
// One case as text: "NAME<TAB>TEXT" lines for Y, TF, TF2, MTF, L on standard
// output ("-" for a toolface the case has none of), a note or a failure on
// standard error. TF and TF2 carry a third field, their side in the short form
// ("TF<TAB>98.682<TAB>98.682R"; none where the inclination there is 0 or 180 and
// the toolface is an azimuth). MTF is shown only below an inclination A1 of
// SteerShown::mtf_below (above it nobody steers by it); JSON and the batch
// always have it. As JSON: one object with the keys method ("steer"), A1, Q1,
// A2, Q2, K, Y, TF, TF2, MTF, L, status and message.
//
// The batch reads CSV rows "A1,Q1,A2,Q2,K" (an optional first header row whose
// first field is "A1"), and writes one row per input record in input order by
// the steer row's columns (rows/steer_row.h): CSV under
// "A1,Q1,A2,Q2,K,Y,TF,TF2,MTF,L,status,message", or the JSON objects of the
// single case. The status is ok (also for the same direction, and for a reversal, whose
// message says so), zero-build-rate or error.

#include <cstdio>
#include <optional>

#include "cli/byte_stream.h"
#include "cli/output_form.h"
#include "command/steer.h"

namespace azturn::cli {

// How steer's results are shown: the inclination below which the text shows
// MTF (degrees), and the declination that turns MTF into the tool's magnetic
// toolface (degrees, east positive; none: MTF in the azimuths' north).
struct SteerShown {
  double mtf_below = 5;
  long double declination = 0;
};

// Exit status: 0 with results, 1 after a zero build rate, an inclination out of
// range, a conversion error or a floating-point fault (results already printed
// stay printed). K is degrees per `per` length units. A write failure leaves as
// WriteFailed.
int RunSteer(const SteerTexts& inputs, OutputForm form, double per, ByteSink& out, std::FILE* err,
             const SteerShown& shown = {});

// Exit status: 0 when every row is ok, 1 when any is not. A read failure leaves
// as ReadFailed once the rows before it are written; a write failure leaves as
// WriteFailed at once.
int RunSteerBatch(ByteSource& in, ByteSink& out, OutputForm form, double per, long double declination = 0);

}  // namespace azturn::cli
