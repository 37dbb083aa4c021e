// On a real X server only: a survey put on the X clipboard by another program
// (xclip, as a spreadsheet would) and pasted into the table with Ctrl+V.

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include "planner/survey_table_model.h"
#include "tests/planner/planner_fixture.h"

namespace azturn::planner {
namespace {

using PlannerOnX = PlannerFixture;

TEST_F(PlannerOnX, ASurveyOnTheXClipboardIsPastedWithCtrlV) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (the planner_on_x test)";
  const QString survey = "MD\tInc\tAzi\n1200\t3.5\t310\n1230\t6.25\t318\n1260\t9.8\t327.5\n";
  QProcess xclip;
  xclip.start("xclip", {"-selection", "clipboard"});
  ASSERT_TRUE(xclip.waitForStarted());
  xclip.write(survey.toUtf8());
  xclip.closeWriteChannel();
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTableView& table = window_->Table();
  table.setFocus();
  table.setCurrentIndex(window_->Model().index(0, 0));
  // xclip owns the selection once it has read its input; the planner reads it from the X server.
  for (int i = 0; i < 50 && QGuiApplication::clipboard()->text() != survey; ++i) QTest::qWait(100);
  ASSERT_EQ(QGuiApplication::clipboard()->text(), survey);
  QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
  xclip.kill();  // it serves the selection until another program takes it
  xclip.waitForFinished(5000);
  SurveyTableModel& model = window_->Model();
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(2, SurveyTableModel::kAzi), Qt::DisplayRole).toString(), "327.5");
  EXPECT_EQ(model.data(model.index(2, SurveyTableModel::kState), Qt::DisplayRole).toString(), "survey");
  EXPECT_FALSE(model.data(model.index(2, SurveyTableModel::kTvd), Qt::DisplayRole).toString().isEmpty());
}

}  // namespace
}  // namespace azturn::planner
