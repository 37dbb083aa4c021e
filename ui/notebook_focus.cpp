#include "ui/notebook_focus.h"

#include <QTabBar>
#include <QWidget>

namespace azturn {

void KeepFocusOnTabStripAcrossPageChanges(QTabWidget& notebook) {
  // currentChanged comes after the page stack has moved a focus that was on the
  // old page into the new one, so a focus inside the notebook other than on the
  // tab strip can only have come from the old page.
  QObject::connect(&notebook, &QTabWidget::currentChanged, &notebook, [&notebook] {
    QTabBar* strip = notebook.tabBar();
    QWidget* focus = notebook.window()->focusWidget();
    if (focus != nullptr && focus != strip && notebook.isAncestorOf(focus))
      strip->setFocus(Qt::OtherFocusReason);
  });
}

}  // namespace azturn
