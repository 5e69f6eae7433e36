#pragma once
// The data of every PloverX write request, byte for byte. The window fills a
// TPloverConfigurableInformation from its controls and calls these; the command-line tool and
// the tests call the same functions.

#include "devices/framework/OrvoPageFields.h"
#include "devices/models/plover/PloverRecords.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace PloverX {

inline constexpr int StatusWriteSize = 15;
inline constexpr int ConfigPage0Size = 17;
inline constexpr int ConfigPage1Size = 86;
inline constexpr int ConfigPage2Size = 4;
inline constexpr int SerialNumberSize = PloverSerialNumberWriteSize;
// The status write carries this byte after the two attenuations.
inline constexpr uint8_t StatusWriteMarker = 5;

// The amplifier switches as the configuration write carries them: 1 (uplink on) or 2 (off),
// plus 4 (downlink on) or 8 (off). Both on gives 5, both off 10.
uint8_t PaByte(bool uplinkOn, bool downlinkOn);

// 0x29 index 0: uplink and downlink attenuation, the byte 5, then per synthesizer 1 to 4:
// 1 (on) or 2 (off), channel low, channel high.
QByteArray StatusWriteBody(const TPloverConfigurableInformation& c);

// 0x38 index 0: AGC references, the four synthesizer user offsets (low byte first), the four AD
// power-out points, the two PWM duty cycles and the PA byte.
QByteArray ConfigPage0Body(const TPloverConfigurableInformation& c);

// Configuration page 1, as 0x39 reports it and 0x38 writes it: uplink and downlink attenuation
// tables, uplink and downlink AGC tables.
struct TConfigPage1
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AttenuationUplinkTable);
        v(c.AttenuationDownlinkTable);
        v(c.AGCUplinkTable);
        v(c.AGCDownlinkTable);
    }
};
static_assert(OrvoPageSize<TConfigPage1>(TPloverConfigurableInformation {}) == ConfigPage1Size);

// Configuration page 2, reported and written alike: uplink and downlink power offsets, uplink and
// downlink gain offsets (signed).
struct TConfigPage2
{
    template <class V, class Chain> static constexpr void Fields(V& v, Chain& uplink, Chain& downlink)
    {
        v(uplink.PowerOffset);
        v(downlink.PowerOffset);
        v(uplink.GainOffset);
        v(downlink.GainOffset);
    }
};
static_assert(OrvoPageSize<TConfigPage2>(TPloverXDeviceInfo {}, TPloverXDeviceInfo {})
    == ConfigPage2Size);

// 0x38 index 1 and 2.
QByteArray ConfigPage1Body(const TPloverConfigurableInformation& c);
QByteArray ConfigPage2Body(const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink);

// 0x57 index 0: exactly eight characters; a shorter text is padded with blanks, a longer one cut.
QByteArray SerialNumberBody(const QString& serialNumber);

} // namespace PloverX
