#include "app/TApplication.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include "calc/fpfault.h"
#include "command/exception_text.h"
#include "ui/Unit1.h"
#include "ui/application_title.h"
#include "ui/message_service.h"

namespace azturn {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // Nothing of the program's own has run yet: its calculations start clean.
  ClearFaults();
  title_ = ApplicationTitleFromPath(applicationFilePath());
  setApplicationName(title_);
  // Ties the window to its desktop entry (and so its icon) on Wayland.
  setDesktopFileName(QStringLiteral(AZTURN_DESKTOP_ID));
  setWindowIcon(QIcon(QStringLiteral(":/azturn/MAINICON.png")));
  previous_presenter_ = SetExceptionPresenter([this](const Exception& e) { PresentException(e); });
}

TApplication::~TApplication() { SetExceptionPresenter(previous_presenter_); }

void TApplication::PresentException(const Exception& e) const {
  MessageBoxRequest box;
  box.text = QString::fromStdString(ExceptionBoxText(e.Message()));
  box.caption = title_;
  box.icon = BoxIcon::Error;
  box.modality = BoxModality::Application;
  // A math-library box closed just before may have left no window active yet:
  // activation comes back asynchronously. During a command the owner is the main form.
  box.owner = activeWindow();
  if (box.owner == nullptr && Form1 != nullptr && Form1->isVisible()) box.owner = Form1;
  Messages().Show(box);
}

}  // namespace azturn
