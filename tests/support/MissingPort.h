#pragma once
// A serial port that does not exist, named after this test process: opening a port takes a lock
// file by its name, so test programs running side by side must not share one missing name.

#include <QCoreApplication>
#include <QString>

inline QString MissingPortPath()
{
    return QStringLiteral("/dev/orvo-no-such-port-%1").arg(QCoreApplication::applicationPid());
}

inline QString MissingPortText()
{
    return QStringLiteral("The serial port %1 does not exist.").arg(MissingPortPath());
}
