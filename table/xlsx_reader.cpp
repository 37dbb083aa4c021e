// An .xlsx workbook: xl/workbook.xml names the sheets and their relations,
// xl/_rels/workbook.xml.rels says which part holds each, xl/sharedStrings.xml
// holds the texts cells refer to by number, and each sheet's part its rows of
// cells (<row r="5"><c r="B5" t="s"><v>3</v></c>...).

#include <expat.h>
#include <zip.h>

#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "table/spreadsheet_formats.h"

namespace azturn::table {
namespace {

using Attributes = std::map<std::string, std::string>;

// Without a namespace prefix: "x:row" is "row".
std::string_view Local(std::string_view name) {
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Element events of one XML part, with local names; the text inside each
// element collected for its end.
class XmlWalk {
public:
  std::function<void(std::string_view, const Attributes&)> start;
  std::function<void(std::string_view, const std::string& text)> end;

  void Parse(const std::string& xml, const std::string& part) {
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), &XmlWalk::OnStart, &XmlWalk::OnEnd);
    XML_SetCharacterDataHandler(parser.get(), &XmlWalk::OnText);
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK)
      throw SpreadsheetError("the .xlsx spreadsheet's part " + part + " is not well-formed XML: " +
                             XML_ErrorString(XML_GetErrorCode(parser.get())));
  }

private:
  static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    auto& walk = *static_cast<XmlWalk*>(self);
    Attributes list;
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) list[std::string(attributes[i])] = attributes[i + 1];
    walk.text_.clear();
    if (walk.start) walk.start(Local(name), list);
  }
  static void OnEnd(void* self, const XML_Char* name) {
    auto& walk = *static_cast<XmlWalk*>(self);
    if (walk.end) walk.end(Local(name), walk.text_);
    walk.text_.clear();
  }
  static void OnText(void* self, const XML_Char* text, int length) {
    static_cast<XmlWalk*>(self)->text_.append(text, static_cast<std::size_t>(length));
  }

  std::string text_;
};

class Zip {
public:
  explicit Zip(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (zip_ == nullptr) throw SpreadsheetError("cannot read the .xlsx spreadsheet (not a readable zip)");
  }
  ~Zip() { zip_discard(zip_); }
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;

  // The part's bytes, or empty when the zip lacks it.
  std::optional<std::string> Part(const std::string& name) const {
    zip_stat_t info;
    if (zip_stat(zip_, name.c_str(), 0, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0) return std::nullopt;
    zip_file_t* file = zip_fopen(zip_, name.c_str(), 0);
    if (file == nullptr) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.size), '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != info.size)
      throw SpreadsheetError("cannot read the .xlsx spreadsheet's part " + name);
    return bytes;
  }

  std::string Required(const std::string& name) const {
    auto bytes = Part(name);
    if (!bytes) throw SpreadsheetError("the .xlsx spreadsheet has no part " + name);
    return std::move(*bytes);
  }

private:
  zip_t* zip_ = nullptr;
};

std::string Attribute(const Attributes& attributes, std::string_view local) {
  for (const auto& [name, value] : attributes) {
    if (Local(name) == local) return value;
  }
  return {};
}

// The column index from 0 of a cell reference: "B5" is 1, "AA3" is 26.
int ColumnOf(std::string_view reference) {
  int column = 0;
  for (char c : reference) {
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
  }
  return column - 1;
}

std::vector<std::string> SharedStrings(const Zip& zip) {
  std::vector<std::string> strings;
  const auto xml = zip.Part("xl/sharedStrings.xml");
  if (!xml) return strings;
  XmlWalk walk;
  std::string current;
  int phonetic = 0;  // <rPh> runs are readings, not the text
  walk.start = [&](std::string_view name, const Attributes&) {
    if (name == "si") current.clear();
    if (name == "rPh") ++phonetic;
  };
  walk.end = [&](std::string_view name, const std::string& text) {
    if (name == "t" && phonetic == 0) current += text;
    if (name == "rPh") --phonetic;
    if (name == "si") strings.push_back(current);
  };
  walk.Parse(*xml, "xl/sharedStrings.xml");
  return strings;
}

// The part of the sheet asked for (or the first) and its name.
std::pair<std::string, std::string> SheetPart(const Zip& zip, const std::optional<std::string>& sheet_name) {
  std::vector<std::pair<std::string, std::string>> sheets;  // name, relation id
  XmlWalk workbook;
  workbook.start = [&](std::string_view name, const Attributes& a) {
    if (name == "sheet") sheets.emplace_back(Attribute(a, "name"), Attribute(a, "id"));
  };
  workbook.Parse(zip.Required("xl/workbook.xml"), "xl/workbook.xml");
  if (sheets.empty()) throw SpreadsheetError("the .xlsx spreadsheet has no sheet");
  std::size_t index = 0;
  if (sheet_name) {
    while (index < sheets.size() && sheets[index].first != *sheet_name) ++index;
    if (index == sheets.size()) {
      std::vector<std::string> names;
      for (const auto& s : sheets) names.push_back(s.first);
      throw SpreadsheetError(NoSuchSheet(*sheet_name, names));
    }
  }
  std::string target;
  XmlWalk relations;
  relations.start = [&](std::string_view name, const Attributes& a) {
    if (name == "Relationship" && Attribute(a, "Id") == sheets[index].second) target = Attribute(a, "Target");
  };
  relations.Parse(zip.Required("xl/_rels/workbook.xml.rels"), "xl/_rels/workbook.xml.rels");
  if (target.empty()) throw SpreadsheetError("the .xlsx spreadsheet does not say where sheet '" +
                                             sheets[index].first + "' is");
  target = target.front() == '/' ? target.substr(1) : "xl/" + target;
  return {target, sheets[index].first};
}

}  // namespace

Sheet ReadXlsx(const std::string& path, const std::optional<std::string>& sheet_name) {
  const Zip zip(path);
  const auto [part, name] = SheetPart(zip, sheet_name);
  const std::vector<std::string> strings = SharedStrings(zip);
  Sheet sheet{name, {}};
  SheetRow row;
  int column = 0;
  std::string type, value, inline_text;
  XmlWalk walk;
  walk.start = [&](std::string_view element, const Attributes& a) {
    if (element == "row") {
      const std::string r = Attribute(a, "r");
      row = SheetRow{r.empty() ? row.number + 1 : std::stoi(r), {}};
      column = 0;
    } else if (element == "c") {
      const std::string r = Attribute(a, "r");
      if (!r.empty()) column = ColumnOf(r);
      type = Attribute(a, "t");
      value.clear();
      inline_text.clear();
    }
  };
  walk.end = [&](std::string_view element, const std::string& text) {
    if (element == "v") {
      value = text;
    } else if (element == "t") {
      inline_text += text;
    } else if (element == "c") {
      std::string cell = type == "inlineStr" ? inline_text : value;
      if (type == "s") {
        const std::size_t at = value.empty() ? strings.size() : std::stoul(value);
        if (at >= strings.size()) throw SpreadsheetError("the .xlsx spreadsheet refers to a text it lacks");
        cell = strings[at];
      } else if (type == "b") {
        cell = value == "1" ? "TRUE" : "FALSE";
      }
      if (column >= 0) {
        if (row.cells.size() <= static_cast<std::size_t>(column)) row.cells.resize(static_cast<std::size_t>(column) + 1);
        row.cells[static_cast<std::size_t>(column)] = std::move(cell);
      }
      ++column;
    } else if (element == "row") {
      while (!row.cells.empty() && row.cells.back().empty()) row.cells.pop_back();
      if (!row.cells.empty()) sheet.rows.push_back(row);
    }
  };
  walk.Parse(zip.Required(part), part);
  return sheet;
}

}  // namespace azturn::table
