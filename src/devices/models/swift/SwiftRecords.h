#pragma once
// The decoded records of the Swift family's replies (Swift, SwiftX, SwiftY, SwiftZ and Martin),
// the board-type presets of SwiftZ and SwiftY and the A/D reference table. Members are held in
// their wire width; the windows read them as copies under the device's records lock.

#include <array>
#include <cstdint>

struct TSwiftStatusGral
{
    bool Status_Normal = false;
    bool Status_Overload = false;
    bool operator==(const TSwiftStatusGral&) const = default;
};

// A relay byte of SwiftZ and SwiftY: the low six bits say the relay is driven.
inline constexpr bool SwiftRelayActive(uint8_t relayByte)
{
    return (relayByte & 0x3F) != 0;
}

// A relay byte of Swift and SwiftX: bit 0 says the relay is on (bits 1 and 2 that it is forced
// on or off).
inline constexpr bool SwiftXRelayOn(uint8_t relayByte)
{
    return (relayByte & 0x01) != 0;
}

// SwiftZ and SwiftY status: status page 0 (powers in hundredths) and the alarm counters of
// status page 1. The two timers are the board's running times, in tenths of seconds.
struct TSwiftZStatus
{
    TSwiftStatusGral StatusGral;
    uint16_t ADAIS = 0;
    uint16_t ADCOUP = 0;
    uint16_t AlarmsRtdo = 0;
    int16_t PoweroutAislado = 0;
    int16_t PoweroutAcoplado = 0;
    int16_t PowerDiferencia = 0;
    uint16_t CantCiclosMenorUmbral = 0;
    std::array<uint8_t, 8> Rele {};
    uint32_t TxLowerPowerTimeHigh = 0;
    uint32_t TxLowerPowerTimeLow = 0;
    std::array<uint8_t, 16> AlarmsCuenta {};
    std::array<uint8_t, 16> AlarmsUmbral {};

    // Alarm k (1..16) active; any other k is not an alarm.
    bool AlarmActive(int k) const { return k >= 1 && k <= 16 && (AlarmsRtdo >> (k - 1) & 1) != 0; }
    // Counter and threshold of alarm k (1..16), relay byte r (1..8); `otherwise` for any other.
    uint8_t AlarmCuenta(int k, uint8_t otherwise = 0) const
    {
        return k >= 1 && k <= 16 ? AlarmsCuenta[std::size_t(k - 1)] : otherwise;
    }
    uint8_t AlarmUmbral(int k, uint8_t otherwise = 0) const
    {
        return k >= 1 && k <= 16 ? AlarmsUmbral[std::size_t(k - 1)] : otherwise;
    }
    uint8_t ReleAt(int r, uint8_t otherwise = 0) const
    {
        return r >= 1 && r <= 8 ? Rele[std::size_t(r - 1)] : otherwise;
    }
    bool operator==(const TSwiftZStatus&) const = default;
};

// SwiftZ and SwiftY configuration (configuration page 0). Thresholds and levels in tenths; the
// two time thresholds in seconds. SwiftY reports the minimum TX power as one signed byte, and
// has no RS485 address.
struct TSwiftZConfigurableInformation
{
    uint8_t vrcon = 0;
    uint8_t UartMode = 0;
    uint8_t BoardType = 0;
    uint16_t ADInit = 0;
    int16_t PotInit = 0;
    uint16_t ADFinal = 0;
    int16_t PotFinal = 0;
    uint16_t Multiplicador = 0;
    int16_t UmbralRetLoss = 0;
    int16_t UmbralRetLowPowerTxMin = 0;
    uint16_t UmbralCtaCantMediciones = 0;
    int16_t NivelAlarmaTxPowerLow = 0;
    uint8_t AdSampleRatio = 0;
    std::array<uint8_t, 2> AlarmsEnabledMaskByte {};
    std::array<uint8_t, 2> AlarmsInstalledMaskByte {};
    uint8_t RelayLogicaConfig = 0;
    uint8_t RelayInstalled = 0;
    std::array<uint8_t, 16> AlarmRelaySet {};
    uint8_t TimeOutUartSlave_ms = 0;
    uint8_t TimeoutUartSlaveCommErrort200ms_MasterCommRetries = 0;
    uint32_t UmbralTxLowerPowerTimeHigh = 0;
    uint32_t UmbralTxLowerPowerTimeLow = 0;
    bool AlarmsInstalledChanged = false;
    uint8_t RS485Address = 0;

    // The two mask bytes as one word, bit k-1 = alarm k.
    uint16_t AlarmsEnabledMask() const
    {
        return uint16_t(AlarmsEnabledMaskByte[0] | AlarmsEnabledMaskByte[1] << 8);
    }
    uint16_t AlarmsInstalledMask() const
    {
        return uint16_t(AlarmsInstalledMaskByte[0] | AlarmsInstalledMaskByte[1] << 8);
    }
    // Alarm k (1..16) enabled / installed; `otherwise` for any other k.
    bool AlarmEnabledMask(int k, bool otherwise = false) const
    {
        return k >= 1 && k <= 16 ? (AlarmsEnabledMask() >> (k - 1) & 1) != 0 : otherwise;
    }
    bool AlarmInstalledMask(int k, bool otherwise = false) const
    {
        return k >= 1 && k <= 16 ? (AlarmsInstalledMask() >> (k - 1) & 1) != 0 : otherwise;
    }
    // Mask byte 1 (alarms 1-8) or 2 (alarms 9-16); any other index changes nothing.
    void SetAlarmsEnabledMaskByte(int index, uint8_t value)
    {
        if (index == 1 || index == 2)
            AlarmsEnabledMaskByte[std::size_t(index - 1)] = value;
    }
    void SetAlarmsInstalledMaskByte(int index, uint8_t value)
    {
        if (index == 1 || index == 2)
            AlarmsInstalledMaskByte[std::size_t(index - 1)] = value;
    }
    // The relays driven by alarm k (1..16); `otherwise` for any other k.
    uint8_t RelayConfiguration(int k, uint8_t otherwise = 0) const
    {
        return k >= 1 && k <= 16 ? AlarmRelaySet[std::size_t(k - 1)] : otherwise;
    }
    bool operator==(const TSwiftZConfigurableInformation&) const = default;
};

// Swift and SwiftX status page 0: powers in thousandths (Swift) or hundredths (SwiftX); the
// alarm word's bits 0..3 are antenna, overload, communication lost and TX power low.
struct TSwiftStatus
{
    TSwiftStatusGral StatusGral;
    uint16_t ADAIS = 0;
    uint16_t ADCOUP = 0;
    uint16_t Alarms = 0;
    int16_t PoweroutAislado = 0;
    int16_t PoweroutAcoplado = 0;
    int16_t PowerDiferencia = 0;
    uint16_t CantCiclosMenorUmbral = 0;
    std::array<uint8_t, 4> Rele {};
    bool operator==(const TSwiftStatus&) const = default;
};

// Swift and SwiftX configuration page 0. The A/D offsets with the power at the offset (tenths of
// dBm) and the slope make the detector's calibration; thresholds in tenths.
struct TSwiftConfigurableInformation
{
    uint8_t vrcon = 0;
    uint8_t UartMode = 0;
    uint16_t bAislado = 0;
    uint16_t bAcoplado = 0;
    int16_t M = 0;
    uint16_t Multiplicador = 0;
    int16_t Umbral = 0;
    // One signed byte on the wire: a minimum below 0 dBm is common.
    int8_t UmbralPtx = 0;
    uint16_t UmbralCtaCantMediciones = 0;
    int16_t NivelAlarmaTxPowerLow = 0;
    // SwiftX from firmware 1.4: the power reading filter and the alarm enable bits.
    uint8_t ADCantSamples = 0;
    std::array<uint8_t, 2> AlarmsEnabledMaskByte {};

    // SwiftX alarm k (0 antenna, 1 overload, 2 communication error, 3 TX power low) enabled.
    bool AlarmEnabledMask(int k, bool otherwise = false) const
    {
        return k >= 0 && k <= 3 ? (AlarmsEnabledMaskByte[0] >> k & 1) != 0 : otherwise;
    }
    // Sets or clears SwiftX alarm k (0..3); any other k changes nothing.
    void SetAlarmEnabledMask(int k, bool enabled)
    {
        if (k < 0 || k > 3)
            return;
        const uint8_t bit = uint8_t(1 << k);
        AlarmsEnabledMaskByte[0] = enabled ? uint8_t(AlarmsEnabledMaskByte[0] | bit)
                                           : uint8_t(AlarmsEnabledMaskByte[0] & ~bit);
    }
    bool operator==(const TSwiftConfigurableInformation&) const = default;
};

// Martin status page 0: three current-sense inputs against an A/D reference in millivolts.
struct TMartinStatus
{
    uint8_t AlarmsStatus = 0;
    uint8_t AlarmsRtdoByte = 0;
    std::array<uint16_t, 3> ADIsense {};
    uint16_t ADReferenceMV = 0;
    // Alarm i (0..7) active.
    bool AlarmsRtdo(int i) const { return i >= 0 && i <= 7 && (AlarmsRtdoByte >> i & 1) != 0; }
    bool operator==(const TMartinStatus&) const = default;
};

// Martin configuration page 0: the A/D window of each sense input and which inputs are enabled.
struct TMartinConfigurableInformation
{
    std::array<uint16_t, 3> ADUmbralMin {};
    std::array<uint16_t, 3> ADUmbralMax {};
    uint8_t AlarmsEnabledMaskByte = 0;
    uint8_t BoardType = 0;
    // Input i (0..7) enabled.
    bool AlarmEnabledMask(int i) const
    {
        return i >= 0 && i <= 7 && (AlarmsEnabledMaskByte >> i & 1) != 0;
    }
    bool operator==(const TMartinConfigurableInformation&) const = default;
};

// The interfaces a board can talk on, as the communication-mode byte numbers them.
enum class TSwiftInterface : uint8_t {
    RS485Master = 0,
    RS485Slave = 1,
    RS232Slave = 2,
    RS232SlaveHW = 3,
    None = 4,
};

// One row of the board-type table the Hardware tab offers.
struct TBoardTypePreset
{
    uint8_t BoardType = 0;
    const char* Name = "";
    uint16_t CommunicationMode = 0;
    uint16_t AlarmsInstalledMask = 0;
    uint16_t AlarmsEnabledMask = 0;
    uint8_t RelayInstalled = 0;
    uint8_t RelayLogicaConfig = 0;
    std::array<uint8_t, 16> AlarmRelaySet {};
    std::array<const char*, 16> AlarmNames {};
};
