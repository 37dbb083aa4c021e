#pragma once
// A slide sheet's stand as one JSON object, for `slide --json` and the way
// back's sheet of `survey --plan --rejoin --json`: the keys and numbers of
// rows/sheet_stand.h, null where a stand has none.

#include <string>

#include "command/slide_sheet.h"

namespace azturn::cli {

std::string SheetStandJson(const SheetStand& stand);

}  // namespace azturn::cli
