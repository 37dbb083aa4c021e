#pragma once
// Lets GoogleTest print Qt strings in failure messages as text, not as bytes.

#include <ostream>

#include <QString>

// Found by argument-dependent lookup, so it lives in QString's namespace.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
