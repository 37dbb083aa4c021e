#pragma once
// The application object: derives the application title and loads the icon when
// it is created, and presents exceptions that escape a command.

#include <QApplication>
#include <QString>

#include "base/exceptions.h"
#include "ui/exception_guard.h"

namespace azturn {

class TApplication : public QApplication {
  Q_OBJECT

public:
  // Sets the floating-point state clean, derives Title() from the running
  // executable's path, sets the application icon, and routes exceptions
  // from the click guard to PresentException.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The caption of exception boxes, derived once from the executable's name.
  const QString& Title() const { return title_; }

  // The exception box: the message with its final period, the title as caption,
  // the error icon and OK, owned by the active window and modal to the whole
  // application; the focus returns where it was. Changes nothing else.
  void PresentException(const Exception& e) const;

private:
  QString title_;
  ExceptionPresenter previous_presenter_;
};

}  // namespace azturn
