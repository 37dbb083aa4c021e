#pragma once
// RFC 4180 output: a field with a comma, a quote, CR or LF is quoted, its quotes
// doubled; every other field is written as it is.

#include <string>
#include <string_view>

#include "rows/row_texts.h"

namespace azturn::cli {

inline constexpr const char* kBatchHeader = "method,A1,Q1,K,Q2,Y,W,A2,L,status,message";
// With --toolface: the toolface with the side of the turn, at the start and the end.
inline constexpr const char* kBatchHeaderWithToolfaces = "method,A1,Q1,K,Q2,Y,W,TF,TF2,A2,L,status,message";

void AppendCsvField(std::string& out, std::string_view field);

// A row under kBatchHeader, or kBatchHeaderWithToolfaces when the row says so;
// an absent result is an empty field.
void AppendCsvRow(std::string& out, const rows::RowTexts& row);

}  // namespace azturn::cli
