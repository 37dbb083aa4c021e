#pragma once
// RFC 4180 output: a field with a comma, a quote, CR or LF is quoted, its quotes
// doubled; every other field is written as it is.

#include <string>
#include <string_view>

namespace azturn::cli {

void AppendCsvField(std::string& out, std::string_view field);

}  // namespace azturn::cli
