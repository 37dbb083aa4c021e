#pragma once
// A shown, active main form with every box and exception recorded.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTabBar>
#include <QTest>

#include "tests/support/box_watchdog.h"
#include "tests/support/qt_printers.h"
#include "tests/support/recording_message_service.h"
#include "tests/support/recording_presenter.h"
#include "ui/Unit1.h"

namespace azturn::testing {

class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  void TearDown() override {
    form.reset();
    SweepBoxes();
  }

  template <typename Widget = QWidget>
  Widget* Find(const QString& name) const {
    auto* widget = form->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }

  QLineEdit* Box(const char* name) const { return Find<QLineEdit>(QString::fromLatin1(name)); }

  QTabBar* TabStrip() const { return form->TabbedNotebook1->tabBar(); }

  // The texts of the math-library boxes asked for, in order: the boxes with the
  // error icon and no owner window.
  std::vector<std::string> MathReports() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : boxes.requests) {
      if (box.icon == BoxIcon::Error && box.owner == nullptr) texts.push_back(box.text.toStdString());
    }
    return texts;
  }

  RecordingMessageService boxes;
  RecordingPresenter presenter;
  std::unique_ptr<TForm1> form;
};

}  // namespace azturn::testing
