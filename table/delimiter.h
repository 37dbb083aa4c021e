#pragma once
// The delimiters a table's text may use, and one line split into fields by one.
//
// - Comma, tab and semicolon: the character separates; a field may be quoted
//   ("..." with "" for a quote; blanks before the opening quote and after the
//   closing one are allowed). With a semicolon the numbers write their decimal
//   point as a comma (SemicolonDecimalComma says so).
// - Spaces: runs of spaces and tabs separate, leading and trailing ones make no
//   field; a quoted field may hold blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace azturn::table {

enum class Delimiter { Comma, Tab, Semicolon, Spaces };

// In the order in which a table's text is tried against them: a tab or
// semicolon file read as commas would put a whole line in one field, and runs of
// spaces last, since a header name may hold a space ("Measured Depth").
inline constexpr Delimiter kDelimiters[] = {Delimiter::Tab, Delimiter::Semicolon, Delimiter::Comma,
                                            Delimiter::Spaces};

// The delimiter a user names: "comma" or ",", "tab" or a tab, "semicolon" or
// ";", "space" or "spaces" or " "; empty for anything else.
std::optional<Delimiter> DelimiterNamed(std::string_view name);

// "comma", "tab", "semicolon", "spaces".
const char* DelimiterName(Delimiter delimiter) noexcept;

// Whether the numbers of a table so delimited write a comma for the decimal point.
inline bool DecimalComma(Delimiter delimiter) noexcept { return delimiter == Delimiter::Semicolon; }

// Splits `line` into `fields` (cleared first). Returns false when a quoted field
// is left open at the end of the text: the caller may then add the next line
// (after a '\n') and split again, or refuse the line.
bool SplitFields(std::string_view line, Delimiter delimiter, std::vector<std::string>& fields);

// Splits `line` at runs of two or more blanks (or a tab) only: the header of a
// space-aligned table whose names hold single spaces ("Measured Depth  Inc").
void SplitAtWideBlanks(std::string_view line, std::vector<std::string>& fields);

}  // namespace azturn::table
