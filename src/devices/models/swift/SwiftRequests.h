#pragma once
// The Swift family's write bodies (command 56 per member, 41 on Swift and SwiftX, 87 on all),
// the board-type assignment of SwiftZ and SwiftY, the detector calibration arithmetic and the
// fixed tables the windows show. Every body is declared as a page (SwiftPages.h style) and built
// here, so the window, the command-line tool and the simulated devices use one layout.

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/framework/OrvoPageFields.h"
#include "devices/models/swift/SwiftPages.h"
#include "devices/models/swift/SwiftRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// One write request: command, index and body.
struct TSwiftWrite
{
    uint8_t Cmd = 0;
    uint8_t Index = 0;
    QByteArray Body;
    bool operator==(const TSwiftWrite&) const = default;
};

namespace Swift {

// The serial number write: the ten characters of eight digits and the region, as given (the
// device object refuses anything else); a longer text is cut to ten.
inline constexpr int SerialNumberWriteSize = 10;
QByteArray SerialNumberBody(const QString& serialNumber);

// The A/D reference, in volts, for each selector value 0..31; a raw value converts to volts as
// value x reference / 1023.
extern const std::array<double, 32> VrefVoltsTable;
// The reference for a selector, or 0 outside the table.
double VrefVolts(int vrcon);

// The return-loss and minimum-power limits the boards take (tenths).
inline constexpr int ReturnLossThresholdMin = 0;
inline constexpr int ReturnLossThresholdMax = 300;
inline constexpr int PowerLimitMin = -300;
inline constexpr int PowerLimitMax = 400;
// What a one-byte minimum TX power (Swift, SwiftX, SwiftY) can carry, in tenths of dBm, as the
// console reads and writes the byte (signed).
inline constexpr int BytePowerMin = -128;
inline constexpr int BytePowerMax = 127;
// What the console lets a user write there: the boards are not known to read the byte signed,
// and a board reading it unsigned would take -5.0 dBm (0xCE) as 20.6 dBm. The two readings agree
// from 0.0 to 12.7 dBm only.
inline constexpr int BytePowerAgreedMin = 0;
inline constexpr int BytePowerAgreedMax = 127;
// Whether a one-byte minimum (tenths of dBm) is one both readings of the byte agree on.
inline constexpr bool BytePowerAgreed(int tenths)
{
    return tenths >= BytePowerAgreedMin && tenths <= BytePowerAgreedMax;
}
// The one-byte minimum as the board reported it: "5.0 dBm" inside the range both readings agree
// on; outside it the byte and both readings, "byte 0xCE: -5.0 dBm read signed, 20.6 dBm read
// unsigned".
QString BytePowerText(int tenths);
// The time-high the SwiftZ window always sends, tenths of seconds.
inline constexpr uint32_t SentTimeHigh = 30;
// The largest time a 24-bit field carries (tenths of seconds).
inline constexpr uint32_t MaxTime = 0xFFFFFF;

// The alarm boards' alarm-4 counter (communication) carries its count in its low seven bits.
inline constexpr int CommunicationCount(uint8_t counter)
{
    return counter & 0x7F;
}
// The board type that is a master: its second timeout byte is its retries, not a slave's
// timeout.
inline constexpr int MasterBoardType = 1;
// Board types 2 to 6 are slaves: they count the time since their master last spoke, and the
// windows show them no power-low level.
inline constexpr bool SlaveBoardType(int boardType)
{
    return boardType >= 2 && boardType <= 6;
}

// A calibration the console refuses, and why (the message shown to the user).
struct TCalibrationResult
{
    std::optional<uint16_t> Multiplier;
    QString Problem;
};

// SwiftZ and SwiftY: the detector slope from two points (A/D counts, tenths of dBm), in
// thousandths of dB per count: round((PotFinal - PotInit) / (ADFinal - ADInit) / 10 x 1000).
// Refused when the A/D readings are equal (no slope), when the second reading is below the
// first or the second power below the first (the detector rises with power), or when the slope
// does not fit the 16-bit field.
TCalibrationResult SwiftZMultiplier(uint16_t adInit, int potInit, uint16_t adFinal, int potFinal);

// Swift and SwiftX: the forward detector's slope from the TX power now applied (dBm), the
// minimum power at the offset (dBm), the forward A/D reading now and the forward offset:
// round((TX power - minimum) / (ADCOUP - bAcoplado) x 1000). The same refusals.
TCalibrationResult SwiftMultiplier(
    double txPowerDbm, double minimumPowerDbm, uint16_t adcoup, uint16_t bAcoplado);

// The power (dBm) a two-point calibration gives for an A/D reading: the console's own check.
double SwiftZCheckPower(uint16_t ad, uint16_t adInit, uint16_t multiplier, int potInit);
// The activity-log line of one such check, so a technician can redo the sum by hand: the
// reading, the reading the slope starts from (ADInit, or Swift's offset), the multiplier in
// thousandths and the power there in tenths of dBm, then what they give.
QString PcCheckLogLine(uint16_t ad, uint16_t base, uint16_t multiplier, int potTenths);

// ---- What the console computes from a board's records ----------------------------------------
// The window shows these, and the command line prints them, from these functions alone.

// A/D reading as volts: reading x reference / 1023, the reference from the board's selector.
double AdVolts(uint16_t ad, int vrcon);

// The PC check of both detectors: the power (dBm) each A/D reading gives with the board's
// calibration, and the return loss (dB) they make.
struct TCheckPowers
{
    double Forward = 0;
    double Reverse = 0;
    double ReturnLoss() const { return Forward - Reverse; }
};
// SwiftZ and SwiftY: both readings from the first calibration point.
TCheckPowers AlarmBoardCheckPowers(const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c);
// Swift and SwiftX: each reading from its own offset, at the minimum power.
TCheckPowers SwiftCheckPowers(const TSwiftStatus& s, const TSwiftConfigurableInformation& c);

// The output relays of SwiftZ and SwiftY, 1..4, whose contacts the Status tab shows.
inline constexpr int AlarmOutputRelays = 4;
// Whether output relay `relay` (1..4) is open, from its relay byte (driven or not) and the
// board's relay logic. Relay 1 (VSWR indoor) opens when driven if logic bit 0 is set and closes
// when driven if it is clear; relay 2 (donor antenna) closes when driven if bit 1 is set and
// opens when driven if it is clear; relay 3 opens and relay 4 closes when driven. Any other
// number is not an output relay, and is never open.
bool AlarmRelayOpen(int relay, uint8_t relayByte, uint8_t relayLogic);
// Output relays 1..4 in order.
std::array<bool, AlarmOutputRelays> AlarmRelaysOpen(
    const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c);

// Whether the forward power is below the minimum TX power the VSWR alarm needs (both as the
// board reports them, hundredths and tenths of dBm): the return loss is not watched then.
bool VswrTxPowerTooLow(const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c);

// The TX-power-low state of SwiftZ and SwiftY from their running timers (tenths of seconds):
// the power is low unless the high timer runs ahead of the low one; the timer that counts is
// the one of the state. It is past the limit only once it exceeds the time-low limit the board
// has reported (the times of its long configuration page); no limit is never passed.
struct TTxPowerTimer
{
    bool Low = false;
    uint32_t Tenths = 0;
    bool PastLimit = false;
};
TTxPowerTimer TxPowerTimer(const TSwiftZStatus& s, const std::optional<SwiftPages::TTimes>& limits);

} // namespace Swift

// ---- SwiftZ and SwiftY 56/n bodies --------------------------------------------------------------

// 56/4 of SwiftZ, and of SwiftY where the minimum TX power is one byte.
struct TSwiftReturnLossSetting
{
    int16_t Threshold = 0; // tenths of dB
    int16_t MinimumTxPower = 0; // tenths of dBm
    uint16_t Sensitivity = 0; // measurements
    bool operator==(const TSwiftReturnLossSetting&) const = default;
};

// 56/6 of SwiftZ (level and both times) and of SwiftY (level alone).
struct TSwiftPowerLowSetting
{
    int16_t Level = 0; // tenths of dBm
    uint32_t TimeHigh = Swift::SentTimeHigh; // tenths of seconds
    uint32_t TimeLow = 0; // tenths of seconds
    bool operator==(const TSwiftPowerLowSetting&) const = default;
};

namespace SwiftZ {

inline constexpr uint8_t SetInterface = 0;
inline constexpr uint8_t SetVref = 1;
inline constexpr uint8_t SetCalibrationPoints = 2;
inline constexpr uint8_t SetMultiplier = 3;
inline constexpr uint8_t SetReturnLoss = 4;
inline constexpr uint8_t SetFilter = 5;
inline constexpr uint8_t SetPowerLow = 6;
inline constexpr uint8_t SetEnabledMask = 7;
inline constexpr uint8_t SetRelayLogic = 8;
inline constexpr uint8_t SetBoardType = 9;
inline constexpr uint8_t SetInstalledMask = 10;
inline constexpr uint8_t SetRelaySet = 11;
inline constexpr uint8_t SetUartTimeouts = 12;

// Bodies from the configuration record (the window fills a copy from its controls).
struct TInterfaceBody // 56/0: interface (the board's communication mode) and RS485 address
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.UartMode);
        v(c.RS485Address);
    }
};
struct TVrefBody // 56/1
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.vrcon); }
};
struct TCalibrationPointsBody // 56/2
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.ADInit);
        v(c.PotInit);
        v(c.ADFinal);
        v(c.PotFinal);
    }
};
struct TMultiplierBody // 56/3
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.Multiplicador); }
};
struct TReturnLossBody // 56/4
{
    template <class V, class R> static constexpr void Fields(V& v, R& r)
    {
        v(r.Threshold);
        v(r.MinimumTxPower);
        v(r.Sensitivity);
    }
};
struct TFilterBody // 56/5
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.AdSampleRatio); }
};
struct TPowerLowBody // 56/6
{
    template <class V, class P> static constexpr void Fields(V& v, P& p)
    {
        v(p.Level);
        SwiftPages::U24(v, p.TimeHigh);
        SwiftPages::U24(v, p.TimeLow);
    }
};
struct TEnabledMaskBody // 56/7
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AlarmsEnabledMaskByte);
    }
};
struct TRelayLogicBody // 56/8
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.RelayLogicaConfig);
        v(c.RelayInstalled);
    }
};
struct TBoardTypeBody // 56/9
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.BoardType); }
};
struct TInstalledMaskBody // 56/10
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AlarmsInstalledMaskByte);
    }
};
struct TRelaySetBody // 56/11
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.AlarmRelaySet); }
};
struct TUartTimeoutsBody // 56/12: master reply timeout (ms), slave error timeout (200 ms units)
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.TimeOutUartSlave_ms);
        v(c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries);
    }
};

// The body of 56/index built from the configuration record, for every index but 4 and 6 (built
// from their own settings); empty for those and for an unknown index.
QByteArray ConfigBody(uint8_t index, const TSwiftZConfigurableInformation& c);
// 56/4 with the threshold clamped to 0..300 and the minimum TX power to -300..400.
QByteArray ReturnLossBody(const TSwiftReturnLossSetting& r);
// 56/6 with the level clamped to -300..400 and both times to 24 bits.
QByteArray PowerLowBody(const TSwiftPowerLowSetting& p);

// The board-type table.
extern const std::array<TBoardTypePreset, 7> BoardTypePresets;
// The slave error timeout "&Assign" writes (200 ms units): 40 s for the digital boards, 2 s for
// the others; and the master reply timeout (ms). The digital boards' 40 s is what their master's
// polling of every board needs, so it is also the longest slave timeout a user may set.
inline constexpr uint8_t AssignMasterTimeoutMs = 80;
inline constexpr uint8_t SlaveTimeoutMin200ms = 1;
inline constexpr uint8_t SlaveTimeoutMax200ms = 200;
inline constexpr int SlaveTimeoutMaxMs = SlaveTimeoutMax200ms * 200;
inline constexpr uint8_t AssignSlaveTimeoutDigital = 200;
inline constexpr uint8_t AssignSlaveTimeoutOther = 10;
// The TX-power-low level the window shows after assigning a digital board (tenths of dBm).
inline constexpr int16_t AssignDigitalPowerLowLevel = -300;
// Whether a preset row is one of the digital boards (rows 2..6), which keep the power-low alarm
// to the equipment.
inline constexpr bool IsDigitalBoard(int row)
{
    return row >= 2 && row <= 6;
}

// "&Assign" for preset row `row` with the current interface and RS485 address: the writes in
// their order (56/9, 56/0, 56/7, 56/8, 56/10, 56/11, 56/12); empty for a row outside the table.
QList<TSwiftWrite> AssignWrites(int row, uint8_t interface, uint8_t rs485Address);

} // namespace SwiftZ

namespace SwiftY {

using SwiftZ::SetBoardType;
using SwiftZ::SetCalibrationPoints;
using SwiftZ::SetEnabledMask;
using SwiftZ::SetFilter;
using SwiftZ::SetInstalledMask;
using SwiftZ::SetInterface;
using SwiftZ::SetMultiplier;
using SwiftZ::SetPowerLow;
using SwiftZ::SetRelayLogic;
using SwiftZ::SetRelaySet;
using SwiftZ::SetReturnLoss;
using SwiftZ::SetUartTimeouts;
using SwiftZ::SetVref;

struct TReturnLossBody // 56/4: the minimum TX power as one signed byte
{
    template <class V, class R> static constexpr void Fields(V& v, R& r)
    {
        v(r.Threshold);
        v(OrvoHook<TOrvoSignedByte>(r.MinimumTxPower));
        v(r.Sensitivity);
    }
};
struct TPowerLowBody // 56/6: the level alone
{
    template <class V, class P> static constexpr void Fields(V& v, P& p) { v(p.Level); }
};

// As SwiftZ but for indexes 4 and 6.
QByteArray ConfigBody(uint8_t index, const TSwiftZConfigurableInformation& c);
// Threshold clamped to 0..300, the minimum TX power to what one signed byte carries.
QByteArray ReturnLossBody(const TSwiftReturnLossSetting& r);
QByteArray PowerLowBody(const TSwiftPowerLowSetting& p);

extern const std::array<TBoardTypePreset, 5> BoardTypePresets;
// "&Assign" as SwiftZ's without the timeouts (56/9, 56/0, 56/7, 56/8, 56/10, 56/11).
QList<TSwiftWrite> AssignWrites(int row, uint8_t interface, uint8_t rs485Address);

} // namespace SwiftY

namespace Swift {

inline constexpr uint8_t SetVref = 1;
inline constexpr uint8_t SetOffsets = 2;
inline constexpr uint8_t SetMinimumPower = 3;
inline constexpr uint8_t SetMultiplier = 4;
inline constexpr uint8_t SetThresholds = 5;
inline constexpr uint8_t SetPowerLow = 7;

struct TVrefBody // 56/1: one byte, as SwiftZ takes it
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.vrcon); }
};
struct TOffsetsBody // 56/2: reverse then forward A/D offset
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.bAislado);
        v(c.bAcoplado);
    }
};
struct TMinimumPowerBody // 56/3: power at the offset, tenths of dBm
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.M); }
};
struct TMultiplierBody // 56/4
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.Multiplicador); }
};
struct TThresholdsBody // 56/5: return-loss threshold, minimum TX power (byte), count
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.Umbral);
        v(c.UmbralPtx);
        v(c.UmbralCtaCantMediciones);
    }
};
struct TPowerLowBody // 56/7
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.NivelAlarmaTxPowerLow);
    }
};
// 41/0: the status block. Only its first two bytes have a meaning; the other forty are sent as
// zeros so the board never sees what happened to be in memory.
struct TStatusBlockBody
{
    template <class V> static constexpr void Fields(V& v)
    {
        v(OrvoConstant<uint8_t>(5));
        v(OrvoConstant<uint8_t>(255));
        v(TOrvoReserved<40> {});
    }
};
static_assert(OrvoPageSize<TStatusBlockBody>() == 42);

// The body of 56/index (1, 2, 3, 4, 5, 7) from the configuration record; empty for any other.
QByteArray ConfigBody(uint8_t index, const TSwiftConfigurableInformation& c);
QByteArray StatusBlockBody();

} // namespace Swift

// SwiftX: Swift's bodies, and from firmware 1.4 on the two writes of the values that firmware
// added (the power reading filter and the alarm enable bits).
namespace SwiftX {

using Swift::SetMinimumPower;
using Swift::SetMultiplier;
using Swift::SetOffsets;
using Swift::SetPowerLow;
using Swift::SetThresholds;
using Swift::SetVref;

// The filter goes on index 5 with one byte, as the alarm boards send it. Index 5 also carries
// the five-byte thresholds: the board tells the two apart by the body's length.
inline constexpr uint8_t SetFilter = 5;
// The enable bits have no index of the alarm boards' that is free here (their 7 is this
// board's power-low level): 8 is the first index after every one the Swift firmware defines.
inline constexpr uint8_t SetAlarmsEnabled = 8;

struct TFilterBody // 56/5: filter index 0..6 (1, 2, 4 ... 64 samples)
{
    template <class V, class C> static constexpr void Fields(V& v, C& c) { v(c.ADCantSamples); }
};
struct TAlarmsEnabledBody // 56/8: the two enabled-mask bytes, as configuration page 0 holds them
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        v(c.AlarmsEnabledMaskByte);
    }
};
static_assert(OrvoPageSize<TFilterBody>(TSwiftConfigurableInformation {}) == 1);
static_assert(OrvoPageSize<TAlarmsEnabledBody>(TSwiftConfigurableInformation {}) == 2);
static_assert(OrvoPageSize<TFilterBody>(TSwiftConfigurableInformation {})
    != OrvoPageSize<Swift::TThresholdsBody>(TSwiftConfigurableInformation {}));

inline constexpr uint8_t FilterIndexMax = 6;

// 56/5 with the filter index (clamped to 0..6).
QByteArray FilterBody(const TSwiftConfigurableInformation& c);
// 56/8 with both mask bytes as given.
QByteArray AlarmsEnabledBody(const TSwiftConfigurableInformation& c);

} // namespace SwiftX

namespace Martin {

// 56/0: the six A/D limits and the enabled inputs (13 bytes), then zeros up to the 47 bytes the
// board takes.
inline constexpr int ConfigWriteSize = 47;
struct TConfigBody
{
    template <class V, class C> static constexpr void Fields(V& v, C& c)
    {
        SwiftPages::TMartinConfigPage0::Fields(v, c);
        v(TOrvoReserved<34> {});
    }
};
static_assert(OrvoPageSize<TConfigBody>(TMartinConfigurableInformation {}) == ConfigWriteSize);
QByteArray ConfigBody(const TMartinConfigurableInformation& c);
// Why the limits cannot be written (an input whose low limit is above its upper one: its alarm
// could never be clear), or an empty text.
QString LimitsProblem(const TMartinConfigurableInformation& c);

// A sense input's A/D reading (or a limit) in volts: reading x reference (mV) / 1023 / 1000.
double SenseVolts(int ad, uint16_t referenceMV);

} // namespace Martin
