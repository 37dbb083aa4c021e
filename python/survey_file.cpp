#include "python/survey_file.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "table/spreadsheet.h"

namespace py = pybind11;

namespace azturn::python {
namespace {

constexpr std::size_t kReadPiece = 1 << 16;

// Raises the OSError of errno for `path` (FileNotFoundError, IsADirectoryError...).
[[noreturn]] void RaiseOsError(const std::string& path) {
  PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
  throw py::error_already_set();
}

// The wells in the order they first appear, by name.
class Wells {
public:
  FileWell& Named(const std::string& name) {
    const auto [at, added] = index_.try_emplace(name, wells_.size());
    if (added) wells_.push_back(FileWell{name, {}, {}});
    return wells_[at->second];
  }
  std::vector<FileWell>& All() { return wells_; }

private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<FileWell> wells_;
};

}  // namespace

FileSurvey ReadSurveyFile(const std::string& path, survey::SurveyReadOptions options,
                          const std::optional<std::string>& sheet) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) RaiseOsError(path);
  std::vector<char> piece(kReadPiece);
  std::size_t got = std::fread(piece.data(), 1, piece.size(), file.get());
  if (std::ferror(file.get())) RaiseOsError(path);  // a directory, among others
  const auto format = table::SpreadsheetFormatOf(std::string_view(piece.data(), got));
  if (sheet && !format) throw py::value_error("sheet: '" + path + "' is a text, not an .xls or .xlsx spreadsheet");

  // As azturn-cli survey --well: a bad station refuses its well, whose later
  // stations are then left out, and the others go on.
  Wells wells;
  const bool grouped = options.group_column.has_value();
  if (!grouped) wells.Named("");
  if (grouped) {
    options.bad_station = [&wells](const std::string& group, const survey::SurveyError& e) {
      FileWell& well = wells.Named(group);
      if (well.refused.empty()) well.refused = e.what();
    };
  }
  if (format) options.row_word = "row";
  survey::SurveyReader reader(options, [&wells, grouped](const survey::SurveyStation& s) {
    FileWell& well = grouped ? wells.Named(s.group) : wells.All().front();
    if (well.refused.empty()) well.stations.push_back(s);
  });
  try {
    if (format) {
      for (table::SheetRow& row : table::ReadSpreadsheet(path, *format, sheet).rows)
        reader.FeedRow(row.number, std::move(row.cells));
    } else {
      for (; got > 0; got = std::fread(piece.data(), 1, piece.size(), file.get()))
        reader.Feed(std::string_view(piece.data(), got));
      if (std::ferror(file.get())) RaiseOsError(path);
    }
    reader.Finish();
  } catch (const survey::SurveyError&) {
    // Of many wells, only a file without a single good station goes on: each
    // of its wells says why.
    const bool any_station = std::any_of(wells.All().begin(), wells.All().end(),
                                         [](const FileWell& w) { return !w.stations.empty(); });
    if (!grouped || wells.All().empty() || any_station) throw;
  }
  return FileSurvey{std::move(wells.All()), reader.Facts()};
}

}  // namespace azturn::python
