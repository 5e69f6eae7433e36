#pragma once
// The decoded records of the Heron family's replies (HeronK, HeronL, HeronM, HeronN, HeronQ_T),
// and the configuration the console writes back. One set of records serves the five models:
// a model leaves the members its pages do not carry as they started. The windows and the
// command-line tool read them as copies, under the device's records lock.

#include "devices/framework/OrvoDeviceTypes.h"

#include <array>
#include <cstdint>

inline constexpr int HeronMaxSynthesizers = 28;
// The serial number as the devices take it (0x57): eight digits and two letters.
inline constexpr int HeronSerialNumberWriteSize = 10;

enum class THeronMember : uint8_t { K, L, M, N, Q_T };

struct THeronNDeviceInfo
{
    uint8_t Gain = 0;
    uint8_t Power = 0;
    uint8_t AttenuationRange = 0;
    uint8_t AGCRange = 0;
    bool operator==(const THeronNDeviceInfo&) const = default;
};

struct THeronNStatusGral
{
    bool PowerSavingUL_ON = false;
    bool Status_Normal = false;
    bool Status_Overload = false;
    bool operator==(const THeronNStatusGral&) const = default;
};

struct THeronNPAStatus
{
    bool Status_ON = false;
    bool Status_Normal = false;
    bool Status_Overload = false;
    bool operator==(const THeronNPAStatus&) const = default;
};

struct THeronNPAExtStatus
{
    bool Status_ON = false;
    bool Status_Normal = false;
    bool Status_Overload = false;
    bool OverTemp = false;
    bool operator==(const THeronNPAExtStatus&) const = default;
};

// HeronQ_T's amplifier byte: seven flags of its own.
struct THeronQ_TPAStatus
{
    bool Status_ON = false;
    bool Status_Off = false;
    bool AlarmPaInternal = false;
    bool AlarmPaExternal = false;
    bool AlarmOverload = false;
    bool AlarmOverTemp = false;
    bool AlarmVSWR = false;
    bool operator==(const THeronQ_TPAStatus&) const = default;
};

struct THeronNChainStatus
{
    int8_t PowerOutdbm = 0;
    THeronNPAStatus StatusPA;
    THeronNPAExtStatus StatusPAExt;
    THeronQ_TPAStatus StatusPAQ_T;
    uint8_t AGCAttenuation = 0;
    uint8_t OutputPower = 0;
    uint16_t AGC_ADvalue = 0;
    uint8_t FwdPowerPA_ADvalue = 0;
    uint8_t FwdPowerPAext_ADvalue = 0;
    uint8_t Pwm_dutycycle = 0;
    uint8_t EffectiveGain = 0;
    int8_t AttenuatorOffset = 0;
    int8_t AttIsoControlOffset = 0;
    uint8_t AGCDacReference = 0;
    uint8_t PASmachine = 0;
    uint8_t PAFlags = 0;
    // HeronK and HeronL report these on status page 0.
    uint8_t Attenuation = 0;
    uint8_t Attenuation_Minimum = 0;
    bool operator==(const THeronNChainStatus&) const = default;
};

// Isolation control and RF voltage low.
struct THeronNOkStatus
{
    bool OK = false;
    bool Failure = false;
    bool operator==(const THeronNOkStatus&) const = default;
};

struct THeronNBatteryStatus
{
    bool OK = false;
    bool Failure = false;
    bool IsInstalled = false;
    uint16_t VBattery_AD = 0;
    uint16_t VBattery_mv = 0;
    bool operator==(const THeronNBatteryStatus&) const = default;
};

struct THeronNDoorSensorStatus
{
    bool OK = false;
    bool Failure = false;
    bool IsInstalled = false;
    bool operator==(const THeronNDoorSensorStatus&) const = default;
};

struct THeronNTemperatureStatus
{
    bool OK = false;
    bool Failure = false;
    bool IsInstalled = false;
    uint16_t ADValue = 0;
    uint8_t TemperatureInDegrees = 0;
    bool operator==(const THeronNTemperatureStatus&) const = default;
};

// HeronK only.
struct THeronKModemStatus
{
    bool OK = false;
    bool Failure = false;
    bool IsInstalled = false;
    uint8_t SignalLevel = 0;
    bool operator==(const THeronKModemStatus&) const = default;
};

struct THeronNAlarmsEnabled
{
    bool IsoControl = false;
    bool PAUL = false;
    bool PADL = false;
    bool PAEXUL = false;
    bool PAEXDL = false;
    bool RFLowPower = false;
    bool Battery = false;
    bool Door = false;
    bool Temperature = false;
    bool Modem = false;
    bool operator==(const THeronNAlarmsEnabled&) const = default;
};

// One synthesizer's settings as the status and configuration writes carry them.
struct THeronNSynthesizerSetting
{
    bool SynthesizerON = false;
    uint16_t SynthesizerChannel = 0;
    int16_t UserOffset = 0;
    // As the device last reported it (bit 0 on, 1 OK, 2 lock-detect failure, 3 communication
    // failure); setting SynthesizerON through SetOn makes it 1 or 2, as the write carries it.
    uint8_t SynthesizerStatusByte = 2;
    void SetOn(bool on)
    {
        SynthesizerON = on;
        SynthesizerStatusByte = on ? 1 : 2;
    }
    bool operator==(const THeronNSynthesizerSetting&) const = default;
};

// Everything of a Heron the console can write, as the device last reported it (or as the
// window is about to write it).
struct THeronNConfigurableInformation
{
    std::array<THeronNSynthesizerSetting, HeronMaxSynthesizers> Synthesizer {};
    // The dB value of each attenuator, as status page 0 reports it and the status write carries
    // it (HeronK and HeronL: the chains' attenuations, uplink then downlink, in the first two).
    std::array<uint8_t, HeronMaxSynthesizers> Attenuator {};
    std::array<uint8_t, 40> AttenuationTable {};
    std::array<uint16_t, 41> AGCTable {};
    int8_t AttenuationUplinkOffset = 0;
    int8_t AttenuationDownlinkOffset = 0;
    int8_t AttenuationIsoCtrlUplinkOffset = 0;
    int8_t AttenuationIsoCtrlDownlinkOffset = 0;
    uint8_t AGCUplink_DACReference = 0;
    uint8_t AGCDownlink_DACReference = 0;
    uint8_t Door_DACReference = 0;
    // Low byte: the first alarms byte of status page 0, high byte the second. Taken from the
    // device's report so that an Accept or a saved file never switches its alarms off.
    uint16_t AlarmsEnabled = 0;
    int8_t CoeffpaULTemperature = 0;
    int8_t CoeffpaDLTemperature = 0;
    std::array<uint8_t, 60> PowerOutTable {};
    uint8_t OffsetPowerTable_UL = 0;
    uint8_t OffsetPowerTable_DL = 0;
    uint8_t OffsetPowerTable_ULPowerOff = 0;
    uint8_t OffsetPowerTable_ULPowerOn = 0;
    bool PowerSavingEnabled = false;
    uint8_t PowerSavingTimetoReactivate = 0;
    uint8_t OverloadInitValue = 0;
    uint8_t OverloadReconnectValue = 0;
    uint16_t AdBatteryLevelOK = 0;
    uint16_t AdTemperatureOK = 0;
    uint32_t BaudRateLinkRs232 = 0;
    uint32_t BaudRateLinkRs485 = 0;
    bool Rs485IsSlave = false;
    bool TemperatureSensor_Enabled = false;
    bool OffsetDrivenByTemperature_Enabled = false;
    bool IsolationCheck_Enabled = false;
    bool OverloadCheck_Enabled = false;
    bool OverloadCheck_OnlyAGC = false;
    bool PowerAmplifiers_Enabled = false;
    bool PowerSaving_ShowInformation = false;
    uint8_t Rs485SlaveAddress = 0;
    bool PAStatus_ShowInformationControlAvailable = false;
    bool PaStatus_ShowInformation = true;
    bool PaPower_ShowInformationControlAvailable = false;
    bool PaPower_ShowInformation = true;
    // HeronL's configuration page 2 ends with it.
    uint16_t TimerToTurnOffms = 0;
    bool operator==(const THeronNConfigurableInformation&) const = default;
};

// HeronQ_T's PA control byte (0x29 index 15): one request per press of a PA button.
namespace HeronQ_T {
inline constexpr uint8_t PaUplinkOff = 0x01;
inline constexpr uint8_t PaUplinkOn = 0x02;
inline constexpr uint8_t PaDownlinkOff = 0x04;
inline constexpr uint8_t PaDownlinkOn = 0x08;
} // namespace HeronQ_T
