#pragma once
// The decoded records of the PloverX and Plover replies, and the configuration the console
// writes back. The windows read them (as copies, under the device's records lock) and fill a
// TPloverConfigurableInformation from their controls to build the write requests.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoDeviceTypes.h"

#include <array>
#include <cstdint>

// Nominal data of one chain. Gain and power come from the information page (and the parameter
// table); the offsets from configuration page 2.
// Both models take a serial-number write (0x57) of exactly this many characters.
inline constexpr int PloverSerialNumberWriteSize = 8;

struct TPloverXDeviceInfo
{
    uint8_t Gain = 65;
    int8_t GainOffset = 0;
    uint8_t Power = 0;
    int8_t PowerOffset = 0;
    uint8_t AttenuationRange = 0;
    uint8_t AGCRange = 0;
    // The nominal gain (dB) and power (dBm) with the offsets the model was given.
    int NominalGain() const { return Gain + GainOffset; }
    int NominalPower() const { return Power + PowerOffset; }
    bool operator==(const TPloverXDeviceInfo&) const = default;
};

struct TPloverStatusGral
{
    bool Status_Normal = false;
    bool Status_Overload = false;
    bool operator==(const TPloverStatusGral&) const = default;
};

struct TPloverPAStatus
{
    bool Status_ON = false;
    bool Status_Normal = false;
    bool Status_Overload = false;
    bool operator==(const TPloverPAStatus&) const = default;
};

struct TPloverChainStatus
{
    TPloverPAStatus StatusPA;
    uint8_t Attenuation = 0;
    uint8_t Attenuation_Minimum = 0;
    uint8_t AGCAttenuation = 0;
    uint8_t OutputPower = 0;
    uint8_t AGC_ADvalue = 0;
    uint8_t PowerOut_ADvalue = 0;
    uint8_t Pwm_dutycycle = 0;
    // Gain + GainOffset - Attenuation - AGCAttenuation, kept signed and unwrapped: a chain
    // attenuated below 0 dB shows as negative, never as a large byte value.
    int16_t EffectiveGain = 0;
    bool operator==(const TPloverChainStatus&) const = default;
};

// One synthesizer's settings as the configuration and status writes carry them.
struct TPloverSynthesizerSetting
{
    bool On = false;
    uint16_t Channel = 0;
    int16_t UserOffset = 0;
    bool operator==(const TPloverSynthesizerSetting&) const = default;
};

// Everything of a PloverX the console can write: the status write (attenuations, synthesizer
// states and channels), configuration pages 0 and 1, and the serial number.
struct TPloverConfigurableInformation
{
    STR08 SerialNumber;
    uint8_t AttenuationUplink = 0;
    uint8_t AttenuationDownlink = 0;
    bool PaULon = false;
    bool PaDLon = false;
    std::array<TPloverSynthesizerSetting, 4> Synthesizer {};
    uint8_t AGCVRCON_UL = 0;
    uint8_t AGCVRCON_DL = 0;
    std::array<uint8_t, 4> ADPowerOutTable {};
    std::array<uint8_t, 21> AttenuationUplinkTable {};
    std::array<uint8_t, 21> AttenuationDownlinkTable {};
    std::array<uint8_t, 22> AGCUplinkTable {};
    std::array<uint8_t, 22> AGCDownlinkTable {};
    uint8_t PWMUplinkDutyCycle = 0;
    uint8_t PWMDownlinkDutyCycle = 0;
    bool operator==(const TPloverConfigurableInformation&) const = default;
};
static_assert(sizeof(TPloverConfigurableInformation) == 132);

// The five poll periods of a PloverX, counted in calls of GetNextTask.
using TPloverXFramesRate = TOrvoFramesRate;
