// azturn-planner: the survey, the bit and the turn to a target on the desktop.
// Usage: azturn-planner [FILE]   (a job file or a survey file)

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStringList>

#include "planner/planner_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName("azturn");
  QApplication::setApplicationName("azturn-planner");
  QApplication::setDesktopFileName(AZTURN_PLANNER_DESKTOP_ID);
  azturn::planner::InstallLanguage(QSettings().value("language").toString());
  QApplication::setWindowIcon(QIcon(":/azturn-planner/icons/azturn-planner-64.png"));
  azturn::planner::PlannerWindow window;
  window.show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) window.OpenFile(args.at(1));
  return QApplication::exec();
}
