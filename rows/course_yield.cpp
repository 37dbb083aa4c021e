#include "rows/course_yield.h"

#include "base/exceptions.h"
#include "calc/fpfault.h"
#include "command/motor_yield.h"
#include "command/slide_sheet.h"

namespace azturn::rows {

CourseYield YieldOfCourse(const survey::StationPoint& from, const survey::StationPoint& to,
                          std::optional<double> slide, std::optional<double> tf_set, double per) {
  CourseYield result;
  const double course = to.md - from.md;
  const bool slid = slide && *slide > 0;
  // A setting without a length: the course's arc is the slide's all the same.
  if (!(course > 0) || !(slid || (tf_set && !slide))) return result;
  MotorYieldRequest request;
  request.from = {Radians(from.inc), Radians(from.azi)};
  request.to = {Radians(to.inc), Radians(to.azi)};
  request.course = course;
  request.slid = slid ? *slide : course;
  request.per = per;
  MotorYield y;
  ClearFaults();  // a fault an earlier calculation left is none of this course's
  try {
    y = SolveMotorYield(request);
  } catch (const Exception&) {
    return result;  // opposite directions: the survey's own check refuses them first
  }
  if (slid) result.yield = static_cast<double>(Degrees(y.yield));
  if (y.TFeff) {
    result.tfeff = static_cast<double>(ToolfaceDegrees(*y.TFeff));
    if (tf_set) result.tf_error = static_cast<double>(ToolfaceErrorDegrees(*y.TFeff, *tf_set));
  }
  return result;
}

void YieldCells::Fill(const CourseYield& yield) {
  const std::array<std::optional<double>, kYieldColumns.size()> values{yield.yield, yield.tfeff, yield.tf_error};
  for (std::size_t i = 0; i < values.size(); ++i) {
    cells_[i].reset();
    if (values[i]) cells_[i] = std::string_view(texts_[i].data(), FormatResultTo(*values[i], texts_[i].data()));
  }
}

}  // namespace azturn::rows
