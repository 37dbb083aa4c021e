#pragma once
// Page changes and the keyboard focus.

#include <QTabWidget>

namespace azturn {

// From now on, a page change made while the focus is on a control of the
// notebook's current page leaves the focus on the tab strip, whatever made the
// change (a click on a tab, Ctrl+Tab, a program). Qt would move it into the
// new page instead.
void KeepFocusOnTabStripAcrossPageChanges(QTabWidget& notebook);

}  // namespace azturn
