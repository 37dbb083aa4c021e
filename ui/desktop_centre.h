#pragma once
// Placing the main window at the centre of the desktop when it is first shown.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace azturn {

// The top-left corner of a window of outer size `window` (frame included) centred
// on `desktop`, the bounding rectangle of all monitors:
//   x = desktop.width / 2 + desktop.left - window.width / 2, likewise y,
// each halving an integer division truncating toward zero; then x is raised to
// desktop.left and y to desktop.top where they lie beyond them, so a window
// larger than the desktop starts at the desktop's top-left corner.
QPoint DesktopCentreTopLeft(const QRect& desktop, const QSize& window);

// Moves the top-level `window` to DesktopCentreTopLeft of its screen's virtual
// desktop. Call once, before the window is first shown. Before the first showing
// the window system may not know the frame yet; then the size of the window
// without its frame stands for the outer size.
void MoveToDesktopCentre(QWidget& window);

}  // namespace azturn
