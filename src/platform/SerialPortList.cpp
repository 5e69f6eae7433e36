#include "platform/SerialPortList.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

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
    static const QRegularExpression comName(QStringLiteral("^COM([0-9]{1,2})$"),
        QRegularExpression::CaseInsensitiveOption);
    QList<int> numbers;
    QStringList locations;
    for (const QString& name : names) {
        const auto m = comName.match(name.trimmed());
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt();
            if (n >= 1 && n <= 64 && !numbers.contains(n))
                numbers << n;
        } else if (!name.trimmed().isEmpty() && !locations.contains(name.trimmed())) {
            locations << name.trimmed();
        }
    }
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
    const auto entries = byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries)
        out.append({ fi.absoluteFilePath(), fi.canonicalFilePath() });
#endif
    return out;
}
