#include "devices/models/plover/PloverRequests.h"
#include "devices/models/plover/PloverRecords.h"

#include "common/quintarfunctions.h"
#include "devices/framework/OrvoByteReader.h"

namespace Plover {

uint8_t SynthesizerByte(bool synthesizer1On, bool synthesizer2On)
{
    return uint8_t((synthesizer1On ? 1 : 2) + (synthesizer2On ? 0x10 : 0x20));
}

QByteArray StatusWriteBody(const TPloverStatusSetting& s)
{
    QByteArray body;
    body.reserve(StatusWriteSize);
    body.append(char(s.AttenuationUplink));
    body.append(char(s.AttenuationDownlink));
    body.append(char(StatusWriteMarker));
    body.append(char(SynthesizerByte(s.Synthesizer1On, s.Synthesizer2On)));
    OrvoAppendU16(body, s.Channel);
    body.append(QByteArray(StatusWriteSize - body.size(), '\0'));
    return body;
}

QByteArray ConfigWriteBody(const TPloverConfiguration& c)
{
    QByteArray body;
    body.reserve(ConfigWriteSize);
    body.append(char(c.AGCVRCON_UL));
    body.append(char(c.AGCVRCON_DL));
    for (uint8_t v : c.AttenuationTable)
        body.append(char(v));
    for (uint8_t v : c.AGCTable)
        body.append(char(v));
    for (std::size_t i = 0; i < 4; ++i)
        body.append(char(c.ADPowerOutTable[i]));
    body.append(char(ConfigWriteEnd));
    return body;
}

QByteArray ConfigExtraWriteBody(const TPloverConfiguration& c)
{
    QByteArray body;
    body.append(char(c.PWMDutyCycle));
    body.append(char(c.PWMDutyCycle));
    body.append(char(uint8_t(c.SynthesizerOffset[0])));
    body.append(char(uint8_t(c.SynthesizerOffset[1])));
    return body;
}

QByteArray SerialNumberBody(const QString& serialNumber)
{
    return serialNumber.toLatin1().leftJustified(PloverSerialNumberWriteSize, ' ', true);
}

QStringList StatusWriteLogLines(const TPloverStatusSetting& s)
{
    return { QStringLiteral("UL Attenuation = ") + QString::number(s.AttenuationUplink),
        QStringLiteral("DL Attenuation = ") + QString::number(s.AttenuationDownlink),
        QStringLiteral("Synthesizer Start Channel = ") + QString::number(s.Channel),
        QStringLiteral("SetDevice0 array = ") + HexDump(StatusWriteBody(s)) };
}

QString ConfigWriteLogLine(const TPloverConfiguration& c)
{
    return QStringLiteral("setconfig array = ") + HexDump(ConfigWriteBody(c));
}

} // namespace Plover
