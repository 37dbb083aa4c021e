#pragma once
// What the planner's tests share: a window with its problems recorded instead
// of shown in a box, temporary files, azturn-cli, and reading the window as a
// screen reader does, through the accessibility interface.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "planner/planner_window.h"
#include "planner/settings_pane.h"
#include "tests/support/run_program.h"

namespace azturn::planner {

inline const char* const kSurveyCsv =
    "MD,Inc,Azi\n"
    "1200,3.5,310\n"
    "1230,6.25,318\n"
    "1260,9.8,327.5\n"
    "1290,13.1,331\n"
    "1320,15.75,333.4\n";

class PlannerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    window_ = std::make_unique<PlannerWindow>();
    window_->SetProblemShown([this](const QString& text) { problems_ << text; });
  }
  void TearDown() override {
    window_->Model().UndoStack().setClean();  // closing asks nothing
    window_.reset();
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Types into a settings box as a user does: select all, type.
  void Type(const char* key, const QString& text) {
    QLineEdit* box = window_->Settings().Box(key);
    ASSERT_TRUE(box) << key;
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }

  // Every named object in the accessibility tree under the window: its name
  // and its value (a box's text), as a screen reader reads them.
  std::map<QString, QString> ReadAloud() const { return ReadAloudOf(window_.get()); }
  static std::map<QString, QString> ReadAloudOf(QWidget* window) {
    std::map<QString, QString> read;
    Walk(QAccessible::queryAccessibleInterface(window), read);
    return read;
  }

  static testing::ProgramRun Cli(const std::vector<std::string>& args) {
    return testing::RunProgram(AZTURN_CLI_PATH, args);
  }

  QTemporaryDir dir_;
  std::unique_ptr<PlannerWindow> window_;
  QStringList problems_;

private:
  static void Walk(QAccessibleInterface* node, std::map<QString, QString>& read) {
    if (!node) return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty() && node->role() == QAccessible::EditableText) read[name] = node->text(QAccessible::Value);
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), read);
  }
};

}  // namespace azturn::planner
