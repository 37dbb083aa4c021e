// The QMessageBox service: what each request shows, and how a modal box hands the
// focus back.

#include <optional>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "tests/support/box_watchdog.h"
#include "tests/support/qt_printers.h"
#include "ui/message_service.h"

namespace azturn::testing {
namespace {

// What a box looked like while it was open.
struct SeenBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* parent = nullptr;
  QMessageBox::StandardButtons buttons;
};

SeenBox Look(const QMessageBox& box) {
  return {box.text(),           box.windowTitle(),  box.icon(),           box.textFormat(),
          box.windowModality(), box.parentWidget(), box.standardButtons()};
}

QMessageBox* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

// Markup in a message is shown as it is typed.
const QString kMarkup = QStringLiteral("<b>1 < 2</b>");

TEST(MessageService, AnApplicationModalBoxIsOwnedAndGivesTheFocusBack) {
  ASSERT_EQ(SetMessageService(nullptr), nullptr) << "another test left its service installed";
  QWidget owner;
  auto* edit = new QLineEdit(&owner);
  auto* other = new QLineEdit(&owner);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  other->setFocus();
  edit->setFocus();

  std::optional<SeenBox> seen;
  {
    const ExpectBoxes expect([&seen](QMessageBox& box) {
      seen = Look(box);
      box.button(QMessageBox::Ok)->click();
    });
    MessageBoxRequest request;
    request.text = kMarkup;
    request.caption = QStringLiteral("Mycalc");
    request.icon = BoxIcon::Error;
    request.modality = BoxModality::Application;
    request.owner = &owner;
    Messages().Show(request);
  }

  ASSERT_TRUE(seen.has_value()) << "Show returned without showing a box";
  EXPECT_EQ(seen->text, kMarkup);
  EXPECT_EQ(seen->caption, QStringLiteral("Mycalc"));
  EXPECT_EQ(seen->icon, QMessageBox::Critical);
  EXPECT_EQ(seen->format, Qt::PlainText);
  EXPECT_EQ(seen->modality, Qt::ApplicationModal);
  EXPECT_EQ(seen->parent, &owner);
  EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(OpenBox(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner)) << "the owner is not active again";
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(MessageService, AModelessBoxReturnsAtOnceAndDeletesItselfWhenClosed) {
  MessageBoxRequest request;
  request.text = kMarkup;
  request.caption = QStringLiteral(" 消息 !");
  request.icon = BoxIcon::None;
  request.modality = BoxModality::None;
  Messages().Show(request);

  QPointer<QMessageBox> box = OpenBox();
  ASSERT_NE(box, nullptr) << "no box open after Show returned";
  const SeenBox seen = Look(*box);
  EXPECT_EQ(seen.text, kMarkup);
  EXPECT_EQ(seen.caption, QStringLiteral(" 消息 !"));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.format, Qt::PlainText);
  EXPECT_EQ(seen.modality, Qt::NonModal);
  EXPECT_EQ(seen.parent, nullptr);
  EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

  box->button(QMessageBox::Ok)->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(box, nullptr);
}

TEST(MessageService, AnInstalledServiceTakesTheBoxesUntilItIsRemoved) {
  struct Counting final : MessageService {
    int shown = 0;
    void Show(const MessageBoxRequest&) override { ++shown; }
  } counting;

  EXPECT_EQ(SetMessageService(&counting), nullptr);
  Messages().Show(MessageBoxRequest{});
  EXPECT_EQ(&Messages(), &counting);
  EXPECT_EQ(SetMessageService(nullptr), &counting);
  EXPECT_EQ(counting.shown, 1);
  EXPECT_NE(&Messages(), &counting);
}

}  // namespace
}  // namespace azturn::testing
