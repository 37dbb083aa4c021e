#include "ui/desktop_centre.h"

#include <algorithm>

#include <QScreen>

namespace azturn {

QPoint DesktopCentreTopLeft(const QRect& desktop, const QSize& window) {
  const int x = desktop.width() / 2 + desktop.left() - window.width() / 2;
  const int y = desktop.height() / 2 + desktop.top() - window.height() / 2;
  return {std::max(x, desktop.left()), std::max(y, desktop.top())};
}

void MoveToDesktopCentre(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  window.move(DesktopCentreTopLeft(screen->virtualGeometry(), window.frameGeometry().size()));
}

}  // namespace azturn
