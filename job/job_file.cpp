#include "job/job_file.h"

#include <array>
#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

namespace azturn::job {
namespace {

using nlohmann::ordered_json;

constexpr const char* kFormat = "azturn-planner job";
// The sheet's columns as the file names them; the last two only when shown.
constexpr std::array<const char*, kSheetColumns> kColumnNames{"MD", "Inc", "Azi", "Slide", "TFset"};

constexpr std::array<std::pair<BitChoice, const char*>, 5> kBitWords{{
    {BitChoice::None, "none"},
    {BitChoice::Arc, "arc"},
    {BitChoice::Straight, "straight"},
    {BitChoice::Rates, "rates"},
    {BitChoice::Slide, "slide"},
}};

constexpr std::array<NorthReference, 3> kNorths{NorthReference::True, NorthReference::Grid,
                                                NorthReference::Magnetic};

// The settings kept as texts, by their keys, in the file's order.
constexpr std::array<std::pair<const char*, std::string JobSettings::*>, 26> kTextSettings{{
    {"basis", &JobSettings::basis},
    {"tie_tvd", &JobSettings::tie_tvd},
    {"tie_n", &JobSettings::tie_n},
    {"tie_e", &JobSettings::tie_e},
    {"vs_azimuth", &JobSettings::vs_azimuth},
    {"bit_distance", &JobSettings::bit_distance},
    {"slide_length", &JobSettings::slide_length},
    {"slide_toolface", &JobSettings::slide_toolface},
    {"slide_dls", &JobSettings::slide_dls},
    {"target_inclination", &JobSettings::target_inclination},
    {"target_azimuth", &JobSettings::target_azimuth},
    {"build_rate", &JobSettings::build_rate},
    {"declination", &JobSettings::declination},
    {"mtf_below", &JobSettings::mtf_below},
    {"stand_length", &JobSettings::stand_length},
    {"first_stand", &JobSettings::first_stand},
    {"rotate_build", &JobSettings::rotate_build},
    {"rotate_turn", &JobSettings::rotate_turn},
    {"target_tvd", &JobSettings::target_tvd},
    {"target_n", &JobSettings::target_n},
    {"target_e", &JobSettings::target_e},
    {"motor_yield", &JobSettings::motor_yield},
    {"last_slid", &JobSettings::last_slid},
    {"last_tf_set", &JobSettings::last_tf_set},
    {"plan_tie", &JobSettings::plan_tie},
    {"rejoin", &JobSettings::rejoin},
}};

constexpr std::array<std::pair<TargetApproach, const char*>, 3> kApproachWords{{
    {TargetApproach::CurveHold, "curve-hold"},
    {TargetApproach::ArcOnly, "arc"},
    {TargetApproach::Arrive, "arrive"},
}};

constexpr std::array<std::pair<StandSlide, const char*>, 2> kStandSlideWords{{
    {StandSlide::First, "first"},
    {StandSlide::Last, "last"},
}};

constexpr std::array<std::pair<YieldSource, const char*>, 2> kYieldWords{{
    {YieldSource::Typed, "typed"},
    {YieldSource::LastSlide, "last-slide"},
}};

template <typename Choice, std::size_t N>
const char* WordOf(const std::array<std::pair<Choice, const char*>, N>& words, Choice choice) {
  for (const auto& [c, word] : words)
    if (c == choice) return word;
  return words[0].second;
}

// The choice a word names; a message naming what it may be when none.
template <typename Choice, std::size_t N>
Choice ChoiceOf(const std::array<std::pair<Choice, const char*>, N>& words, const std::string& word,
                const char* what) {
  std::string names;
  for (const auto& [c, w] : words) {
    if (word == w) return c;
    names += (names.empty() ? "" : ", ") + std::string(w);
  }
  throw JobFileError(std::string(what) + " '" + word + "' is none of " + names);
}

const char* BitWord(BitChoice bit) {
  for (const auto& [choice, word] : kBitWords)
    if (choice == bit) return word;
  return "none";
}

// The plan's path as the file keeps it: relative to the job file's folder where
// both are on one root, so that a job and its plan move together.
std::string KeptPlanPath(const std::string& plan, const std::string& job_path) {
  namespace fs = std::filesystem;
  if (plan.empty() || job_path.empty()) return plan;
  const fs::path path(plan);
  if (!path.is_absolute()) return plan;
  const fs::path folder = fs::absolute(fs::path(job_path)).parent_path();
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return relative.empty() ? plan : relative.generic_string();
}

// A kept path read back: a relative one from the job file's folder.
std::string ReadPlanPath(const std::string& kept, const std::string& job_path) {
  namespace fs = std::filesystem;
  if (kept.empty() || job_path.empty() || fs::path(kept).is_absolute()) return kept;
  // With '/' as the kept path has it, so the path reads back as it was chosen
  // on either system (Windows takes '/' too).
  return (fs::absolute(fs::path(job_path)).parent_path() / kept).lexically_normal().generic_string();
}

}  // namespace

std::string WriteJobFile(const JobFile& job, const std::string& job_path) {
  ordered_json settings;
  settings["unit"] = UnitWord(job.settings.unit);
  for (const auto& [key, member] : kTextSettings) settings[key] = job.settings.*member;
  settings["bit"] = BitWord(job.settings.bit);
  settings["north"] = NorthWord(job.settings.north);
  settings["target_way"] = WordOf(kApproachWords, job.settings.target_way);
  settings["yield_source"] = WordOf(kYieldWords, job.settings.yield_source);
  settings["stand_slide"] = WordOf(kStandSlideWords, job.settings.stand_slide);
  settings["plan_file"] = KeptPlanPath(job.settings.plan_file, job_path);
  ordered_json rows = ordered_json::array();
  const std::size_t cells = job.slide_columns ? kSheetColumns : kStationCells;
  for (const SheetRow& row : job.rows) rows.push_back(std::vector<std::string>(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(cells)));
  ordered_json file;
  file["format"] = kFormat;
  file["version"] = kJobFileVersion;
  file["settings"] = std::move(settings);
  ordered_json columns = ordered_json::array();
  for (std::size_t c = 0; c < cells; ++c) columns.push_back(kColumnNames[c]);
  file["survey"] = {{"columns", std::move(columns)}, {"rows", std::move(rows)}};
  return file.dump(2) + "\n";
}

JobFile ReadJobFile(std::string_view text, const std::string& job_path) {
  ordered_json file;
  try {
    file = ordered_json::parse(text);
  } catch (const ordered_json::parse_error& e) {
    throw JobFileError(std::string("not a job file: ") + e.what());
  }
  if (!file.is_object() || file.value("format", std::string()) != kFormat)
    throw JobFileError("not a job file of azturn-planner (no \"format\": \"azturn-planner job\")");
  const auto version = file.find("version");
  if (version == file.end() || !version->is_number_integer() || version->get<int>() < 1)
    throw JobFileError("the job file has no version");
  if (version->get<int>() > kJobFileVersion)
    throw JobFileError("the job file was saved by a newer azturn-planner (file version " +
                       std::to_string(version->get<int>()) + "; this one reads up to version " +
                       std::to_string(kJobFileVersion) + ")");
  JobFile job;
  try {
    if (const auto s = file.find("settings"); s != file.end()) {
      const std::string unit = s->value("unit", std::string("m"));
      if (unit != "m" && unit != "ft") throw JobFileError("the unit '" + unit + "' is neither m nor ft");
      job.settings.unit = unit == "ft" ? LengthUnit::Feet : LengthUnit::Metres;
      for (const auto& [key, member] : kTextSettings)
        if (s->contains(key)) job.settings.*member = s->at(key).get<std::string>();
      const std::string bit = s->value("bit", std::string("none"));
      bool known = false;
      for (const auto& [choice, word] : kBitWords) {
        if (bit == word) {
          job.settings.bit = choice;
          known = true;
        }
      }
      if (!known) throw JobFileError("the bit projection '" + bit + "' is none of none, arc, straight, rates, slide");
      const std::string north = s->value("north", std::string("true"));
      known = false;
      for (const NorthReference choice : kNorths) {
        if (north == NorthWord(choice)) {
          job.settings.north = choice;
          known = true;
        }
      }
      if (!known) throw JobFileError("the north '" + north + "' is none of true, grid, magnetic");
      job.settings.target_way =
          ChoiceOf(kApproachWords, s->value("target_way", std::string("curve-hold")), "the way to the target");
      job.settings.yield_source =
          ChoiceOf(kYieldWords, s->value("yield_source", std::string("typed")), "the motor yield's source");
      job.settings.stand_slide =
          ChoiceOf(kStandSlideWords, s->value("stand_slide", std::string("first")), "where a stand slides");
      job.settings.plan_file = ReadPlanPath(s->value("plan_file", std::string()), job_path);
    }
    if (const auto survey = file.find("survey"); survey != file.end()) {
      std::size_t cells = kStationCells;
      if (const auto columns = survey->find("columns"); columns != survey->end()) {
        const auto names = columns->get<std::vector<std::string>>();
        const bool three = names == std::vector<std::string>(kColumnNames.begin(), kColumnNames.begin() + 3);
        const bool five = names == std::vector<std::string>(kColumnNames.begin(), kColumnNames.end());
        if (!three && !five) throw JobFileError("the survey's columns are neither MD, Inc, Azi nor MD, Inc, Azi, Slide, TFset");
        cells = names.size();
        job.slide_columns = five;
      }
      for (const auto& row : survey->at("rows")) {
        if (!row.is_array() || row.size() != cells)
          throw JobFileError(cells == kStationCells ? "a survey row is not three texts (MD, Inc, Azi)"
                                                    : "a survey row is not five texts (MD, Inc, Azi, Slide, TFset)");
        SheetRow cells_of_row;
        for (std::size_t c = 0; c < cells; ++c) cells_of_row[c] = row[c].get<std::string>();
        job.rows.push_back(std::move(cells_of_row));
      }
    }
  } catch (const ordered_json::exception& e) {
    throw JobFileError(std::string("the job file is damaged: ") + e.what());
  }
  return job;
}

}  // namespace azturn::job
