// The program's application object: its names and icon, the exception box for
// failures escaping a click, the math-library boxes, and the start-up's exit
// status.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/TApplication.h"
#include "app/run_main_form.h"
#include "base/exceptions.h"
#include "tests/support/box_watchdog.h"
#include "tests/support/recording_message_service.h"
#include "ui/Unit1.h"
#include "ui/application_title.h"

namespace azturn {
namespace {

using testing::RecordingMessageService;

TApplication& App() { return *static_cast<TApplication*>(QApplication::instance()); }

// The caption of math-library boxes: the running executable's file name.
QString ExeName() { return ExecutableFileName(QApplication::applicationFilePath()); }

TEST(Application, NamesComeFromTheRunningExecutable) {
  const QString path = QApplication::applicationFilePath();
  EXPECT_EQ(App().Title(), ApplicationTitleFromPath(path));
  // The file's whole name, as the system names the program: Windows with its ".exe".
#ifdef _WIN32
  EXPECT_EQ(ExeName(), QStringLiteral("app_tests.exe"));
#else
  EXPECT_EQ(ExeName(), QStringLiteral("app_tests"));
#endif
}

TEST(Application, IconIsOneThirtyTwoPixelPictureWithAlpha) {
  const QImage icon(QStringLiteral(":/azturn/MAINICON.png"));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_TRUE(icon.hasAlphaChannel());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// A shown main form whose boxes are recorded.
class AppForm : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    Form1 = nullptr;
    form.reset();
    testing::SweepBoxes();
  }

  void Type(std::initializer_list<std::pair<QLineEdit*, const char*>> texts) {
    for (const auto& [box, text] : texts) box->setText(QString::fromUtf8(text));
  }

  QStringList Texts(std::initializer_list<QLineEdit*> edits) const {
    QStringList texts;
    for (QLineEdit* edit : edits) texts << edit->text();
    return texts;
  }

  void Click(QPushButton* button) {
    form->TabbedNotebook1->setCurrentWidget(button->parentWidget());
    QTest::mouseClick(button, Qt::LeftButton);
  }

  QStringList Shown() const {
    QStringList shown;
    for (const MessageBoxRequest& r : boxes.requests) shown << r.text;
    return shown;
  }

  RecordingMessageService boxes;
  std::unique_ptr<TForm1> form;
};

TEST_F(AppForm, FaultsArePresentedWithTheTitleAndNoBoxChanges) {
  const struct {
    QPushButton* TForm1::*button;
    std::vector<std::pair<QLineEdit * TForm1::*, const char*>> inputs;
    const char* shown;
  } cases[] = {
      {&TForm1::Button1,
       {{&TForm1::Edit1, "30"}, {&TForm1::Edit2, "40"}, {&TForm1::Edit3, "1e-306"}, {&TForm1::Edit4, "60"}},
       "Floating point overflow."},
      {&TForm1::Button2,
       {{&TForm1::Edit8, "0"}, {&TForm1::Edit9, "40"}, {&TForm1::Edit10, "3"}, {&TForm1::Edit11, "60"}},
       "Invalid floating point operation."},
      {&TForm1::Button3,
       {{&TForm1::Edit15, "30"},
        {&TForm1::Edit16, "40"},
        {&TForm1::Edit17, "1e400"},
        {&TForm1::Edit18, "60"}},
       "Floating point overflow."},
      {&TForm1::Button1,
       {{&TForm1::Edit1, "30"}, {&TForm1::Edit2, "40"}, {&TForm1::Edit3, "0"}, {&TForm1::Edit4, "2e310"}},
       "Floating point overflow."},
      {&TForm1::Button2,
       {{&TForm1::Edit8, "<b>30</b>"},
        {&TForm1::Edit9, "40"},
        {&TForm1::Edit10, "3"},
        {&TForm1::Edit11, "60"}},
       "'<b>30</b>' is not a valid floating point value."},
  };
  const std::initializer_list<QLineEdit*> results{form->Edit5,  form->Edit6,  form->Edit7,  form->Edit12,
                                                  form->Edit13, form->Edit14, form->Edit19, form->Edit20,
                                                  form->Edit21, form->Edit22};
  for (QLineEdit* box : results) box->setText(QStringLiteral("old"));
  for (const auto& c : cases) {
    boxes.requests.clear();
    for (const auto& [edit, text] : c.inputs) (form.get()->*edit)->setText(QString::fromUtf8(text));
    Click(form.get()->*c.button);
    ASSERT_EQ(boxes.requests.size(), 1u) << c.shown;
    const MessageBoxRequest& box = boxes.requests[0];
    EXPECT_EQ(box.text, QString::fromUtf8(c.shown));
    EXPECT_EQ(box.caption, App().Title());
    EXPECT_EQ(box.icon, BoxIcon::Error);
    EXPECT_EQ(box.modality, BoxModality::Application);
    EXPECT_EQ(box.owner, form.get());
    for (QLineEdit* r : results) EXPECT_EQ(r->text(), QStringLiteral("old")) << c.shown;
  }
}

TEST_F(AppForm, AfterAFaultTheNextCalculationIsNormal) {
  Type({{form->Edit8, "0"}, {form->Edit9, "40"}, {form->Edit10, "3"}, {form->Edit11, "60"}});
  Click(form->Button2);
  Type({{form->Edit1, "30"}, {form->Edit2, "40"}, {form->Edit3, "3"}, {form->Edit4, "60"}});
  Click(form->Button1);
  EXPECT_EQ(Shown(), QStringList{QStringLiteral("Invalid floating point operation.")});
  EXPECT_EQ(Texts({form->Edit5, form->Edit6, form->Edit7}),
            (QStringList{QStringLiteral("10.314"), QStringLiteral("31.567"), QStringLiteral("343.803")}));
}

TEST_F(AppForm, MathReportsShowTheirOwnBoxesBeforeTheDisplayFails) {
  Type({{form->Edit8, "30"}, {form->Edit9, "40"}, {form->Edit10, "3"}, {form->Edit11, "1e18"}});
  Click(form->Button2);
  EXPECT_EQ(Shown(), (QStringList{QStringLiteral("acos: DOMAIN error"), QStringLiteral("acos: DOMAIN error"),
                                  QStringLiteral("'NAN' is not a valid floating point value.")}));
  ASSERT_EQ(boxes.requests.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    const MessageBoxRequest& math = boxes.requests[static_cast<std::size_t>(i)];
    EXPECT_EQ(math.caption, ExeName());
    EXPECT_EQ(math.icon, BoxIcon::Error);
    EXPECT_EQ(math.modality, BoxModality::Application);
    EXPECT_EQ(math.owner, nullptr);
    EXPECT_TRUE(math.bring_to_front);
  }
  EXPECT_EQ(boxes.requests[2].caption, App().Title());
  EXPECT_EQ(Texts({form->Edit12, form->Edit13, form->Edit14}),
            (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(AppForm, RealBoxesShowTheirTextsCaptionsIconsAndModality) {
  struct Seen {
    QString text, caption;
    QMessageBox::Icon icon;
    Qt::TextFormat format;
    Qt::WindowModality modality;
    QWidget* parent;
    QMessageBox::StandardButtons buttons;
  };
  std::vector<Seen> seen;
  MessageService* recording = SetMessageService(nullptr);  // the real QMessageBox service
  {
    const testing::ExpectBoxes expect([&seen](QMessageBox& box) {
      seen.push_back({box.text(), box.windowTitle(), box.icon(), box.textFormat(), box.windowModality(),
                      box.parentWidget(), box.standardButtons()});
      box.button(QMessageBox::Ok)->click();
    });
    Type({{form->Edit15, "45"}, {form->Edit16, "0"}, {form->Edit17, "3"}, {form->Edit18, "90.0000015345"}});
    Click(form->Button3);
    // The zero build rate: a box that leaves the window usable.
    Type({{form->Edit1, "30"}, {form->Edit2, "40"}, {form->Edit3, "0"}, {form->Edit4, "60"}});
    Click(form->Button1);
    QTRY_COMPARE(seen.size(), std::size_t{4});
  }
  SetMessageService(recording);

  ASSERT_EQ(seen.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].text, QStringLiteral("acos: DOMAIN error"));
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].caption, ExeName());
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].icon, QMessageBox::Critical);
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].modality, Qt::ApplicationModal);
    EXPECT_EQ(seen[static_cast<std::size_t>(i)].parent, nullptr);
  }
  EXPECT_EQ(seen[2].text, QStringLiteral("'NAN' is not a valid floating point value."));
  EXPECT_EQ(seen[2].caption, App().Title());
  EXPECT_EQ(seen[2].icon, QMessageBox::Critical);
  EXPECT_EQ(seen[2].modality, Qt::ApplicationModal);
  EXPECT_EQ(seen[2].parent, form.get());
  EXPECT_EQ(seen[3].text, QStringLiteral("给的条件错了，请重新输入！"));
  EXPECT_EQ(seen[3].caption, QStringLiteral(" 消息 !"));
  EXPECT_EQ(seen[3].icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen[3].modality, Qt::NonModal);
  EXPECT_EQ(seen[3].parent, nullptr);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.format, Qt::PlainText);
    EXPECT_EQ(s.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }
  EXPECT_EQ(form->Edit19->text(), QStringLiteral("45")) << "Y is written before W fails";
  EXPECT_EQ(form->Edit20->text(), QStringLiteral("0"));
}

TEST(StartUp, FailureIsShownOnceAndEndsWithStatusOne) {
  const struct {
    std::function<void()> start;
    const char* shown;
  } cases[] = {
      {[] { throw Exception("Resource TFORM1 not found"); }, "Resource TFORM1 not found."},
      {[] { throw 42; }, ""},
  };
  for (const auto& c : cases) {
    RecordingMessageService boxes;
    EXPECT_EQ(RunMainForm(App(), c.start), 1);
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].text, QString::fromUtf8(c.shown));
    EXPECT_EQ(boxes.requests[0].caption, App().Title());
  }
}

TEST(StartUp, ClosingTheMainFormEndsWithStatusZero) {
  std::unique_ptr<TForm1> form;
  const int status = RunMainForm(App(), [&form] {
    form = std::make_unique<TForm1>();
    form->show();
    QTimer::singleShot(0, form.get(), [&form] { form->close(); });
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace azturn
