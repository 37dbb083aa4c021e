#include "ui/application_title.h"

#include <algorithm>

namespace azturn {
namespace {

// Both separators count: "\" keeps the rule usable on paths written the Windows
// way, "/" is the separator here.
qsizetype AfterLastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1;
}

}  // namespace

QString ExecutableFileName(const QString& path) {
  qsizetype start = AfterLastSeparator(path);
  if (start == 0) start = path.lastIndexOf(QLatin1Char(':')) + 1;
  return path.mid(start);
}

QString ApplicationTitleFromPath(const QString& path) {
  QString name = path.mid(AfterLastSeparator(path));
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  // The first character keeps its case, also when it takes two UTF-16 units.
  const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(first) + name.mid(first).toLower();
}

}  // namespace azturn
