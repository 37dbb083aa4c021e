#include "ui/message_service.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>

#include <utility>

#include "calc/fpfault.h"

namespace azturn {
namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
  return icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
}

// The boxes on QMessageBox: plain text, one OK button.
class QMessageBoxService final : public MessageService {
public:
  // A box may be shown in the middle of a calculation, and Qt's own code (its
  // event loop, X11, fonts) may leave floating-point flags behind: every box is
  // shown with the calculation's state set aside.
  void Show(const MessageBoxRequest& request) override {
    const FloatingPointStateSetAside calculation_state;
    if (request.modality == BoxModality::None) {
      ShowModeless(request);
    } else {
      ShowApplicationModal(request);
    }
  }

private:
  static void Prepare(QMessageBox& box, const MessageBoxRequest& request) {
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(request.icon));
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setStandardButtons(QMessageBox::Ok);
    // Ctrl+C copies the caption and the text, so a message can be passed on as
    // it was shown.
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [&box] {
      QApplication::clipboard()->setText(box.windowTitle() + QLatin1Char('\n') + box.text());
    });
  }

  static void BringToFront(QMessageBox& box) {
    box.raise();
    box.activateWindow();
  }

  // Lives on after Show returns and deletes itself when closed.
  static void ShowModeless(const MessageBoxRequest& request) {
    auto* box = new QMessageBox();
    Prepare(*box, request);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A notice must not keep the program running once the main window is closed.
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->show();
    if (request.bring_to_front) BringToFront(*box);
  }

  static void ShowApplicationModal(const MessageBoxRequest& request) {
    const QPointer<QWidget> had_focus = QApplication::focusWidget();
    {
      QMessageBox box(request.owner.data());
      Prepare(box, request);
      box.setWindowModality(Qt::ApplicationModal);
      if (request.bring_to_front) {
        box.show();
        BringToFront(box);
      }
      box.exec();
    }
    // The window under the box gets its focus control back, as it was before.
    if (had_focus != nullptr) {
      had_focus->activateWindow();
      had_focus->setFocus(Qt::OtherFocusReason);
    }
  }
};

QMessageBoxService& QMessageBoxes() {
  static QMessageBoxService service;
  return service;
}

MessageService* installed = nullptr;

}  // namespace

MessageService& Messages() { return installed != nullptr ? *installed : QMessageBoxes(); }

MessageService* SetMessageService(MessageService* service) { return std::exchange(installed, service); }

}  // namespace azturn
