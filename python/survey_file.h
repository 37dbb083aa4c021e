#pragma once
// A survey file for azturn.survey, read as azturn-cli survey reads its FILE:
// through the same survey reader (survey/survey_reader.h) and spreadsheet
// reader (table/spreadsheet.h), so that a delimited text (comma, tab,
// semicolon with decimal commas, spaces), an .xls or an .xlsx workbook gives
// the same stations and the same messages. A spreadsheet is known by its first
// bytes, not by its name.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "survey/survey_reader.h"

namespace azturn::python {

// One well of a file, in the order the file's wells first appear.
struct FileWell {
  std::string name;
  std::deque<survey::SurveyStation> stations;
  std::string refused;  // its first bad station's message; then its stations are not used
};

struct FileSurvey {
  std::vector<FileWell> wells;  // one, named "", without a group column
  survey::SurveyFacts facts;
};

// Reads the survey at `path` (`options.group_column`: a file of many wells, a
// bad station refusing only its well; `sheet`: a spreadsheet's sheet by name,
// else the first). Throws survey::SurveyError and table::SpreadsheetError with
// azturn-cli's messages, pybind11::value_error for a sheet asked of a text, and
// an OSError (pybind11::error_already_set) for a file that cannot be read.
FileSurvey ReadSurveyFile(const std::string& path, survey::SurveyReadOptions options,
                          const std::optional<std::string>& sheet);

}  // namespace azturn::python
