#pragma once
// Shared by the link tests: reply frames, the link's log without timestamps, a link over the
// scripted port.

#include "common/ConnectionParameters.h"
#include "common/quintarfunctions.h"
#include "link/OrvoCommSerialPortDirect_v2.h"
#include "link/OrvoProtocol.h"
#include "support/ScriptedSerialPort.h"

#include <QStringList>

#include <memory>

// The text of a log line, without its timestamp and tag.
inline QString LogText(const QString& line)
{
    const qsizetype at = line.indexOf(QStringLiteral("] : "));
    return at < 0 ? line : line.mid(at + 4);
}

// Every line queued in the link's log so far, oldest first, as bare texts.
inline QStringList DrainLog(TClassOrvoComm_v2& link)
{
    QStringList out;
    for (QString l = link.GetNextLogLine(); !l.isEmpty(); l = link.GetNextLogLine())
        out << LogText(l);
    return out;
}

inline QStringList LinesStartingWith(const QStringList& lines, const QString& prefix)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            out << l;
    return out;
}

// A reply frame as a device sends it (start byte 'i').
inline QByteArray DeviceFrame(const QByteArray& payload)
{
    return BuildOrvoFrame(payload, false);
}

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Every byte value from `from` to 0xFF.
inline QByteArray HighBytes(int from = 0x80)
{
    QByteArray b;
    for (int v = from; v <= 0xFF; ++v)
        b.append(char(v));
    return b;
}

// A link whose port is a ScriptedSerialPort the test keeps a hand on.
struct ScriptedLink
{
    explicit ScriptedLink(
        TOrvoCommSerialPortDirectFlowControl flow, int timeOut10ms = 10, bool fastMode = false)
    {
        ScriptedSerialPort* p = port;
        auto handed = fHanded;
        link = std::make_unique<TClassOrvoCommSerialPortDirect_v2>(
            true, [p, handed]() -> std::unique_ptr<ISerialPort> {
                if (*handed)
                    return std::make_unique<ScriptedSerialPort>();
                *handed = true;
                return std::unique_ptr<ISerialPort>(p);
            });
        link->SetConnectionParameters(QStringLiteral("1;38400;") + FlowControlKeyword(flow)
            + QStringLiteral(";") + QString::number(timeOut10ms) + QStringLiteral(";3")
            + (fastMode ? QStringLiteral(";") + ConnectionFastModeKeyword : QString()));
        link->SetLogName(QStringLiteral("commport"));
        link->SetLogEnabled(true);
    }
    ~ScriptedLink()
    {
        link.reset();
        if (!*fHanded)
            delete port;
    }
    ScriptedLink(const ScriptedLink&) = delete;
    ScriptedLink& operator=(const ScriptedLink&) = delete;

    // Owned by the link from Initialize on.
    ScriptedSerialPort* port = new ScriptedSerialPort;
    std::unique_ptr<TClassOrvoCommSerialPortDirect_v2> link;

private:
    std::shared_ptr<bool> fHanded = std::make_shared<bool>(false);
};
