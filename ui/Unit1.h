#pragma once
// The unit Unit1: the main form TForm1. Its whole layout is the stored form
// description Unit1.ui; the class adds the three calculate commands and the
// behaviour that the form's controls have beyond Qt's own.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "ui_Unit1.h"

namespace azturn {

// The 56 controls are the public pointer members inherited from the generated
// layout class, named as in the layout: TabbedNotebook1, GroupBox1 ... GroupBox6,
// Label1 ... Label23 and Label29, Edit1 ... Edit22, Button1 ... Button3. The
// form owns them. It starts hidden, on its second page "稳斜扭方位" (index 1),
// every box reading "0"; when first activated the tab strip takes the focus.
// Place it with MoveToDesktopCentre (ui/desktop_centre.h) before showing it.
class TForm1 : public QWidget, public Ui::TForm1 {
  Q_OBJECT

public:
  // Call InstallFontSubstitutions (ui/font_substitutes.h) before the first form.
  explicit TForm1(QWidget* parent = nullptr);

  // The calculate commands of the pages, run by a click on Button1, Button2 or
  // Button3 (mouse, Space or Enter). Each reads its page's boxes A1, Q1, K, Q2,
  // and writes its result boxes one by one; a zero build rate shows the
  // zero-build-rate box and writes nothing. EConvertError and the floating-point
  // faults leave as exceptions; the buttons run the commands under RunGuarded.
  // Sender is the button and is not used.
  void Button1Click(QObject* Sender);
  void Button2Click(QObject* Sender);
  void Button3Click(QObject* Sender);

protected:
  // A locale change re-reads the decimal separator of numbers typed and shown.
  void changeEvent(QEvent* event) override;
};

// The one main form of the program; set by whoever creates it.
extern TForm1* Form1;

}  // namespace azturn
