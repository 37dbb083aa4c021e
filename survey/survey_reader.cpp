#include "survey/survey_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/exceptions.h"
#include "numtext/parse_number.h"
#include "survey/angles.h"
#include "survey/column_names.h"

namespace azturn::survey {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<SurveyColumn, 3> kQuantities{SurveyColumn::Depth, SurveyColumn::Inclination,
                                                  SurveyColumn::Azimuth};
constexpr std::array<const char*, 3> kQuantityWords{"measured depth", "inclination", "azimuth"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

std::string LinePrefix(int line) { return "line " + std::to_string(line); }

std::string FieldPrefix(int line, std::size_t quantity) {
  return LinePrefix(line) + ", field " + ColumnLabel(kQuantities[quantity]);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Splits a line into fields: commas outside quotes separate; a quoted field has
// "" for a quote. Throws SurveyError for a quote left open.
void SplitFields(std::string_view line, int line_number, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t at = 0;
  while (true) {
    std::string& field = fields.emplace_back();
    std::size_t start = at;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start < line.size() && line[start] == '"') {
      at = start + 1;
      while (true) {
        const auto quote = line.find('"', at);
        if (quote == std::string_view::npos)
          throw SurveyError(line_number,
                            LinePrefix(line_number) + ": a quoted field is not closed on its line");
        field.append(line.substr(at, quote - at));
        at = quote + 1;
        if (at < line.size() && line[at] == '"') {
          field += '"';
          ++at;
          continue;
        }
        break;
      }
      const auto comma = line.find(',', at);
      if (comma == std::string_view::npos) return;
      at = comma + 1;
    } else {
      const auto comma = line.find(',', at);
      field.assign(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
      if (comma == std::string_view::npos) return;
      at = comma + 1;
    }
  }
}

// A column chosen by the user: a number from 1, or a header name.
std::optional<std::size_t> ColumnNumber(std::string_view choice) {
  std::size_t number = 0;
  const auto text = Trimmed(choice);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
  return number - 1;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  a = Trimmed(a);
  b = Trimmed(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Whether a field is a number: one too large for a double is one (and its
// station then says so).
bool IsNumber(std::string_view field) {
  try {
    SurveyNumber(field);
  } catch (const EConvertError&) {
    return false;
  } catch (const EOverflow&) {
  }
  return true;
}

}  // namespace

double SurveyNumber(std::string_view field) {
  try {
    return ParseDouble(Trimmed(field));
  } catch (const EConvertError&) {
    throw EConvertError(ConvertErrorMessage(field));
  }
}

SurveyReader::SurveyReader(SurveyReadOptions options, StationHandler each)
    : options_(std::move(options)), each_(std::move(each)) {}

void SurveyReader::Feed(std::string_view bytes) {
  if (at_start_) {
    // The mark may arrive split over pieces: wait until three bytes are there.
    partial_.append(bytes);
    if (partial_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(partial_)) return;
    at_start_ = false;
    if (std::string_view(partial_).starts_with(kByteOrderMark)) partial_.erase(0, kByteOrderMark.size());
    std::string first = std::move(partial_);
    partial_.clear();
    Feed(first);
    return;
  }
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    if (end == std::string_view::npos) {
      partial_.append(bytes);
      return;
    }
    if (partial_.empty()) {
      ReadLine(bytes.substr(0, end));
    } else {
      partial_.append(bytes.substr(0, end));
      ReadLine(partial_);
      partial_.clear();
    }
    bytes.remove_prefix(end + 1);
  }
}

std::deque<SurveyStation> SurveyReader::Finish() {
  if (at_start_) {
    at_start_ = false;
    if (std::string_view(partial_).starts_with(kByteOrderMark)) partial_.erase(0, kByteOrderMark.size());
  }
  if (!partial_.empty()) {
    std::string last = std::move(partial_);
    partial_.clear();
    ReadLine(last);
  }
  if (!last_) throw SurveyError(0, "the survey has no stations");
  return std::move(stations_);
}

void SurveyReader::ReadLine(std::string_view line) {
  ++line_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (IsBlankLine(line)) return;
  SplitFields(line, line_, fields_);
  switch (expect_) {
    case Expect::FirstLine: ReadFirstLine(); return;
    case Expect::UnitsOrData:
      expect_ = Expect::Data;
      if (fields_.size() > std::max({column_[0], column_[1], column_[2]})) {
        bool all_text = true;
        for (std::size_t c : column_)
          all_text = all_text && !Trimmed(fields_[c]).empty() && !IsNumber(fields_[c]);
        if (all_text) return;  // "ft,deg,deg"
      }
      ReadStationOfGroup();
      return;
    case Expect::Data: ReadStationOfGroup(); return;
  }
}

// Whether the chosen fields the line has are numbers (a line too short for them
// is then a station with too few columns).
bool SurveyReader::ChosenFieldsAreNumbers() const {
  for (std::size_t c : column_) {
    if (c < fields_.size() && !IsNumber(fields_[c])) return false;
  }
  return true;
}

void SurveyReader::ReadFirstLine() {
  bool names_a_column = false;
  for (const std::string& field : fields_) names_a_column = names_a_column || ColumnNamed(field).has_value();
  bool by_name = false;
  if (options_.columns) {
    for (std::size_t q = 0; q < 3; ++q) {
      const auto number = ColumnNumber((*options_.columns)[q]);
      by_name = by_name || !number;
      if (number) column_[q] = *number;
    }
    if (by_name) column_ = {0, 1, 2};
  }
  if (!by_name && !names_a_column && ChosenFieldsAreNumbers()) {
    if (options_.group_column)
      throw SurveyError(line_, LinePrefix(line_) + ": --well names a column of the header, and the file has none");
    expect_ = Expect::Data;  // no header: the first line is the first station
    ReadStation();
    return;
  }
  if (!names_a_column && !options_.columns)
    throw SurveyError(line_,
                      LinePrefix(line_) +
                          ": neither a header naming MD, Inc and Azi columns nor a station of three numbers");
  ChooseColumnsByHeader();
  expect_ = Expect::UnitsOrData;
}

void SurveyReader::ChooseColumnsByHeader() {
  for (std::size_t q = 0; q < 3; ++q) {
    std::vector<std::size_t> candidates;
    if (options_.columns) {
      const ColumnChoice& choice = (*options_.columns)[q];
      if (const auto number = ColumnNumber(choice)) {
        if (*number >= fields_.size())
          throw SurveyError(line_, LinePrefix(line_) + ": --columns chooses column " +
                                       std::to_string(*number + 1) + " for the " + kQuantityWords[q] +
                                       ", but the header has " + std::to_string(fields_.size()) + " columns");
        candidates.push_back(*number);
      } else {
        for (std::size_t c = 0; c < fields_.size(); ++c) {
          if (SameNameIgnoringCase(fields_[c], choice)) candidates.push_back(c);
        }
        if (candidates.empty())
          throw SurveyError(line_, LinePrefix(line_) + ": no column is named " + Quoted(Trimmed(choice)) +
                                       " (--columns, the " + kQuantityWords[q] + ")");
      }
    } else {
      for (std::size_t c = 0; c < fields_.size(); ++c) {
        if (ColumnNamed(fields_[c]) == kQuantities[q]) candidates.push_back(c);
      }
    }
    if (candidates.empty())
      throw SurveyError(line_, LinePrefix(line_) + ": no " + kQuantityWords[q] + " column in the header");
    if (candidates.size() > 1) {
      std::string names;
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        names += i == 0 ? "" : i + 1 == candidates.size() ? " and " : ", ";
        names +=
            Quoted(Trimmed(fields_[candidates[i]])) + " (column " + std::to_string(candidates[i] + 1) + ")";
      }
      const std::size_t count = candidates.size();
      throw SurveyError(line_, LinePrefix(line_) + ": " +
                                   (count == 2   ? "two"
                                    : count == 3 ? "three"
                                                 : std::to_string(count)) +
                                   " " + kQuantityWords[q] + " columns, " + names +
                                   ": choose one with --columns MD,INC,AZI (header names or column numbers)");
    }
    column_[q] = candidates.front();
  }
  if (options_.group_column) {
    for (std::size_t c = 0; c < fields_.size() && !group_at_; ++c) {
      if (SameNameIgnoringCase(fields_[c], *options_.group_column)) group_at_ = c;
    }
    if (!group_at_)
      throw SurveyError(line_, LinePrefix(line_) + ": no column is named " +
                                   Quoted(Trimmed(*options_.group_column)) + " (--well)");
  }
}

void SurveyReader::ReadStationOfGroup() {
  if (!group_at_ || !options_.bad_station) return ReadStation();
  try {
    ReadStation();
  } catch (const SurveyError& e) {
    options_.bad_station(*group_at_ < fields_.size() ? std::string(Trimmed(fields_[*group_at_])) : std::string(), e);
  }
}

void SurveyReader::ReadStation() {
  const std::size_t needed = std::max({column_[0], column_[1], column_[2]}) + 1;
  if (fields_.size() < needed)
    throw SurveyError(line_, LinePrefix(line_) + ": too few columns: " + std::to_string(fields_.size()) +
                                 " of " + std::to_string(needed));
  std::array<double, 3> value{};
  for (std::size_t q = 0; q < 3; ++q) {
    const std::string& text = fields_[column_[q]];
    if (Trimmed(text).empty()) throw SurveyError(line_, FieldPrefix(line_, q) + ": empty");
    try {
      value[q] = SurveyNumber(text);
    } catch (const Exception& e) {
      // The message as the window's box shows it, with its final period.
      throw SurveyError(line_, FieldPrefix(line_, q) + ": " + e.Message() + ".");
    }
  }
  if (!(value[1] >= 0 && value[1] <= 180))
    throw SurveyError(line_, FieldPrefix(line_, 1) + ": inclination " + MessageNumber(value[1]) +
                                 " is outside [0, 180] degrees");
  std::string group;
  if (group_at_ && *group_at_ < fields_.size()) group = Trimmed(fields_[*group_at_]);
  const auto before_in_group = group_at_ ? last_of_group_.find(group) : last_of_group_.end();
  const SurveyStation* const last = group_at_ ? (before_in_group == last_of_group_.end() ? nullptr : &before_in_group->second)
                                              : (last_ ? &*last_ : nullptr);
  if (last && !(value[0] > last->md)) {
    const SurveyStation& before = *last;
    throw SurveyError(line_, FieldPrefix(line_, 0) + ": depth not increasing: " + MessageNumber(value[0]) +
                                 " after " + MessageNumber(before.md) + " on line " +
                                 std::to_string(before.line));
  }
  last_ = SurveyStation{value[0], value[1], AzimuthInCircle(value[2]), line_, std::move(group)};
  if (group_at_) last_of_group_.insert_or_assign(last_->group, *last_);
  if (each_)
    each_(*last_);
  else
    stations_.push_back(*last_);
}

std::deque<SurveyStation> ReadSurveyText(std::string_view text, const SurveyReadOptions& options) {
  SurveyReader reader(options);
  reader.Feed(text);
  return reader.Finish();
}

}  // namespace azturn::survey
