/*
 * Converts a TConnectionParameters record to and from the separated connection string, and a
 * flow-control value to and from its keyword. Kind decides which fields are written and read.
 * BuildConnectionString and ParseConnectionString use the same field positions for each kind, so a
 * string written by one is read back by the other. Fields that a kind does not write come back at
 * their defaults.
 */
#include "common/ConnectionParameters.h"

#include "common/OrvoConstantes.h"
#include "common/quintarfunctions.h"

QString FlowControlKeyword(TOrvoCommSerialPortDirectFlowControl flow)
{
    // Out-of-range values fall past the switch along with FlowControl_None and give the NONE
    // keyword.
    switch (flow) {
    case FlowControl_RTSandCTS:
        return ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;
    case FlowControl_DTRandDSR:
        return ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR;
    case FlowControl_None:
        break;
    }
    return ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_NONE;
}

TOrvoCommSerialPortDirectFlowControl FlowControlFromKeyword(const QString& keyword)
{
    if (keyword == ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS)
        return FlowControl_RTSandCTS;
    if (keyword == ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_DTRANDDSR)
        return FlowControl_DTRandDSR;
    return FlowControl_None;
}

QString BuildConnectionString(const TConnectionParameters& p)
{
    const QString sep(QChar::fromLatin1(ConnectionFieldSeparator));
    QStringList f;
    if (p.Kind == QLatin1String("COM")) {
        f << p.Kind << p.Port << QString::number(p.BaudRate) << FlowControlKeyword(p.FlowControl)
          << QString::number(p.TimeOut) << QString::number(p.Retries);
        // FAST is appended only when set, so with fast mode off the COM string stays six fields.
        // The parser reads an absent seventh field as empty text, which gives false.
        if (p.FastMode)
            f << ConnectionFastModeKeyword;
    } else if (p.Kind == QLatin1String("SMS")) {
        // The SMS form always writes the RTS/CTS keyword, whatever FlowControl holds, and has no
        // time-out field, so retries sit at position 5.
        f << p.Kind << p.Port << QString::number(p.BaudRate)
          << ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS << QString::number(p.Retries);
    } else if (p.Kind == QLatin1String("UDPIP") || p.Kind == QLatin1String("TCPIP")) {
        f << p.Kind << p.ServerAddress << QString::number(p.ServerPort)
          << QString::number(p.Retries);
    } else {
        // USB, an empty Kind and any unknown kind write only the kind and the retries. An empty
        // Kind with zero retries gives ";0", which parses back to the same record.
        f << p.Kind << QString::number(p.Retries);
    }
    return f.join(sep);
}

TConnectionParameters ParseConnectionString(const QString& text)
{
    const QString sep(QChar::fromLatin1(ConnectionFieldSeparator));
    TConnectionParameters p;
    // Fields count from 1. GetField gives empty text for a field past the end, and StrToIntSafe
    // reads that as 0.
    p.Kind = GetField(text, 1, sep);
    if (p.Kind == QLatin1String("COM")) {
        p.Port = GetField(text, 2, sep);
        p.BaudRate = StrToIntSafe(GetField(text, 3, sep));
        p.FlowControl = FlowControlFromKeyword(GetField(text, 4, sep));
        p.TimeOut = StrToIntSafe(GetField(text, 5, sep));
        p.Retries = StrToIntSafe(GetField(text, 6, sep));
        p.FastMode = GetField(text, 7, sep) == ConnectionFastModeKeyword;
    } else if (p.Kind == QLatin1String("SMS")) {
        p.Port = GetField(text, 2, sep);
        p.BaudRate = StrToIntSafe(GetField(text, 3, sep));
        p.FlowControl = FlowControlFromKeyword(GetField(text, 4, sep));
        p.Retries = StrToIntSafe(GetField(text, 5, sep));
    } else if (p.Kind == QLatin1String("UDPIP") || p.Kind == QLatin1String("TCPIP")) {
        p.ServerAddress = GetField(text, 2, sep);
        p.ServerPort = StrToIntSafe(GetField(text, 3, sep));
        p.Retries = StrToIntSafe(GetField(text, 4, sep));
    } else {
        p.Retries = StrToIntSafe(GetField(text, 2, sep));
    }
    return p;
}
