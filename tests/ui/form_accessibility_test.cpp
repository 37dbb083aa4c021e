// What a screen reader announces for each box: the caption of the label beside it.

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>

#include "tests/ui/form_fixture.h"

namespace azturn::testing {
namespace {

TEST_F(FormTest, EveryInputAndResultBoxIsNamedByItsLabel) {
  const struct {
    const char* box;
    const char* name;
  } rows[] = {
      {"Edit1", "测点1井斜A1"},      {"Edit2", "测点1方位Q1"},      {"Edit3", "造斜率K（°/100)"},
      {"Edit4", "测点2方位Q2"},      {"Edit5", "狗腿角Y"},          {"Edit6", "测点2井斜A2"},
      {"Edit7", "扭方位段长L"},      {"Edit8", "测点1井斜A1"},      {"Edit9", "测点1方位Q1"},
      {"Edit10", "造斜率K（°/100)"}, {"Edit11", "测点2方位Q2"},     {"Edit12", "狗腿角Y"},
      {"Edit13", "装置角W"},         {"Edit14", "扭方位段长L"},     {"Edit15", "测点1井斜A1"},
      {"Edit16", "测点1方位Q1"},     {"Edit17", "造斜率K（°/100)"}, {"Edit18", "测点2方位Q2"},
      {"Edit19", "狗腿角Y"},         {"Edit20", "装置角W"},         {"Edit21", "测点2井斜A2"},
      {"Edit22", "扭方位段长"},
  };
  for (const auto& row : rows) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box(row.box));
    ASSERT_NE(box, nullptr) << row.box;
    EXPECT_EQ(box->role(), QAccessible::EditableText) << row.box;
    EXPECT_EQ(box->text(QAccessible::Name), QString::fromUtf8(row.name)) << row.box;
  }
}

// The names come from the labels' buddies: no label shows an underlined
// mnemonic or changes its text for it.
TEST_F(FormTest, NamingTheBoxesChangesNoLabelText) {
  for (const QLabel* label : form->findChildren<QLabel*>()) {
    if (label->buddy() == nullptr) continue;
    EXPECT_FALSE(label->text().contains(QLatin1Char('&'))) << label->objectName().toStdString();
    EXPECT_EQ(label->buddy()->parentWidget(), label->parentWidget()) << label->objectName().toStdString();
  }
}

}  // namespace
}  // namespace azturn::testing
