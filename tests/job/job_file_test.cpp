// The job file: saved and read back identical, older files without a setting,
// newer versions and damaged files refused with a message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/job_file.h"

namespace azturn::job {
namespace {

JobFile SampleJob() {
  JobFile job;
  job.settings.unit = LengthUnit::Feet;
  job.settings.basis = "100";
  // The tie TVD "1,000" is no number, so the round trip shows that settings are stored and
  // restored as typed texts, not parsed values.
  job.settings.tie_tvd = "1,000";  // kept as typed, even when it is no number
  job.settings.vs_azimuth = "";
  job.settings.bit = BitChoice::Slide;
  job.settings.bit_distance = "60";
  job.settings.slide_length = "20";
  job.settings.slide_toolface = "-30";
  job.settings.slide_dls = "4";
  job.settings.target_inclination = "35";
  job.settings.target_azimuth = "120";
  job.settings.build_rate = "3";
  job.settings.north = NorthReference::Grid;
  job.settings.declination = "-2.75";
  job.settings.mtf_below = "8";
  job.settings.stand_length = "93";
  job.settings.first_stand = "40";
  job.settings.rotate_build = "0.2";
  job.settings.rotate_turn = "-0.1";
  job.settings.target_tvd = "2400";
  job.settings.target_n = "-150";
  job.settings.target_e = "820.5";
  job.settings.target_way = TargetApproach::Arrive;
  job.settings.yield_source = YieldSource::LastSlide;
  job.settings.motor_yield = "5";
  job.settings.last_slid = "9";
  job.settings.stand_slide = StandSlide::Last;
  job.settings.last_tf_set = "-35";
  job.settings.plan_file = "/wells/A-12/plan v3.csv";
  job.settings.plan_tie = "1195.2,0,-3";
  job.settings.rejoin = "150";
  // The third row has an empty MD, embedded double quotes and a non-ASCII character, so the round
  // trip also covers JSON string escaping and UTF-8 in survey cells.
  job.rows = {{"0", "0", "0"}, {"100", "2.5", "45"}, {"", "\"quoted\"", "中"}};
  return job;
}

// Two checks: reading the written text gives an equal job, and writing that job again gives the
// same text byte for byte, so the writer's output is deterministic.
TEST(JobFile, SavedAndReadBackIdentical) {
  const JobFile job = SampleJob();
  const std::string text = WriteJobFile(job);
  EXPECT_EQ(ReadJobFile(text), job);
  EXPECT_EQ(WriteJobFile(ReadJobFile(text)), text);
}

TEST(JobFile, TheSlideAndTfSetColumnsAreSavedAndReadBack) {
  JobFile job = SampleJob();
  job.slide_columns = true;
  // Each row has five texts once the slide columns are shown; "7x" shows that bad cells are kept
  // as typed rather than refused when the file is written.
  job.rows = {{"0", "0", "0", "", ""}, {"100", "2.5", "45", "9.5", "-30"}, {"130", "4", "47", "7x", ""}};
  const std::string text = WriteJobFile(job);
  EXPECT_NE(text.find("\"TFset\""), std::string::npos);
  EXPECT_EQ(ReadJobFile(text), job);
  // Hidden, they are no part of the file: an older reader takes it.
  job.slide_columns = false;
  // With the columns hidden, the Slide and TFset cells are not written at all. Reading back still
  // gives five-text rows, with the last two empty, so row 1's "9.5" and "-30" come back as "".
  const std::string without = WriteJobFile(job);
  EXPECT_EQ(without.find("TFset"), std::string::npos);
  EXPECT_FALSE(ReadJobFile(without).slide_columns);
  EXPECT_EQ(ReadJobFile(without).rows[1], (SheetRow{"100", "2.5", "45", "", ""}));
}

// Each case must throw JobFileError with exactly this message. The version 5 case has the right
// format, so the version limit is checked after the format, and the version 4 cases show that the
// number of texts per row follows the declared columns.
TEST(JobFile, RefusedWithAMessage) {
  struct Case {
    std::string text, message;
  };
  const std::vector<Case> cases{
      {R"({"format": "azturn-planner job", "version": 5})",
       "the job file was saved by a newer azturn-planner (file version 5; this one reads up to version 4)"},
      {R"({"format": "something else", "version": 1})",
       "not a job file of azturn-planner (no \"format\": \"azturn-planner job\")"},
      {R"({"format": "azturn-planner job"})", "the job file has no version"},
      {R"({"format": "azturn-planner job", "version": 1, "settings": {"unit": "yd"}})",
       "the unit 'yd' is neither m nor ft"},
      {R"({"format": "azturn-planner job", "version": 1, "survey": {"rows": [["1", "2"]]}})",
       "a survey row is not three texts (MD, Inc, Azi)"},
      {R"({"format": "azturn-planner job", "version": 4,
           "survey": {"columns": ["MD", "Inc", "Azi", "Slide", "TFset"], "rows": [["1", "2", "3"]]}})",
       "a survey row is not five texts (MD, Inc, Azi, Slide, TFset)"},
      {R"({"format": "azturn-planner job", "version": 4,
           "survey": {"columns": ["MD", "Inc", "Slide"], "rows": []}})",
       "the survey's columns are neither MD, Inc, Azi nor MD, Inc, Azi, Slide, TFset"},
      {R"({"format": "azturn-planner job", "version": 2, "settings": {"north": "geographic"}})",
       "the north 'geographic' is none of true, grid, magnetic"},
      {R"({"format": "azturn-planner job", "version": 2, "settings": {"target_way": "s-curve"}})",
       "the way to the target 's-curve' is none of curve-hold, arc, arrive"},
      {R"({"format": "azturn-planner job", "version": 2, "settings": {"yield_source": "guessed"}})",
       "the motor yield's source 'guessed' is none of typed, last-slide"},
  };
  // A read that returns normally records a failure and the loop goes on to the next case.
  for (const Case& c : cases) {
    try {
      ReadJobFile(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const JobFileError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  // Malformed JSON, and survey cells given as JSON numbers instead of strings, must also throw,
  // though their messages are not checked.
  EXPECT_THROW(ReadJobFile("{not json"), JobFileError);
  EXPECT_THROW(ReadJobFile(R"({"format": "azturn-planner job", "version": 1, "survey": {"rows": [[1, 2, 3]]}})"),
               JobFileError);
}

TEST(JobFile, AnOlderFileWithoutASettingTakesItsDefault) {
  // Only build_rate is given, so every other setting must equal a default-constructed JobSettings.
  const JobFile job = ReadJobFile(R"({"format": "azturn-planner job", "version": 1,
                                     "settings": {"build_rate": "3"}, "survey": {"rows": [["0", "0", "0"]]}})");
  JobSettings expected;
  expected.build_rate = "3";
  EXPECT_EQ(job.settings, expected);
  EXPECT_EQ(job.rows.size(), 1u);
}

TEST(JobFile, AVersionOneFileWithEverySettingItHadReadsAsSaved) {
  // As the first planner wrote it: no north, declination, stands, target point or yield.
  const JobFile job = ReadJobFile(R"({
  "format": "azturn-planner job",
  "version": 1,
  "settings": {
    "unit": "ft", "basis": "", "tie_tvd": "10", "tie_n": "0", "tie_e": "0", "vs_azimuth": "",
    "bit_distance": "50", "slide_length": "", "slide_toolface": "", "slide_dls": "",
    "target_inclination": "", "target_azimuth": "45", "build_rate": "4", "bit": "rates"
  },
  "survey": {"columns": ["MD", "Inc", "Azi"], "rows": [["0", "0", "0"], ["100", "3", "40"]]}
})");
  // The expectation starts from the defaults and sets only what differs, so the file's empty texts
  // (basis, slide fields, target inclination) must read as equal to their defaults.
  JobSettings expected;
  expected.unit = LengthUnit::Feet;
  expected.tie_tvd = "10";
  expected.bit = BitChoice::Rates;
  expected.bit_distance = "50";
  expected.target_azimuth = "45";
  expected.build_rate = "4";
  EXPECT_EQ(job.settings, expected);
  EXPECT_EQ(job.rows.size(), 2u);
  // Saved again, it is a file of this version that reads back the same.
  const std::string again = WriteJobFile(job);
  // Writing stamps the current version 4, the highest this reader accepts according to the refusal
  // message above, whatever version the file was read from.
  EXPECT_NE(again.find("\"version\": 4"), std::string::npos);
  EXPECT_EQ(ReadJobFile(again), job);
}

// The plan's path is kept relative to the job file's folder where it can be, so
// a job and its plan move together; read back, it is the whole path again.
TEST(JobFile, ThePlansPathIsKeptRelativeToTheJobFile) {
  struct Case {
    std::string plan, job_path, kept;
  };
#ifdef _WIN32
  // On Windows an absolute path needs a drive letter, or the relative-path logic would not treat
  // it as absolute.
  const std::string wells = "C:/wells";  // an absolute path there has its drive
#else
  const std::string wells = "/wells";
#endif
  // Cases, in order: the same folder keeps just the file name, a subfolder keeps a relative path,
  // a sibling folder goes up with "../", an unsaved job (empty path) keeps the full path, and an
  // empty plan stays empty.
  const std::vector<Case> cases{
      {wells + "/A-12/plan v3.csv", wells + "/A-12/run 4.azjob", "plan v3.csv"},
      {wells + "/A-12/plans/plan.xlsx", wells + "/A-12/run 4.azjob", "plans/plan.xlsx"},
      {wells + "/B-3/plan.csv", wells + "/A-12/run 4.azjob", "../B-3/plan.csv"},
      {wells + "/A-12/plan.csv", "", wells + "/A-12/plan.csv"},  // not saved anywhere yet: as it is
      {"", wells + "/A-12/run 4.azjob", ""},
  };
  for (const Case& c : cases) {
    JobFile job = SampleJob();
    job.settings.plan_file = c.plan;
    const std::string text = WriteJobFile(job, c.job_path);
    // This search relies on the writer's "key": value spacing; a change in formatting would fail
    // this check even when the kept path is right.
    const auto kept = text.find("\"plan_file\": \"" + c.kept + "\"");
    EXPECT_NE(kept, std::string::npos) << c.plan << "\n" << text;
    // Read with the same job path, the relative plan path resolves back to the full original path,
    // so the whole job compares equal.
    EXPECT_EQ(ReadJobFile(text, c.job_path), job) << c.plan;
  }
}

TEST(JobFile, AVersionTwoFileReadsWithoutAPlan) {
  // A version 2 file has no plan settings; even with a job path given, plan_file must stay empty
  // rather than resolve to the job's folder.
  const JobFile job = ReadJobFile(R"({"format": "azturn-planner job", "version": 2,
      "settings": {"build_rate": "3", "stand_length": "28.5", "yield_source": "last-slide", "last_slid": "9"},
      "survey": {"rows": [["0", "0", "0"]]}})",
                                  "/wells/A-12/run 4.azjob");
  JobSettings expected;
  expected.build_rate = "3";
  expected.stand_length = "28.5";
  expected.yield_source = YieldSource::LastSlide;
  expected.last_slid = "9";
  EXPECT_EQ(job.settings, expected);
  EXPECT_TRUE(job.settings.plan_file.empty());
}

}  // namespace
}  // namespace azturn::job
