#include "job/answers.h"

#include "base/exceptions.h"
#include "command/angle_display.h"
#include "command/toolface_side.h"
#include "numtext/format_result.h"
#include "numtext/parse_number.h"
#include "rows/methods.h"
#include "rows/turn_row.h"
#include "rows/station_row.h"
#include "rows/steer_row.h"
#include "survey/survey_error.h"

namespace azturn::job {
namespace {

std::optional<std::string> Owned(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

std::string ToolfaceWords(const std::optional<std::string>& toolface, const std::string& start_inclination) {
  if (!toolface || *toolface == "-") return {};
  if (start_inclination == "0" || start_inclination == "180") return "azimuth " + *toolface;
  try {
    return ToolfaceWithSide(ParseNumber(*toolface));
  } catch (const Exception&) {
    return {};
  }
}

Answers ComputeAnswers(const survey::StationPoint& from, bool from_bit, const JobSettings& settings,
                       const ReadSettings& read) {
  const double per = read.per;
  Answers answers;
  answers.from_bit = from_bit;
  const auto [a1, q1] = rows::ShownDirection(from);
  answers.A1 = a1;
  answers.Q1 = q1;
  if (IsBlank(settings.target_azimuth) || IsBlank(settings.build_rate)) {
    answers.missing = "type a target azimuth and a build rate";
    return answers;
  }
  const std::string& q2 = settings.target_azimuth;
  const std::string& k = settings.build_rate;
  const std::string per_option = per == 100 ? "" : "--per " + survey::MessageNumber(per) + " ";
  answers.all_command = "azturn-cli " + per_option + "all " + answers.A1 + " " + answers.Q1 + " " + k + " " + q2;

  TurnOptions options;
  options.per = per;
  options.toolfaces = true;
  rows::TurnRow row;
  for (const rows::MethodEntry& method : rows::kMethods) {
    row.Reset();
    row.Calculate(method.mode, {answers.A1, answers.Q1, k, q2}, options);
    const rows::RowTexts texts = row.Texts({method.word, answers.A1, answers.Q1, k, q2});
    MethodAnswer answer;
    answer.word = std::string(method.word);
    answer.Y = Owned(texts.Result(ResultName::Y));
    answer.W = Owned(texts.Result(ResultName::W));
    answer.TF = Owned(texts.Result(ResultName::TF));
    answer.TF2 = Owned(texts.Result(ResultName::TF2));
    answer.A2 = Owned(texts.Result(ResultName::A2));
    answer.L = Owned(texts.Result(ResultName::L));
    answer.tf_side = ToolfaceWords(answer.TF, answers.A1);
    answer.status = std::string(texts.StatusWord());
    answer.message = std::string(texts.Message());
    answers.methods.push_back(std::move(answer));
  }

  if (!IsBlank(settings.target_inclination)) {
    const std::string& a2 = settings.target_inclination;
    // The options that change steer's MTF and its text, as azturn-cli survey names them.
    std::string shown;
    if (read.mtf_below != ReadSettings{}.mtf_below) shown += "--mtf-below " + survey::MessageNumber(read.mtf_below) + " ";
    if (read.declination != 0)
      shown += "--declination " + survey::MessageNumber(static_cast<double>(read.declination)) + " ";
    answers.steer_command = "azturn-cli " + per_option + shown + "steer " + answers.A1 + " " + answers.Q1 + " " + a2 +
                            " " + q2 + " " + k;
    rows::SteerRow steer;
    steer.Calculate({answers.A1, answers.Q1, a2, q2, k}, per, read.declination);
    SteerAnswer answer;
    answer.Y = Owned(steer.Result(0));
    answer.TF = Owned(steer.Result(1));
    answer.TF2 = Owned(steer.Result(2));
    answer.MTF = Owned(steer.Result(3));
    answer.L = Owned(steer.Result(4));
    answer.tf_side = ToolfaceWords(answer.TF, answers.A1);
    try {
      answer.mtf_shown = answer.MTF && ParseNumber(answers.A1) < read.mtf_below;
    } catch (const Exception&) {
      answer.mtf_shown = false;
    }
    answer.status = std::string(rows::RowStatusWord(steer.Status()));
    answer.message = steer.Message();
    answers.steer = std::move(answer);
  }
  return answers;
}

}  // namespace azturn::job
