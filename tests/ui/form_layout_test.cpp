// The window as the layout stores it: every control with its kind, parent,
// place and text, the frame, and the pages.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>

#include "tests/ui/form_fixture.h"

namespace azturn::testing {
namespace {

// Parents: "form", "page0" ... "page2" (the notebook's unnamed pages) or a name.
struct Control {
  const char* name;
  const char* kind;
  const char* parent;
  QRect geometry;  // left, top, width, height; a label's own size follows its text
  const char* text;
};

const std::vector<Control> kControls = {
    {"Label22", "QLabel", "form", {174, 438, 297, 21}, "增方位时W为正，减方位时为负"},
    {"Label23", "QLabel", "form", {248, 21, 155, 29}, "扭方位计算"},
    {"TabbedNotebook1", "QTabWidget", "form", {0, 55, 617, 377}, ""},
    // First page, "90°扭方位".
    {"GroupBox1", "QGroupBox", "page0", {9, 23, 249, 297}, "计算参数"},
    {"Label1", "QLabel", "GroupBox1", {16, 48, 73, 13}, "测点1井斜A1"},
    {"Label2", "QLabel", "GroupBox1", {16, 112, 73, 13}, "测点1方位Q1"},
    {"Label3", "QLabel", "GroupBox1", {16, 184, 107, 13}, "造斜率K（°/100)"},
    {"Label4", "QLabel", "GroupBox1", {16, 248, 73, 13}, "测点2方位Q2"},
    {"Edit1", "QLineEdit", "GroupBox1", {112, 45, 121, 21}, "0"},
    {"Edit2", "QLineEdit", "GroupBox1", {112, 109, 121, 21}, "0"},
    {"Edit3", "QLineEdit", "GroupBox1", {129, 181, 104, 21}, "0"},
    {"Edit4", "QLineEdit", "GroupBox1", {112, 245, 121, 21}, "0"},
    {"Button1", "QPushButton", "page0", {264, 144, 75, 25}, "计算"},
    {"GroupBox2", "QGroupBox", "page0", {345, 23, 225, 298}, "计算结果"},
    {"Label5", "QLabel", "GroupBox2", {24, 48, 46, 13}, "狗腿角Y"},
    {"Label6", "QLabel", "GroupBox2", {24, 145, 73, 13}, "测点2井斜A2"},
    {"Label7", "QLabel", "GroupBox2", {24, 240, 65, 13}, "扭方位段长L"},
    {"Edit5", "QLineEdit", "GroupBox2", {112, 45, 97, 21}, "0"},
    {"Edit6", "QLineEdit", "GroupBox2", {112, 142, 96, 21}, "0"},
    {"Edit7", "QLineEdit", "GroupBox2", {112, 235, 97, 21}, "0"},
    // Second page, "稳斜扭方位".
    {"Button2", "QPushButton", "page1", {264, 144, 75, 25}, "计算"},
    {"GroupBox3", "QGroupBox", "page1", {344, 16, 249, 297}, "计算结果"},
    {"Label15", "QLabel", "GroupBox3", {24, 40, 46, 13}, "狗腿角Y"},
    {"Label16", "QLabel", "GroupBox3", {24, 130, 46, 13}, "装置角W"},
    {"Label17", "QLabel", "GroupBox3", {16, 224, 72, 13}, "扭方位段长L"},
    {"Edit12", "QLineEdit", "GroupBox3", {112, 37, 121, 21}, "0"},
    {"Edit13", "QLineEdit", "GroupBox3", {112, 125, 121, 21}, "0"},
    {"Edit14", "QLineEdit", "GroupBox3", {112, 220, 121, 21}, "0"},
    {"GroupBox4", "QGroupBox", "page1", {8, 16, 249, 297}, "计算参数"},
    {"Label18", "QLabel", "GroupBox4", {16, 48, 73, 13}, "测点1井斜A1"},
    {"Label19", "QLabel", "GroupBox4", {16, 112, 68, 13}, "测点1方位Q1"},
    {"Label20", "QLabel", "GroupBox4", {16, 180, 85, 13}, "造斜率K（°/100)"},
    {"Label21", "QLabel", "GroupBox4", {16, 248, 68, 13}, "测点2方位Q2"},
    {"Edit8", "QLineEdit", "GroupBox4", {113, 45, 121, 21}, "0"},
    {"Edit9", "QLineEdit", "GroupBox4", {112, 112, 121, 21}, "0"},
    {"Edit10", "QLineEdit", "GroupBox4", {112, 176, 121, 21}, "0"},
    {"Edit11", "QLineEdit", "GroupBox4", {112, 244, 121, 21}, "0"},
    // Third page, "全力扭方位".
    {"GroupBox5", "QGroupBox", "page2", {9, 36, 249, 293}, "计算条件"},
    {"Label29", "QLabel", "GroupBox5", {17, 240, 73, 13}, "测点2方位Q2"},
    {"Label8", "QLabel", "GroupBox5", {17, 176, 107, 13}, "造斜率K（°/100)"},
    {"Label9", "QLabel", "GroupBox5", {17, 108, 73, 13}, "测点1方位Q1"},
    {"Label10", "QLabel", "GroupBox5", {16, 45, 73, 13}, "测点1井斜A1"},
    {"Edit15", "QLineEdit", "GroupBox5", {112, 42, 121, 21}, "0"},
    {"Edit16", "QLineEdit", "GroupBox5", {112, 105, 121, 21}, "0"},
    {"Edit17", "QLineEdit", "GroupBox5", {130, 168, 104, 21}, "0"},
    {"Edit18", "QLineEdit", "GroupBox5", {113, 232, 121, 21}, "0"},
    {"GroupBox6", "QGroupBox", "page2", {344, 36, 233, 293}, "计算结果"},
    {"Label11", "QLabel", "GroupBox6", {21, 240, 65, 13}, "扭方位段长"},
    {"Label14", "QLabel", "GroupBox6", {21, 173, 73, 13}, "测点2井斜A2"},
    {"Label12", "QLabel", "GroupBox6", {21, 104, 46, 13}, "装置角W"},
    {"Label13", "QLabel", "GroupBox6", {21, 40, 46, 13}, "狗腿角Y"},
    {"Edit19", "QLineEdit", "GroupBox6", {101, 37, 121, 21}, "0"},
    {"Edit20", "QLineEdit", "GroupBox6", {101, 99, 121, 21}, "0"},
    {"Edit21", "QLineEdit", "GroupBox6", {100, 168, 121, 21}, "0"},
    {"Edit22", "QLineEdit", "GroupBox6", {101, 232, 121, 21}, "0"},
    {"Button3", "QPushButton", "page2", {264, 144, 75, 25}, "计算"},
};

QString Text(const QWidget& w) {
  if (const auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&w)) return edit->text();
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&w)) return group->title();
  return {};
}

class FormLayout : public FormTest {
protected:
  QWidget* Parent(const std::string& name) const {
    if (name == "form") return form.get();
    if (name.starts_with("page")) return form->TabbedNotebook1->widget(name.back() - '0');
    return Find(QString::fromStdString(name));
  }
};

TEST_F(FormLayout, EveryControlHasItsKindParentPlaceAndText) {
  ASSERT_EQ(kControls.size(), 56u);
  for (const Control& c : kControls) {
    SCOPED_TRACE(c.name);
    QWidget* w = Find(QString::fromLatin1(c.name));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), c.kind);
    EXPECT_EQ(w->parentWidget(), Parent(c.parent));
    EXPECT_EQ(Text(*w), QString::fromUtf8(c.text));
    if (qobject_cast<QLabel*>(w) != nullptr) {
      EXPECT_EQ(w->pos(), c.geometry.topLeft());
    } else {
      EXPECT_EQ(w->geometry(), c.geometry);
    }
  }
}

// No control beyond the table: nothing of these kinds without a row.
TEST_F(FormLayout, HoldsNoOtherControls) {
  std::set<QString> expected;
  for (const Control& c : kControls) expected.insert(QString::fromLatin1(c.name));
  std::set<QString> found;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) ||
        qobject_cast<QGroupBox*>(w) || qobject_cast<QTabWidget*>(w)) {
      found.insert(w->objectName());
    }
  }
  EXPECT_EQ(found, expected);
}

TEST_F(FormLayout, PagesInMethodOrder) {
  const QTabWidget& notebook = *form->TabbedNotebook1;
  ASSERT_EQ(notebook.count(), 3);
  EXPECT_EQ(notebook.tabText(0), QString::fromUtf8("90°扭方位"));
  EXPECT_EQ(notebook.tabText(1), QString::fromUtf8("稳斜扭方位"));
  EXPECT_EQ(notebook.tabText(2), QString::fromUtf8("全力扭方位"));
}

TEST_F(FormLayout, FixedSingleFrameWithoutMaximise) {
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("设计：Morvane"));
  EXPECT_EQ(form->size(), QSize(617, 475));
  EXPECT_EQ(form->minimumSize(), QSize(617, 475));
  EXPECT_EQ(form->maximumSize(), QSize(617, 475));

  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(form->isWindow());
  // Without CustomizeWindowHint the window system would add its default buttons.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(FormLayout, StartsOnTheSecondPageWithTheFocusOnTheTabStripAndEveryBoxZero) {
  EXPECT_EQ(form->TabbedNotebook1->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), TabStrip());
  const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
  EXPECT_EQ(edits.size(), 22);
  for (const QLineEdit* box : edits)
    EXPECT_EQ(box->text(), QStringLiteral("0")) << box->objectName().toStdString();
}

TEST_F(FormLayout, OnlyButton2ShowsTheHandPointer) {
  std::vector<QString> hand;
  for (const QWidget* w : form->findChildren<QWidget*>()) {
    if (w->cursor().shape() == Qt::PointingHandCursor) hand.push_back(w->objectName());
  }
  EXPECT_EQ(hand, std::vector<QString>{QStringLiteral("Button2")});
  EXPECT_EQ(form->Button1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(form->Button3->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace azturn::testing
