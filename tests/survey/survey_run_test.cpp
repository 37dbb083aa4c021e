// RunSurvey inside the program: read once with the stations kept, or twice with a
// rewind, the same bytes out and the same stations seen by an observer.

#include "cli/survey_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace azturn::cli {
namespace {

// A text that can be read again from its start, a few bytes at a time.
class RereadableText final : public ByteSource {
public:
  explicit RereadableText(std::string text) : text_(std::move(text)) {}
  std::size_t Read(std::span<char> buffer) override {
    const std::size_t n = std::min({buffer.size(), text_.size() - at_, std::size_t{7}});
    std::copy_n(text_.data() + at_, n, buffer.data());
    at_ += n;
    return n;
  }
  void Rewind() { at_ = 0; }

private:
  std::string text_;
  std::size_t at_ = 0;
};

struct Seen {
  double md;
  rows::StationKind kind;
  double vs_azimuth;
};

TEST(RunSurvey, OnceOrTwiceTheSameRowsAndStations) {
  const std::string survey = "MD,Inc,Azi\n0,0,0\n100,0,0\n200,5,40\n300,10,45\n400,15,50\n";
  std::string outputs[2];
  std::vector<Seen> seen[2];
  for (int twice = 0; twice < 2; ++twice) {
    RereadableText in(survey);
    StringSink out;
    SurveyRunOptions options;
    options.bit = survey::BitRequest{20, survey::BitMethod::Arc, {}};
    options.on_station = [&](const survey::StationPoint& p, rows::StationKind kind, double vs) {
      seen[twice].push_back({p.md, kind, vs});
    };
    int rewinds = 0;
    Rewind rewind;
    if (twice) {
      rewind = [&] {
        ++rewinds;
        in.Rewind();
      };
    }
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(RunSurvey(in, rewind, options, OutputForm::Text, out, err), 0);
    std::fclose(err);
    EXPECT_EQ(rewinds, twice);
    outputs[twice] = out.text;
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(std::count(outputs[0].begin(), outputs[0].end(), '\n'), 7);  // the header, 5 stations, the bit
  for (const auto& stations : seen) {
    ASSERT_EQ(stations.size(), 6u);
    EXPECT_EQ(stations.front().kind, rows::StationKind::TieOn);
    EXPECT_EQ(stations[1].kind, rows::StationKind::Survey);
    EXPECT_EQ(stations.back().kind, rows::StationKind::Bit);
    EXPECT_EQ(stations.back().md, 420);
    for (const Seen& s : stations) EXPECT_NEAR(s.vs_azimuth, 45.542, 5e-4);  // the closure, as the note says
  }
}

}  // namespace
}  // namespace azturn::cli
