// The job file: saved and read back identical, older files without a setting,
// newer versions and damaged files refused with a message.

#include <gtest/gtest.h>

#include "job/job_file.h"

namespace azturn::job {
namespace {

JobFile SampleJob() {
  JobFile job;
  job.settings.unit = LengthUnit::Feet;
  job.settings.basis = "100";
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
  job.rows = {{"0", "0", "0"}, {"100", "2.5", "45"}, {"", "\"quoted\"", "中"}};
  return job;
}

TEST(JobFile, SavedAndReadBackIdentical) {
  const JobFile job = SampleJob();
  const std::string text = WriteJobFile(job);
  EXPECT_EQ(ReadJobFile(text), job);
  EXPECT_EQ(WriteJobFile(ReadJobFile(text)), text);
}

TEST(JobFile, RefusedWithAMessage) {
  struct Case {
    std::string text, message;
  };
  const std::vector<Case> cases{
      {R"({"format": "azturn-planner job", "version": 2})",
       "the job file was saved by a newer azturn-planner (file version 2; this one reads up to version 1)"},
      {R"({"format": "something else", "version": 1})",
       "not a job file of azturn-planner (no \"format\": \"azturn-planner job\")"},
      {R"({"format": "azturn-planner job"})", "the job file has no version"},
      {R"({"format": "azturn-planner job", "version": 1, "settings": {"unit": "yd"}})",
       "the unit 'yd' is neither m nor ft"},
      {R"({"format": "azturn-planner job", "version": 1, "survey": {"rows": [["1", "2"]]}})",
       "a survey row is not three texts (MD, Inc, Azi)"},
  };
  for (const Case& c : cases) {
    try {
      ReadJobFile(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const JobFileError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_THROW(ReadJobFile("{not json"), JobFileError);
  EXPECT_THROW(ReadJobFile(R"({"format": "azturn-planner job", "version": 1, "survey": {"rows": [[1, 2, 3]]}})"),
               JobFileError);
}

TEST(JobFile, AnOlderFileWithoutASettingTakesItsDefault) {
  const JobFile job = ReadJobFile(R"({"format": "azturn-planner job", "version": 1,
                                     "settings": {"build_rate": "3"}, "survey": {"rows": [["0", "0", "0"]]}})");
  JobSettings expected;
  expected.build_rate = "3";
  EXPECT_EQ(job.settings, expected);
  EXPECT_EQ(job.rows.size(), 1u);
}

}  // namespace
}  // namespace azturn::job
