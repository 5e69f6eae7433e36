#pragma once
// The pages PloverX and Plover lay out alike, declared once for the console and the simulated
// devices of both.

#include "devices/framework/OrvoPageFields.h"
#include "devices/models/plover/PloverRecords.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace PloverFamily {

// Information page 0 after the firmware and hardware versions: gain, power, attenuation range
// and AGC range, each uplink then downlink.
struct TChainInfoPage
{
    template <class V, class Chain>
    static constexpr void Fields(V& v, Chain& uplink, Chain& downlink)
    {
        v(uplink.Gain);
        v(downlink.Gain);
        v(uplink.Power);
        v(downlink.Power);
        v(uplink.AttenuationRange);
        v(downlink.AttenuationRange);
        v(uplink.AGCRange);
        v(downlink.AGCRange);
    }
};
static_assert(OrvoPageSize<TChainInfoPage>(TPloverXDeviceInfo {}, TPloverXDeviceInfo {}) == 8);

using TSerialNumber = std::array<uint8_t, PloverSerialNumberWriteSize>;

// 0x57 index 0: the serial number's characters, exactly as many as the devices take.
struct TSerialNumberPage
{
    template <class V, class S> static constexpr void Fields(V& v, S& serialNumber)
    {
        v(serialNumber);
    }
};
static_assert(OrvoPageSize<TSerialNumberPage>(TSerialNumber {}) == PloverSerialNumberWriteSize);

// A shorter text is padded with blanks, a longer one cut.
inline QByteArray SerialNumberBody(const QString& serialNumber)
{
    const QByteArray text = serialNumber.toLatin1();
    TSerialNumber characters;
    for (std::size_t i = 0; i < characters.size(); ++i)
        characters[i] = i < std::size_t(text.size()) ? uint8_t(text.at(qsizetype(i))) : ' ';
    return OrvoEncodePage<TSerialNumberPage>(characters);
}

} // namespace PloverFamily
