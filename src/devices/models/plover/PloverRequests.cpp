/*
 * Builds the Plover write bodies by walking the page field lists declared in the header, turns the
 * status page 0 synthesizer byte into each synthesizer's reported state, and formats the log lines
 * for the writes. The log lines encode the same bodies the writes send.
 */
#include "devices/models/plover/PloverRequests.h"

#include "common/quintarfunctions.h"
#include "devices/framework/Synthesizer41xxOrvoInfo.h"
#include "devices/models/plover/PloverFamilyPages.h"

namespace Plover {

uint8_t SynthesizerByte(bool synthesizer1On, bool synthesizer2On)
{
    // Synthesizer 1 on and synthesizer 2 off gives 1 + 0x20 = 0x21. Both off gives 2 + 0x20 =
    // 0x22, so each nibble always has exactly one of its two bits set.
    return uint8_t((synthesizer1On ? 1 : 2) + (synthesizer2On ? 0x10 : 0x20));
}

void TSynthesizersAsReported::Decode(const Wire& w, TSynthesizerPair& p)
{
    const auto [b, channel] = w;
    // A clear bit maps to 2, the same off value SynthesizerByte writes. Both synthesizers are
    // given the one shared channel.
    p.First.ApplyStatusReply((b & 0x01) ? 1 : 2, channel);
    p.Second.ApplyStatusReply((b & 0x10) ? 1 : 2, channel);
}

QByteArray StatusWriteBody(const TPloverStatusSetting& s)
{
    return OrvoEncodePage<TStatusWrite>(s);
}

QByteArray ConfigWriteBody(const TPloverConfiguration& c)
{
    return OrvoEncodePage<TConfigWrite>(c);
}

QByteArray ConfigExtraWriteBody(const TPloverConfiguration& c)
{
    // The configuration's single PWM duty cycle fills both the uplink and the downlink slot of the
    // four-byte body.
    return OrvoEncodePage<TConfigExtraWrite>(c.PWMDutyCycle, c.PWMDutyCycle, c.SynthesizerOffset);
}

QByteArray SerialNumberBody(const QString& serialNumber)
{
    return PloverFamily::SerialNumberBody(serialNumber);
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
