// The guard between a click and a command: what reaches the presenter.

#include <cfenv>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

#include "base/exceptions.h"
#include "base/fault_flags.h"
#include "tests/support/recording_presenter.h"
#include "ui/exception_guard.h"

namespace azturn::testing {
namespace {

struct Escape {
  const char* what;
  std::function<void()> action;
  std::type_index type;
  std::string message;
};

const std::vector<Escape> kEscapes = {
    {"Exception", [] { throw Exception("plain"); }, typeid(Exception), "plain"},
    {"EConvertError", [] { throw EConvertError("'x' is not a valid floating point value"); },
     typeid(EConvertError), "'x' is not a valid floating point value"},
    {"EOverflow", [] { throw EOverflow(); }, typeid(EOverflow), "Floating point overflow"},
    {"a standard exception", [] { throw std::runtime_error("not ours"); }, typeid(Exception), ""},
    {"a non-class value", [] { throw 42; }, typeid(Exception), ""},
};

TEST(ExceptionGuard, HandsEveryEscapeToThePresenterAsAnException) {
  for (const Escape& row : kEscapes) {
    SCOPED_TRACE(row.what);
    const RecordingPresenter recorder;
    EXPECT_NO_THROW(RunGuarded(row.action));
    ASSERT_EQ(recorder.presented.size(), 1u);
    EXPECT_EQ(recorder.presented[0].type, row.type);
    EXPECT_EQ(recorder.presented[0].message, row.message);
  }
}

TEST(ExceptionGuard, RunsTheActionOnceAndPresentsNothingWhenItSucceeds) {
  const RecordingPresenter recorder;
  int runs = 0;
  RunGuarded([&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(recorder.presented.empty());
}

TEST(ExceptionGuard, TheFaultFlagsAreClearWhenThePresenterRuns) {
  int flags_seen = -1;
  const ExceptionPresenter previous = SetExceptionPresenter(
      [&flags_seen](const Exception&) { flags_seen = std::fetestexcept(FE_ALL_EXCEPT); });
  RunGuarded([] {
    std::feraiseexcept(kFaultFlags);
    throw EZeroDivide();
  });
  SetExceptionPresenter(previous);
  EXPECT_EQ(flags_seen & kFaultFlags, 0);
}

TEST(ExceptionGuard, AControlHoldingTheMouseLetsGoBeforeThePresenterRuns) {
  QWidget control;
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  const QWidget* grabber_seen = &control;
  const ExceptionPresenter previous =
      SetExceptionPresenter([&grabber_seen](const Exception&) { grabber_seen = QWidget::mouseGrabber(); });
  RunGuarded([&control] {
    control.grabMouse();
    throw EOverflow();
  });
  SetExceptionPresenter(previous);
  EXPECT_EQ(grabber_seen, nullptr);
}

TEST(ExceptionGuard, WithoutAPresenterTheMessageGoesToStandardError) {
  const ExceptionPresenter previous = SetExceptionPresenter(nullptr);
  ::testing::internal::CaptureStderr();
  RunGuarded([] { throw EInvalidOp(); });
  const std::string written = ::testing::internal::GetCapturedStderr();
  SetExceptionPresenter(previous);
  EXPECT_EQ(written, "Invalid floating point operation\n");
}

TEST(ExceptionGuard, APresenterThatThrowsDoesNotLetTheExceptionOut) {
  const ExceptionPresenter previous = SetExceptionPresenter([](const Exception&) { throw std::bad_alloc(); });
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(RunGuarded([] { throw Exception("lost box"); }));
  const std::string written = ::testing::internal::GetCapturedStderr();
  SetExceptionPresenter(previous);
  EXPECT_EQ(written, "lost box\n");
}

}  // namespace
}  // namespace azturn::testing
