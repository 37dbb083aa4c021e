// The keyboard on the form: Tab order per page, the focus on a page change, what
// an edit box selects when it gets the focus, and which keys run a command.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QPushButton>
#include <QRect>
#include <QTest>

#include "tests/ui/form_fixture.h"

namespace azturn::testing {
namespace {

constexpr const char* kTabStrip = "TabbedNotebook1";

class FormFocus : public FormTest {
protected:
  // The focus control by its layout name; the tab strip counts as the notebook.
  std::string FocusName() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return "(none)";
    if (focus == TabStrip()) return kTabStrip;
    return focus->objectName().toStdString();
  }

  void FocusOn(const std::string& name) const {
    QWidget* target = name == kTabStrip ? TabStrip() : Find(QString::fromStdString(name));
    target->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(FocusName(), name);
  }

  // Presses the key on the focus control `count` times and lists where the focus went.
  std::vector<std::string> Walk(Qt::KeyboardModifiers modifiers, int count) const {
    std::vector<std::string> visited;
    for (int i = 0; i < count; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
      visited.push_back(FocusName());
    }
    return visited;
  }
};

struct TabCycle {
  int page;
  std::vector<std::string> after_tab_strip;  // then back to the tab strip
};

const std::vector<TabCycle> kTabCycles = {
    {0, {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Edit5", "Edit6", "Edit7"}},
    {1, {"Button2", "Edit12", "Edit13", "Edit14", "Edit8", "Edit9", "Edit10", "Edit11"}},
    {2, {"Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22", "Button3"}},
};

TEST_F(FormFocus, TabAndShiftTabCycleThroughTheShownPage) {
  for (const TabCycle& row : kTabCycles) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    form->TabbedNotebook1->setCurrentIndex(row.page);
    FocusOn(kTabStrip);

    std::vector<std::string> forward = row.after_tab_strip;
    forward.push_back(kTabStrip);
    EXPECT_EQ(Walk(Qt::NoModifier, static_cast<int>(forward.size())), forward);

    std::vector<std::string> backward(row.after_tab_strip.rbegin(), row.after_tab_strip.rend());
    backward.push_back(kTabStrip);
    EXPECT_EQ(Walk(Qt::ShiftModifier, static_cast<int>(backward.size())), backward);
  }
}

enum class PageSwitch { ClickTab, CtrlTab, Program };

struct PageChange {
  const char* what;
  int from_page;
  std::string focus;  // the control with the focus before the change
  PageSwitch how;
  int to_page;
};

const std::vector<PageChange> kPageChanges = {
    {"click on a tab from an input box", 1, "Edit9", PageSwitch::ClickTab, 0},
    {"click on a tab from a result box", 0, "Edit6", PageSwitch::ClickTab, 2},
    {"click on a tab from a button", 2, "Button3", PageSwitch::ClickTab, 1},
    {"Ctrl+Tab from an input box", 1, "Edit10", PageSwitch::CtrlTab, 2},
    {"a program's request from a result box", 2, "Edit21", PageSwitch::Program, 0},
    {"click on a tab from the tab strip", 1, kTabStrip, PageSwitch::ClickTab, 2},
};

TEST_F(FormFocus, ChangingThePageLeavesTheFocusOnTheTabStrip) {
  for (const PageChange& row : kPageChanges) {
    SCOPED_TRACE(row.what);
    form->TabbedNotebook1->setCurrentIndex(row.from_page);
    FocusOn(row.focus);

    switch (row.how) {
      case PageSwitch::ClickTab:
        QTest::mouseClick(TabStrip(), Qt::LeftButton, {}, TabStrip()->tabRect(row.to_page).center());
        break;
      case PageSwitch::CtrlTab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        break;
      case PageSwitch::Program: form->TabbedNotebook1->setCurrentIndex(row.to_page); break;
    }

    EXPECT_EQ(form->TabbedNotebook1->currentIndex(), row.to_page);
    EXPECT_EQ(FocusName(), kTabStrip);
  }
}

TEST_F(FormFocus, EachPageKeepsItsOwnTexts) {
  const std::vector<std::pair<int, const char*>> typed = {{0, "Edit1"}, {1, "Edit8"}, {2, "Edit15"}};
  for (const auto& [page, name] : typed) {
    form->TabbedNotebook1->setCurrentIndex(page);
    QLineEdit* box = Box(name);
    box->setFocus(Qt::OtherFocusReason);
    box->clear();
    QTest::keyClicks(box, QString::fromLatin1(name));
  }
  form->TabbedNotebook1->setCurrentIndex(1);
  for (const QLineEdit* box : form->findChildren<QLineEdit*>()) {
    const QString name = box->objectName();
    const bool typed_here = name == "Edit1" || name == "Edit8" || name == "Edit15";
    EXPECT_EQ(box->text(), typed_here ? name : QStringLiteral("0")) << name.toStdString();
  }
}

enum class Arrival { Tab, ShiftTab, ClickRight, ClickLeft };

struct EditFocus {
  const char* what;
  Arrival how;
  bool whole_text_selected;
  int caret;
};

// Edit9 holds "12345": Tab reaches it from Edit8, Shift+Tab from Edit10.
const std::vector<EditFocus> kEditFocus = {
    {"Tab", Arrival::Tab, true, 5},
    {"Shift+Tab", Arrival::ShiftTab, true, 5},
    {"click right of the text", Arrival::ClickRight, false, 5},
    {"click at the left edge", Arrival::ClickLeft, false, 0},
};

TEST_F(FormFocus, KeyboardFocusSelectsTheWholeTextAndAClickPlacesTheCaret) {
  for (const EditFocus& row : kEditFocus) {
    SCOPED_TRACE(row.what);
    QLineEdit* box = Box("Edit9");
    box->setText(QStringLiteral("12345"));
    box->setCursorPosition(2);
    FocusOn("Button2");  // the box starts without the focus
    switch (row.how) {
      case Arrival::Tab:
        FocusOn("Edit8");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
      case Arrival::ShiftTab:
        FocusOn("Edit10");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        break;
      case Arrival::ClickRight:
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        break;
      case Arrival::ClickLeft:
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        break;
    }
    ASSERT_EQ(FocusName(), "Edit9");
    EXPECT_EQ(box->selectedText(), row.whole_text_selected ? box->text() : QString());
    EXPECT_EQ(box->cursorPosition(), row.caret);

    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasSelectedText()) << "a box without the focus shows no selection";
  }
}

struct KeyPress {
  const char* control;
  Qt::Key key;
  const char* key_name;
  bool runs_the_command;
};

// All boxes read "0", so a run shows the zero-build-rate box and nothing else.
const std::vector<KeyPress> kKeyPresses = {
    {"Edit8", Qt::Key_Return, "Return", false},       {"Edit8", Qt::Key_Enter, "keypad Enter", false},
    {"Edit14", Qt::Key_Return, "Return", false},      {kTabStrip, Qt::Key_Return, "Return", false},
    {"Button2", Qt::Key_Space, "Space", true},        {"Button2", Qt::Key_Return, "Return", true},
    {"Button2", Qt::Key_Enter, "keypad Enter", true},
};

TEST_F(FormFocus, EnterRunsOnlyAFocusedButtonAsDoesSpace) {
  for (const KeyPress& row : kKeyPresses) {
    SCOPED_TRACE(std::string(row.key_name) + " on " + row.control);
    boxes.requests.clear();
    FocusOn(row.control);
    QTest::keyClick(QApplication::focusWidget(), row.key);
    EXPECT_EQ(boxes.requests.size(), row.runs_the_command ? 1u : 0u);
  }
}

}  // namespace
}  // namespace azturn::testing
