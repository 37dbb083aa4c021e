#pragma once
// Names derived from the full path of the running executable.

#include <QString>

namespace azturn {

// The file name: the part after the last "\" or "/"; with neither, after the last
// ":"; with none of these, the whole path. Extension and letter case unchanged:
// C:\Tools\MYCALC.EXE gives MYCALC.EXE. The caption of math-library boxes.
QString ExecutableFileName(const QString& path);

// The application title: the file name (after the last "\" or "/") cut at its
// first ".", every character after the first in lower case. C:\Tools\MYCALC.EXE
// gives Mycalc, D:\calc.new.exe gives calc, a name beginning with "." gives "".
// The caption of exception boxes.
QString ApplicationTitleFromPath(const QString& path);

}  // namespace azturn
