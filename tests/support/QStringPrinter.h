/*
 * Google Test uses these PrintTo overloads to show QString and QByteArray values in failure
 * messages, quoted.
 */
#pragma once
// Readable failure messages for Qt text and bytes.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '"';
    // Only carriage return and line feed are escaped. Every other byte is written as it is.
    for (const char c : b) {
        if (c == '\r')
            *os << "\\r";
        else if (c == '\n')
            *os << "\\n";
        else
            *os << c;
    }
    *os << '"';
}
