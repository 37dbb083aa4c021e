#include "ui/Unit1.h"

#include <array>

#include <QByteArray>
#include <QFont>
#include <QLocale>
#include <QPushButton>

#include "numtext/decimal_separator.h"
#include "ui/exception_guard.h"
#include "ui/notebook_focus.h"
#include "ui/page_command.h"

namespace azturn {

TForm1* Form1 = nullptr;

namespace {

// A thin single frame: title bar, system menu, minimise and close, never
// maximised; the layout fixes the size. Given at construction: set after
// setupUi, the flags would re-create the form's place among the windows and
// re-polish every child: 7% of the instructions to the first paint.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint;

// The face and size the form's style sheet gives it (font: 11px "Tahoma").
// Given before setupUi makes the children, which lay their first texts out in
// their parent's font: else they would load the default face for nothing. The
// style sheet then changes nothing.
QFont FormFont(QFont font) {
  font.setFamily(QStringLiteral("Tahoma"));
  font.setPixelSize(11);
  return font;
}

void UseLocaleDecimalSeparator() {
  const QByteArray separator = QLocale().decimalPoint().toUtf8();
  SetDecimalSeparatorFromSetting({separator.constData(), static_cast<std::size_t>(separator.size())});
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, kFrame) {
  setFont(FormFont(font()));
  setupUi(this);
  KeepFocusOnTabStripAcrossPageChanges(*TabbedNotebook1);

  connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(Button1); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(Button2); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button3Click(Button3); }); });

  UseLocaleDecimalSeparator();
}

void TForm1::Button1Click(QObject* /*Sender*/) {
  RunPageCommand(TTurnMode::NinetyDegreeTurn, {Edit1, Edit2, Edit3, Edit4}, std::array{Edit5, Edit6, Edit7});
}

void TForm1::Button2Click(QObject* /*Sender*/) {
  RunPageCommand(TTurnMode::HoldInclinationTurn, {Edit8, Edit9, Edit10, Edit11},
                 std::array{Edit12, Edit13, Edit14});
}

void TForm1::Button3Click(QObject* /*Sender*/) {
  RunPageCommand(TTurnMode::FullPowerTurn, {Edit15, Edit16, Edit17, Edit18},
                 std::array{Edit19, Edit20, Edit21, Edit22});
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) UseLocaleDecimalSeparator();
  QWidget::changeEvent(event);
}

}  // namespace azturn
