#include "devices/models/plover/PloverXRequests.h"

#include "devices/framework/OrvoByteReader.h"

namespace {

template <std::size_t N> void appendAll(QByteArray& body, const std::array<uint8_t, N>& values)
{
    for (uint8_t v : values)
        body.append(char(v));
}

QByteArray configPage0(const TPloverConfigurableInformation& c, uint8_t paByte)
{
    QByteArray body;
    body.reserve(PloverX::ConfigPage0Size);
    body.append(char(c.AGCVRCON_UL));
    body.append(char(c.AGCVRCON_DL));
    for (const TPloverSynthesizerSetting& s : c.Synthesizer)
        OrvoAppendU16(body, uint16_t(s.UserOffset));
    appendAll(body, c.ADPowerOutTable);
    body.append(char(c.PWMUplinkDutyCycle));
    body.append(char(c.PWMDownlinkDutyCycle));
    body.append(char(paByte));
    return body;
}

} // namespace

namespace PloverX {

uint8_t PaByte(bool uplinkOn, bool downlinkOn)
{
    return uint8_t((uplinkOn ? 1 : 2) + (downlinkOn ? 4 : 8));
}

QByteArray StatusWriteBody(const TPloverConfigurableInformation& c)
{
    QByteArray body;
    body.reserve(StatusWriteSize);
    body.append(char(c.AttenuationUplink));
    body.append(char(c.AttenuationDownlink));
    body.append(char(StatusWriteMarker));
    for (const TPloverSynthesizerSetting& s : c.Synthesizer) {
        body.append(char(s.On ? 1 : 2));
        OrvoAppendU16(body, s.Channel);
    }
    return body;
}

QByteArray ConfigPage0Body(const TPloverConfigurableInformation& c)
{
    return configPage0(c, PaByte(c.PaULon, c.PaDLon));
}

QByteArray ConfigPage1Body(const TPloverConfigurableInformation& c)
{
    return OrvoEncodePage<TConfigPage1>(c);
}

QByteArray ConfigPage2Body(const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink)
{
    return OrvoEncodePage<TConfigPage2>(uplink, downlink);
}

QByteArray SerialNumberBody(const QString& serialNumber)
{
    return serialNumber.toLatin1().leftJustified(SerialNumberSize, ' ', true);
}

} // namespace PloverX
