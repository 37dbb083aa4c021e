#pragma once
// Keeps real message boxes from hanging a GUI test. Boxes are meant to go through
// a recording service; a real QMessageBox that appears while no test expects one
// fails the running test and is closed, which also ends a modal box's loop.

#include <functional>

#include <QMessageBox>

namespace azturn::testing {

// Starts looking for boxes whenever the event loop runs (a modal box runs one).
// Call once, after the QApplication exists.
void StartBoxWatchdog();

// Fails the running test for every visible box and closes it; for a test's end,
// where a box shown without a modal loop would otherwise go unnoticed.
void SweepBoxes();

// While it lives, each real box that appears goes to `inspect` instead of failing
// the test; `inspect` must close the box.
class ExpectBoxes {
public:
  explicit ExpectBoxes(std::function<void(QMessageBox& box)> inspect);
  ~ExpectBoxes();
  ExpectBoxes(const ExpectBoxes&) = delete;
  ExpectBoxes& operator=(const ExpectBoxes&) = delete;
};

}  // namespace azturn::testing
