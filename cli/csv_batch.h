#pragma once
// Batch calculation: CSV rows "method,A1,Q1,K,Q2" in (an optional first header row
// whose first field is "method"), one CSV row per input row out, with the header
// "method,A1,Q1,K,Q2,Y,W,A2,L,status,message". Each row stands alone: a bad row
// becomes an error row and the batch goes on.

#include <istream>
#include <ostream>

namespace azturn::cli {

inline constexpr const char* kBatchHeader = "method,A1,Q1,K,Q2,Y,W,A2,L,status,message";

// Exit status: 0 when every row is ok, 1 when any is not, 2 when the input could
// not be read to its end.
int RunCsvBatch(std::istream& in, std::ostream& out);

}  // namespace azturn::cli
