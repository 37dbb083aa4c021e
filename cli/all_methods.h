#pragma once
// `all`: the three methods on the same four values. As text, a table for a person
// (one row per method in page order: method, Y, W, TF, TF2, side, A2, L, status,
// side2; "-" where a method has no such result; side and side2 are TF and TF2
// in the driller's short form, "98.682R", "98.682L", "HS", "LS", "-" where the
// toolface is an azimuth at A1 = 0 or 180; side2 last, so that the columns
// before it stand where they always stood) with each row's message under it; as
// JSON, the three objects a single case prints, in page order.

#include <optional>
#include <string_view>

#include "cli/byte_stream.h"
#include "cli/output_form.h"
#include "command/calculate.h"

namespace azturn::cli {

// Exit status: 0 when all three are ok, 1 otherwise. A write failure leaves as
// WriteFailed.
// K is degrees per `per` length units.
int RunAllMethods(const TurnTexts& inputs, OutputForm form, double per, ByteSink& out);

}  // namespace azturn::cli
