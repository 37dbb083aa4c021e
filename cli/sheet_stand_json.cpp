#include "cli/sheet_stand_json.h"

#include "cli/json_object.h"
#include "rows/sheet_stand.h"

namespace azturn::cli {

std::string SheetStandJson(const SheetStand& stand) {
  const auto values = rows::StandValues(stand);
  JsonObject o;
  for (std::size_t i = 0; i < rows::kStandKeys.size(); ++i) o.Number(rows::kStandKeys[i], values[i]);
  return o.Close();
}

}  // namespace azturn::cli
