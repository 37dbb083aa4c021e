#pragma once
// Every message box of the program goes through one service, so that tests can
// record boxes instead of blocking on them. The real service shows QMessageBox.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace azturn {

enum class BoxIcon { None, Error };

enum class BoxModality {
  Application,  // every window of the application is disabled until OK
  None,         // the other windows stay usable; Show returns at once
};

struct MessageBoxRequest {
  QString text;  // always shown as plain text
  QString caption;
  BoxIcon icon = BoxIcon::None;
  BoxModality modality = BoxModality::Application;
  QPointer<QWidget> owner;  // null: no owner window
  bool bring_to_front = false;
};

class MessageService {
public:
  virtual ~MessageService() = default;
  // Shows the box; returns once it is dismissed unless it is not modal.
  virtual void Show(const MessageBoxRequest& request) = 0;
};

// The service in use. Until one is installed, the QMessageBox service.
MessageService& Messages();

// Installs a service (not owned) and returns the previous one; nullptr restores
// the QMessageBox service.
MessageService* SetMessageService(MessageService* service);

}  // namespace azturn
