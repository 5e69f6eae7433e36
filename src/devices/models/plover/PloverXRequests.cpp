/*
 * Holds the PloverX field encodings whose wire form differs from the record, and builds each write
 * body by walking a page layout of PloverXRequests.h with OrvoEncodePage.
 */
#include "devices/models/plover/PloverXRequests.h"

#include "devices/framework/Synthesizer41xxOrvoInfo.h"

namespace PloverX {

uint8_t PaByte(bool uplinkOn, bool downlinkOn)
{
    // Each chain contributes exactly one bit: uplink on and downlink off give 1 + 8 = 9.
    return uint8_t((uplinkOn ? 1 : 2) + (downlinkOn ? 4 : 8));
}

void TSynthesizerState::Decode(const Wire& w, TPloverSynthesizerSetting& s)
{
    const uint8_t state = std::get<0>(w);
    // Any other state byte leaves On as it was; the channel is taken whatever the state.
    if (state == 1 || state == 2)
        s.On = state == 1;
    s.Channel = std::get<1>(w);
}

void TSynthesizerState::Decode(const Wire& w, TSynthesizerReport& s)
{
    // The synthesizer interprets the raw byte itself, and the setting's On is then read back from
    // it, so the two agree.
    s.Synthesizer.ApplyStatusReply(std::get<0>(w), std::get<1>(w));
    s.Setting.On = s.Synthesizer.SynthOn();
    s.Setting.Channel = std::get<1>(w);
}

void TUserOffset::Decode(int16_t offset, TSynthesizerReport& s)
{
    s.Synthesizer.Status().SetNUserOffset(offset);
    s.Setting.UserOffset = offset;
}

void TPaAsWritten::Decode(uint8_t pa, TPloverConfigurableInformation& c)
{
    // Bit 0 is checked before bit 1, so 0x03 turns the uplink on; with neither bit set the switch
    // keeps its value.
    if (pa & 0x01)
        c.PaULon = true;
    else if (pa & 0x02)
        c.PaULon = false;
    if (pa & 0x04)
        c.PaDLon = true;
    else if (pa & 0x08)
        c.PaDLon = false;
}

QByteArray StatusWriteBody(const TPloverConfigurableInformation& c)
{
    return OrvoEncodePage<TStatusWrite>(c);
}

QByteArray ConfigPage0Body(const TPloverConfigurableInformation& c)
{
    // The write layout takes the user offsets from c's own synthesizer settings.
    return OrvoEncodePage<TConfigPage0Write>(c, c.Synthesizer);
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
    return PloverFamily::SerialNumberBody(serialNumber);
}

} // namespace PloverX
