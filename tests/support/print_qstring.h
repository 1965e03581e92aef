#pragma once

// Readable failure messages: GoogleTest prints a QString as its text.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
