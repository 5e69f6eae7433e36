#pragma once
// The data of every Plover write request, byte for byte, and the log lines that go with them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// What the Plover status write sets: the attenuations, each synthesizer on or off, and the one
// channel both synthesizers share.
struct TPloverStatusSetting
{
    uint8_t AttenuationUplink = 0;
    uint8_t AttenuationDownlink = 0;
    bool Synthesizer1On = false;
    bool Synthesizer2On = false;
    uint16_t Channel = 0;
    bool operator==(const TPloverStatusSetting&) const = default;
};

// A Plover's configuration: configuration page 0 (which opens with the synthesizer offsets as
// 16-bit values) and what the write of status page 2 carries (the offsets' low bytes).
struct TPloverConfiguration
{
    uint8_t AGCVRCON_UL = 0;
    uint8_t AGCVRCON_DL = 0;
    std::array<uint8_t, 21> AttenuationTable {};
    std::array<uint8_t, 22> AGCTable {};
    std::array<uint8_t, 5> ADPowerOutTable {};
    uint8_t PWMDutyCycle = 0;
    std::array<int16_t, 2> SynthesizerOffset {};
    bool operator==(const TPloverConfiguration&) const = default;
};

namespace Plover {

inline constexpr int StatusWriteSize = 46;
inline constexpr int ConfigWriteSize = 50;
inline constexpr int ConfigExtraWriteSize = 4;
inline constexpr uint8_t StatusWriteMarker = 2;
inline constexpr uint8_t ConfigWriteEnd = 0xFF;

// 1 when synthesizer 1 is on, else 2; plus 0x10 when synthesizer 2 is on, else 0x20.
uint8_t SynthesizerByte(bool synthesizer1On, bool synthesizer2On);

// 0x29 index 0: uplink and downlink attenuation, the byte 2, the synthesizer byte, the channel
// (low, high), then zeros up to 46 bytes.
QByteArray StatusWriteBody(const TPloverStatusSetting& s);
// 0x38 index 0: AGC references, the attenuation table, the AGC table, AD points 1 to 4, 0xFF.
QByteArray ConfigWriteBody(const TPloverConfiguration& c);
// 0x29 index 2, sent with every configuration write: the PWM duty cycle twice and the low bytes
// of the user offsets of synthesizers 1 and 2.
QByteArray ConfigExtraWriteBody(const TPloverConfiguration& c);
// 0x57 index 0: eight characters, padded with blanks or cut.
QByteArray SerialNumberBody(const QString& serialNumber);

// "UL Attenuation = ", "DL Attenuation = ", "Synthesizer Start Channel = ", "SetDevice0 array = "
// and the status write's bytes.
QStringList StatusWriteLogLines(const TPloverStatusSetting& s);
// "setconfig array = " and the configuration write's bytes.
QString ConfigWriteLogLine(const TPloverConfiguration& c);

} // namespace Plover
