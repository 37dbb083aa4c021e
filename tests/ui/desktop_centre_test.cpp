// Where the main window first appears: centred on the bounding rectangle of all
// monitors, never left of or above its top-left corner.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QScreen>
#include <QWidget>

#include "ui/desktop_centre.h"

namespace azturn {
namespace {

struct Placement {
  const char* what;
  QRect desktop;
  QSize window;  // outer size, frame included
  QPoint top_left;
};

// Hand calculations: x = width/2 + left - window width/2, then raised to left.
const std::vector<Placement> kPlacements = {
    {"one monitor", {0, 0, 1920, 1080}, {625, 506}, {960 - 312, 540 - 253}},
    {"two equal monitors side by side: centre on their boundary",
     {0, 0, 3840, 1080},
     {625, 506},
     {1920 - 312, 287}},
    {"the same pair with the primary on the right", {-1920, 0, 3840, 1080}, {625, 506}, {-312, 287}},
    {"odd sizes halve by truncation", {0, 0, 1365, 767}, {625, 507}, {682 - 312, 383 - 253}},
    {"a window wider and taller than the desktop", {0, 0, 600, 400}, {625, 506}, {0, 0}},
    {"a desktop with a negative top-left and a larger window",
     {-100, -50, 600, 400},
     {625, 506},
     {-100, -50}},
    {"monitors stacked above the primary", {0, -1080, 1920, 2160}, {625, 506}, {648, -253}},
    {"a window exactly as large as the desktop", {10, 20, 625, 506}, {625, 506}, {10, 20}},
};

TEST(DesktopCentre, CentresOnTheDesktopAndClampsToItsTopLeft) {
  for (const Placement& row : kPlacements) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(DesktopCentreTopLeft(row.desktop, row.window), row.top_left);
  }
}

TEST(DesktopCentre, MovesAWindowToTheCentreOfItsScreensDesktop) {
  QWidget window;
  window.resize(617, 475);
  MoveToDesktopCentre(window);
  const QRect desktop = window.screen()->virtualGeometry();
  ASSERT_GE(desktop.width(), 617);
  ASSERT_GE(desktop.height(), 475);
  const QPoint offset = window.frameGeometry().center() - desktop.center();
  EXPECT_LE(offset.manhattanLength(), 2) << "window centre off the desktop centre";
}

}  // namespace
}  // namespace azturn
