/*
 * Lists, formats, probes and names serial ports. Windows works with COMn names from Qt's port
 * list; other systems work with device paths checked directly. FormatComPortList turns names into
 * the settings' text, and SerialPortNameFromField turns one settings field back into a name.
 */
#include "platform/SerialPortList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

QStringList PresentSerialPortNames()
{
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
#ifdef Q_OS_WIN
        names << info.portName();
#else
        names << info.systemLocation();
#endif
    }
    return names;
}

QString FormatComPortList(const QStringList& names, const QString& separator)
{
    // Case-insensitive, with one or two digits: {"COM10", "com3", "/dev/ttyUSB0", "COM3"} joined
    // with "," gives "3,10,/dev/ttyUSB0". "COM100" does not match and is listed as a location.
    static const QRegularExpression comName(QStringLiteral("^COM([0-9]{1,2})$"),
        QRegularExpression::CaseInsensitiveOption);
    QList<int> numbers;
    QStringList locations;
    for (const QString& name : names) {
        const auto m = comName.match(name.trimmed());
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt();
            // A matching name out of range, such as COM0 or COM65, is dropped, not listed as a
            // location; repeated numbers appear once.
            if (n >= 1 && n <= 64 && !numbers.contains(n))
                numbers << n;
        } else if (!name.trimmed().isEmpty() && !locations.contains(name.trimmed())) {
            locations << name.trimmed();
        }
    }
    // A numeric sort, so 10 follows 3 rather than 1.
    std::sort(numbers.begin(), numbers.end());
    locations.sort();
    QStringList out;
    for (int n : numbers)
        out << QString::number(n);
    out << locations;
    return out.join(separator);
}

QList<QPair<QString, QString>> StableSerialPortAliases()
{
    QList<QPair<QString, QString>> out;
#ifndef Q_OS_WIN
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // QDir::System is needed because the aliases are links to character devices. canonicalFilePath
    // resolves each one, for instance to /dev/ttyUSB0. A missing folder yields an empty list.
    const auto entries = byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries)
        out.append({ fi.absoluteFilePath(), fi.canonicalFilePath() });
#endif
    return out;
}

bool SerialPortExists(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return false;
#ifdef Q_OS_WIN
    // Compared without case, so "com3" finds a present "COM3".
    const QStringList present = PresentSerialPortNames();
    return std::any_of(present.cbegin(), present.cend(),
        [&n](const QString& p) { return p.compare(n, Qt::CaseInsensitive) == 0; });
#else
    // A bare name is taken under /dev, so "ttyUSB0" is looked up as "/dev/ttyUSB0". stat follows
    // links, so by-id aliases pass too, while files and folders fail the character-device test.
    const QString location = n.startsWith(QLatin1Char('/')) ? n : QStringLiteral("/dev/") + n;
    struct stat st = {};
    return ::stat(QFile::encodeName(location).constData(), &st) == 0 && S_ISCHR(st.st_mode);
#endif
}

QString SerialPortNameFromField(const QString& field)
{
    const QString f = field.trimmed();
    bool isNumber = false;
    const int n = f.toInt(&isNumber);
    // Text, zero and negative numbers come back trimmed but unchanged; "3" becomes COM3 on Windows
    // and /dev/ttyS2 elsewhere.
    if (!isNumber || n < 1)
        return f;
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + QString::number(n);
#else
    return QStringLiteral("/dev/ttyS") + QString::number(n - 1);
#endif
}
