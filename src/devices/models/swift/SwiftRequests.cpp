/*
 * Turns the Swift family's readings and settings into two things: figures the console shows, and
 * the write bodies it sends. The figures are calibration multipliers, check powers, A/D volts,
 * relay states and the TX-power timer. Each write body is encoded from its page declaration with
 * OrvoEncodePage. SwiftZ and SwiftY share one index-to-body switch. A board-type preset is first
 * copied into a configuration record and then turned into an ordered list of configuration writes.
 * Setting bodies clamp their values before encoding, so a value out of range is sent as the
 * nearest limit rather than refused.
 */
#include "devices/models/swift/SwiftRequests.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Swift {

// The serial's Latin-1 bytes, cut to SerialNumberWriteSize. A shorter serial gives a shorter body,
// since nothing pads it here.
QByteArray SerialNumberBody(const QString& serialNumber)
{
    return serialNumber.toLatin1().left(SerialNumberWriteSize);
}

// Indexed by the vrcon value, 32 entries, in volts.
const std::array<double, 32> VrefVoltsTable { 2.4, 2.29, 2.18, 2.08, 2.07, 1.97, 1.94, 1.87, 1.8,
    1.76, 1.66, 1.66, 1.56, 1.52, 1.48, 1.39, 1.36, 1.25, 1.25, 1.15, 1.12, 1.05, 0.98, 0.94, 0.84,
    0.84, 0.71, 0.56, 0.42, 0.28, 0.15, 0.09 };

// Any vrcon outside 0..31 gives 0.0, so AdVolts then reads 0 V instead of indexing past the table.
double VrefVolts(int vrcon)
{
    return vrcon >= 0 && vrcon < int(VrefVoltsTable.size()) ? VrefVoltsTable[std::size_t(vrcon)]
                                                            : 0.0;
}

namespace {

// The slope in thousandths, refused as the two calibrations refuse it.
TCalibrationResult multiplierOf(double rise, double run)
{
    // The zero run is tested before anything divides by it. The sign test comes second, so equal
    // A/D readings get their own message.
    if (run == 0)
        return { std::nullopt,
            QStringLiteral("Both calibration points have the same A/D reading: the multiplier "
                           "cannot be calculated. Change the input power between the points.") };
    if (run < 0 || rise < 0)
        return { std::nullopt,
            QStringLiteral("The second calibration point must have a higher power and a higher "
                           "A/D reading than the first.") };
    // The slope is rounded to whole thousandths. For example, a rise of 40 dB over a run of 400
    // counts gives 0.1 × 1000 = 100.
    const double m = std::round(rise / run * 1000.0);
    // The multiplier is sent as an unsigned 16-bit word, so anything above 65535 is refused rather
    // than wrapped.
    if (m > 65535.0)
        return { std::nullopt,
            QStringLiteral("The calibration points give a multiplier beyond 65.535: check the "
                           "powers entered.") };
    return { uint16_t(m), QString() };
}

} // namespace

// The powers are in tenths, so their difference is divided by 10 to get dB. For example, potInit
// -300, potFinal 100, adInit 200 and adFinal 600 give a rise of 40 and a run of 400, so the
// multiplier is 100.
TCalibrationResult SwiftZMultiplier(uint16_t adInit, int potInit, uint16_t adFinal, int potFinal)
{
    return multiplierOf(
        (double(potFinal) - double(potInit)) / 10.0, double(adFinal) - double(adInit));
}

// Both powers are already in dBm. The run is the coupled A/D reading minus its offset bAcoplado.
TCalibrationResult SwiftMultiplier(
    double txPowerDbm, double minimumPowerDbm, uint16_t adcoup, uint16_t bAcoplado)
{
    return multiplierOf(txPowerDbm - minimumPowerDbm, double(adcoup) - double(bAcoplado));
}

// Inverts the calibration line. With ad 400, adInit 200, multiplier 100 and potInit -300, it gives
// 200 × 0.1 − 30 = −10 dBm. Working in doubles lets a reading below adInit give a negative offset
// instead of wrapping.
double SwiftZCheckPower(uint16_t ad, uint16_t adInit, uint16_t multiplier, int potInit)
{
    return (double(ad) - double(adInit)) * multiplier / 1000.0 + potInit / 10.0;
}

// Spells out SwiftZCheckPower's own formula with its inputs, so the logged result is exactly the
// value the check computes.
QString PcCheckLogLine(uint16_t ad, uint16_t base, uint16_t multiplier, int potTenths)
{
    // Shortest form of each number: "-30" rather than "-30.000000", "6.4" rather than the
    // binary neighbour 6.3999999999999986.
    const auto number = [](double v) { return QString::number(v, 'g', 15); };
    return QStringLiteral("ADCoup(") + QString::number(ad) + QStringLiteral(") - bAcop(")
        + QString::number(base) + QStringLiteral(") * Multip(") + QString::number(multiplier)
        + QStringLiteral(") + M(") + number(potTenths / 10.0) + QStringLiteral(") =")
        + number(SwiftZCheckPower(ad, base, multiplier, potTenths));
}

// Scales the reading against the selected reference, with 1023 as full scale. A reading of 1023
// gives the table's voltage for vrcon.
double AdVolts(uint16_t ad, int vrcon)
{
    return ad * VrefVolts(vrcon) / 1023;
}

// The coupled power comes first and the isolated power second. Both use the board's single
// calibration line.
TCheckPowers AlarmBoardCheckPowers(const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c)
{
    return { SwiftZCheckPower(s.ADCOUP, c.ADInit, c.Multiplicador, c.PotInit),
        SwiftZCheckPower(s.ADAIS, c.ADInit, c.Multiplicador, c.PotInit) };
}

// Swift reuses the alarm boards' formula. The per-path offsets bAcoplado and bAislado act as the
// A/D base, and M acts as the power at that base.
TCheckPowers SwiftCheckPowers(const TSwiftStatus& s, const TSwiftConfigurableInformation& c)
{
    return { SwiftZCheckPower(s.ADCOUP, c.bAcoplado, c.Multiplicador, c.M),
        SwiftZCheckPower(s.ADAIS, c.bAislado, c.Multiplicador, c.M) };
}

// Relays 1 and 2 take their polarity from bits 0 and 1 of relayLogic, in opposite senses. A driven
// relay 1 is open only if bit 0 is set, while a driven relay 2 is open only if bit 1 is clear.
// Relay 3 is open when driven and relay 4 when not. Any other number reads as closed.
bool AlarmRelayOpen(int relay, uint8_t relayByte, uint8_t relayLogic)
{
    const bool driven = SwiftRelayActive(relayByte);
    switch (relay) {
    case 1:
        return driven == ((relayLogic & 1) != 0);
    case 2:
        return driven != ((relayLogic & 2) != 0);
    case 3:
        return driven;
    case 4:
        return !driven;
    default:
        return false;
    }
}

// Slot r−1 holds relay r. ReleAt gives 0 for a relay number past 8, so such a relay reads as not
// driven.
std::array<bool, AlarmOutputRelays> AlarmRelaysOpen(
    const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c)
{
    std::array<bool, AlarmOutputRelays> open {};
    for (int r = 1; r <= AlarmOutputRelays; ++r)
        open[std::size_t(r - 1)] = AlarmRelayOpen(r, s.ReleAt(r), c.RelayLogicaConfig);
    return open;
}

bool VswrTxPowerTooLow(const TSwiftZStatus& s, const TSwiftZConfigurableInformation& c)
{
    // Hundredths against tenths, in whole numbers.
    return int(s.PoweroutAcoplado) < int(c.UmbralRetLowPowerTxMin) * 10;
}

// While the low timer is behind the high one, the result carries a false first flag, the high
// timer, and a false last flag. Otherwise the first flag is true, the low timer is reported, and
// the last flag says whether it has passed the limit's Low. With no limits, that last flag is
// false.
TTxPowerTimer TxPowerTimer(const TSwiftZStatus& s, const std::optional<SwiftPages::TTimes>& limits)
{
    if (s.TxLowerPowerTimeLow < s.TxLowerPowerTimeHigh)
        return { false, s.TxLowerPowerTimeHigh, false };
    // Both in tenths of seconds, the limit as the board sent it.
    return { true, s.TxLowerPowerTimeLow, limits && s.TxLowerPowerTimeLow > limits->Low };
}

// When the value is agreed, only the dBm text is returned. Otherwise the value is clamped into the
// byte range and both readings of that byte are shown. For example, byte 0xF6 reads −1.0 dBm
// signed and 24.6 dBm unsigned.
QString BytePowerText(int tenths)
{
    const auto dbm
        = [](int t) { return QString::number(t / 10.0, 'f', 1) + QStringLiteral(" dBm"); };
    if (BytePowerAgreed(tenths))
        return dbm(tenths);
    const auto byte = uint8_t(int8_t(std::clamp(tenths, BytePowerMin, BytePowerMax)));
    return QStringLiteral("byte 0x%1: %2 read signed, %3 read unsigned")
        .arg(QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0')),
            dbm(int8_t(byte)), dbm(byte));
}

// An index not listed here gives an empty body.
QByteArray ConfigBody(uint8_t index, const TSwiftConfigurableInformation& c)
{
    switch (index) {
    case SetVref:
        return OrvoEncodePage<TVrefBody>(c);
    case SetOffsets:
        return OrvoEncodePage<TOffsetsBody>(c);
    case SetMinimumPower:
        return OrvoEncodePage<TMinimumPowerBody>(c);
    case SetMultiplier:
        return OrvoEncodePage<TMultiplierBody>(c);
    case SetThresholds:
        return OrvoEncodePage<TThresholdsBody>(c);
    case SetPowerLow:
        return OrvoEncodePage<TPowerLowBody>(c);
    default:
        return {};
    }
}

QByteArray StatusBlockBody()
{
    return OrvoEncodePage<TStatusBlockBody>();
}

} // namespace Swift

namespace SwiftX {

// Works on a copy, so the caller's record keeps the index it was given. The sent filter index is
// capped at FilterIndexMax.
QByteArray FilterBody(const TSwiftConfigurableInformation& c)
{
    TSwiftConfigurableInformation sent = c;
    sent.ADCantSamples = std::min(c.ADCantSamples, FilterIndexMax);
    return OrvoEncodePage<TFilterBody>(sent);
}

QByteArray AlarmsEnabledBody(const TSwiftConfigurableInformation& c)
{
    return OrvoEncodePage<TAlarmsEnabledBody>(c);
}

} // namespace SwiftX

namespace {

// Clamps in int before narrowing, so the bounds must themselves fit in int16_t.
int16_t clampTenths(int value, int low, int high)
{
    return int16_t(std::clamp(value, low, high));
}

// The bodies both alarm boards lay out alike.
QByteArray alarmBoardBody(uint8_t index, const TSwiftZConfigurableInformation& c)
{
    using namespace SwiftZ;
    // Uses SwiftZ's index constants for both boards, so each index means the same write on SwiftZ
    // and on SwiftY.
    switch (index) {
    case SetInterface:
        return OrvoEncodePage<TInterfaceBody>(c);
    case SetVref:
        return OrvoEncodePage<TVrefBody>(c);
    case SetCalibrationPoints:
        return OrvoEncodePage<TCalibrationPointsBody>(c);
    case SetMultiplier:
        return OrvoEncodePage<TMultiplierBody>(c);
    case SetFilter:
        return OrvoEncodePage<TFilterBody>(c);
    case SetEnabledMask:
        return OrvoEncodePage<TEnabledMaskBody>(c);
    case SetRelayLogic:
        return OrvoEncodePage<TRelayLogicBody>(c);
    case SetBoardType:
        return OrvoEncodePage<TBoardTypeBody>(c);
    case SetInstalledMask:
        return OrvoEncodePage<TInstalledMaskBody>(c);
    case SetRelaySet:
        return OrvoEncodePage<TRelaySetBody>(c);
    case SetUartTimeouts:
        return OrvoEncodePage<TUartTimeoutsBody>(c);
    default:
        return {};
    }
}

// What a preset assigns, in a configuration record, so the bodies come from the declarations.
TSwiftZConfigurableInformation presetConfiguration(
    const TBoardTypePreset& p, uint8_t interface, uint8_t rs485Address)
{
    // Starts from a default record, so every field the preset does not set stays zero. The masks
    // are split low byte first, which matches the AlarmsEnabledMask() word.
    TSwiftZConfigurableInformation c;
    c.BoardType = p.BoardType;
    c.UartMode = interface;
    c.RS485Address = rs485Address;
    c.AlarmsEnabledMaskByte = { uint8_t(p.AlarmsEnabledMask), uint8_t(p.AlarmsEnabledMask >> 8) };
    c.AlarmsInstalledMaskByte
        = { uint8_t(p.AlarmsInstalledMask), uint8_t(p.AlarmsInstalledMask >> 8) };
    c.RelayLogicaConfig = p.RelayLogicaConfig;
    c.RelayInstalled = p.RelayInstalled;
    c.AlarmRelaySet = p.AlarmRelaySet;
    return c;
}

QList<TSwiftWrite> assignWrites(const TSwiftZConfigurableInformation& c)
{
    using namespace SwiftZ;
    QList<TSwiftWrite> writes;
    // The writes always come out in this order: board type first, relay set last.
    for (uint8_t index : { SetBoardType, SetInterface, SetEnabledMask, SetRelayLogic,
             SetInstalledMask, SetRelaySet })
        writes.append({ OrvoCommand::ConfigWrite, index, alarmBoardBody(index, c) });
    return writes;
}

// Arrays listed with fewer than 16 values have the rest zeroed by the language.
constexpr std::array<uint8_t, 16> RelaysStandard { 0x01, 0x0C, 0x0C, 0x0C, 0x02 };
constexpr std::array<uint8_t, 16> RelaysDigital { 0x01, 0x0C, 0x0C, 0x0C, 0x02, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C };
constexpr std::array<uint8_t, 16> RelaysSCA { 0x01, 0x08, 0x08, 0x04, 0x08, 0x02, 0x04, 0x04, 0x04,
    0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x08 };

// The five-alarm boards leave the names of alarms 6 to 16 empty.
constexpr std::array<const char*, 16> NamesZFive { "VSWR Indoor", "Overload UL", "Overload DL",
    "Communication Error", "Donor Antenna Failure", "", "", "", "", "", "", "", "", "", "", "" };
constexpr std::array<const char*, 16> NamesZDigital { "VSWR Indoor", "Overload UL", "Overload DL",
    "Communication Error", "Donor Antenna Failure", "RxPower Low", "Temp. High", "Hw Fail",
    "Optical Link 1", "Optical Link 2", "Optical Link 3", "Optical Link 4", "Optical Link 5",
    "Optical Link 6", "Optical Link 7", "PA Overflow" };
constexpr std::array<const char*, 16> NamesYFive { "VSWR", "Overload UL", "Overload DL",
    "Communication Error", "TxPower Low", "", "", "", "", "", "", "", "", "", "", "" };
constexpr std::array<const char*, 16> NamesYDigital { "VSWR", "Overload UL", "Overload DL",
    "Communication Error", "TxPower Low", "RxPower Low", "Temp. High", "Hw Fail", "Optical Link 1",
    "Optical Link 2", "Optical Link 3", "Optical Link 4", "Optical Link 5", "Optical Link 6",
    "Optical Link 7", "PA Overflow" };

constexpr std::array<uint8_t, 16> RelaysYNfpa { 0x03, 0x0C, 0x0C, 0x0C, 0x0C };
constexpr std::array<uint8_t, 16> RelaysYDigital { 0x03, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C,
    0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C };

} // namespace

namespace SwiftZ {

// A row's position in this table is the row number AssignWrites takes. Each row's values follow
// TBoardTypePreset's member order.
const std::array<TBoardTypePreset, 7> BoardTypePresets { {
    { 0, "Alarm Board STANDALONE", 4, 0x0011, 0x0011, 0x0F, 0xFF, RelaysStandard, NamesZFive },
    { 1, "Alarm Board with HeronP", 0, 0x001F, 0x001F, 0x0F, 0xFF, RelaysStandard, NamesZFive },
    { 2, "Board BDA Digital", 2, 0x80FF, 0x90FF, 0x0F, 0xFF, RelaysDigital, NamesZDigital },
    { 3, "Board Master Digital", 2, 0xFFFF, 0xFFFF, 0x0F, 0xFF, RelaysDigital, NamesZDigital },
    { 4, "Board Remote Digital", 2, 0x83FF, 0x93FF, 0x0F, 0xFF, RelaysDigital, NamesZDigital },
    { 5, "Digital SCA", 2, 0x80FF, 0x80FF, 0x0F, 0xFF, RelaysSCA, NamesZDigital },
    { 6, "NFPA with CommBoard", 1, 0x001F, 0x001F, 0x0F, 0xFF, RelaysStandard, NamesZFive },
} };

QByteArray ConfigBody(uint8_t index, const TSwiftZConfigurableInformation& c)
{
    return alarmBoardBody(index, c);
}

QByteArray ReturnLossBody(const TSwiftReturnLossSetting& r)
{
    TSwiftReturnLossSetting sent = r;
    sent.Threshold
        = clampTenths(r.Threshold, Swift::ReturnLossThresholdMin, Swift::ReturnLossThresholdMax);
    sent.MinimumTxPower = clampTenths(r.MinimumTxPower, Swift::PowerLimitMin, Swift::PowerLimitMax);
    return OrvoEncodePage<TReturnLossBody>(sent);
}

QByteArray PowerLowBody(const TSwiftPowerLowSetting& p)
{
    TSwiftPowerLowSetting sent = p;
    sent.Level = clampTenths(p.Level, Swift::PowerLimitMin, Swift::PowerLimitMax);
    // Each time is capped at Swift::MaxTime before it is encoded.
    sent.TimeHigh = std::min(p.TimeHigh, Swift::MaxTime);
    sent.TimeLow = std::min(p.TimeLow, Swift::MaxTime);
    return OrvoEncodePage<TPowerLowBody>(sent);
}

// A row outside the table gives no writes at all. Otherwise the six preset writes go out, and the
// UART timeouts follow last, with the slave timeout chosen by whether the row is a digital board.
QList<TSwiftWrite> AssignWrites(int row, uint8_t interface, uint8_t rs485Address)
{
    if (row < 0 || row >= int(BoardTypePresets.size()))
        return {};
    TSwiftZConfigurableInformation c
        = presetConfiguration(BoardTypePresets[std::size_t(row)], interface, rs485Address);
    c.TimeOutUartSlave_ms = AssignMasterTimeoutMs;
    c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries
        = IsDigitalBoard(row) ? AssignSlaveTimeoutDigital : AssignSlaveTimeoutOther;
    QList<TSwiftWrite> writes = assignWrites(c);
    writes.append({ OrvoCommand::ConfigWrite, SetUartTimeouts, ConfigBody(SetUartTimeouts, c) });
    return writes;
}

} // namespace SwiftZ

namespace SwiftY {

const std::array<TBoardTypePreset, 5> BoardTypePresets { {
    { 0, "NFPA Alarm Board", 0, 0x001F, 0x000F, 0x0F, 0xFF, RelaysYNfpa, NamesYFive },
    { 1, "Board BDA Digital", 2, 0x80FF, 0x90FF, 0x0F, 0xFF, RelaysYDigital, NamesYDigital },
    { 2, "Board Master Digital", 2, 0x83FF, 0x93FF, 0x0F, 0xFF, RelaysYDigital, NamesYDigital },
    { 3, "Board Remote Digital", 2, 0x83FF, 0x93FF, 0x0F, 0xFF, RelaysYDigital, NamesYDigital },
    { 4, "Digital SCA", 2, 0x80FF, 0x80FF, 0x0F, 0xFF, RelaysSCA, NamesYDigital },
} };

QByteArray ConfigBody(uint8_t index, const TSwiftZConfigurableInformation& c)
{
    return alarmBoardBody(index, c);
}

QByteArray ReturnLossBody(const TSwiftReturnLossSetting& r)
{
    TSwiftReturnLossSetting sent = r;
    sent.Threshold
        = clampTenths(r.Threshold, Swift::ReturnLossThresholdMin, Swift::ReturnLossThresholdMax);
    // SwiftY sends the minimum TX power as one signed byte, hence the narrower byte range.
    sent.MinimumTxPower = clampTenths(r.MinimumTxPower, Swift::BytePowerMin, Swift::BytePowerMax);
    return OrvoEncodePage<TReturnLossBody>(sent);
}

QByteArray PowerLowBody(const TSwiftPowerLowSetting& p)
{
    TSwiftPowerLowSetting sent = p;
    sent.Level = clampTenths(p.Level, Swift::PowerLimitMin, Swift::PowerLimitMax);
    return OrvoEncodePage<TPowerLowBody>(sent);
}

// SwiftY gets the same six preset writes as SwiftZ but no UART timeout write. A row outside the
// table gives an empty list.
QList<TSwiftWrite> AssignWrites(int row, uint8_t interface, uint8_t rs485Address)
{
    if (row < 0 || row >= int(BoardTypePresets.size()))
        return {};
    return assignWrites(
        presetConfiguration(BoardTypePresets[std::size_t(row)], interface, rs485Address));
}

} // namespace SwiftY

namespace Martin {

double SenseVolts(int ad, uint16_t referenceMV)
{
    // Multiplies the reading by the reference in millivolts, then divides by 1000 and by the 1023
    // full scale. For example, ad 512 with a 3300 mV reference gives about 1.652 V.
    return ad * double(referenceMV) / 1023000.0;
}

QByteArray ConfigBody(const TMartinConfigurableInformation& c)
{
    return OrvoEncodePage<TConfigBody>(c);
}

// Checks each of the three inputs, naming them from 1. Equal limits pass. When every input is in
// order, it returns an empty string.
QString LimitsProblem(const TMartinConfigurableInformation& c)
{
    QStringList inputs;
    for (std::size_t k = 0; k < c.ADUmbralMin.size(); ++k) {
        // For example, ADUmbralMin 700 with ADUmbralMax 500 on the second input lists "ISense 2
        // (low 700, upper 500)".
        if (c.ADUmbralMin[k] > c.ADUmbralMax[k])
            inputs << QStringLiteral("ISense %1 (low %2, upper %3)")
                          .arg(k + 1)
                          .arg(c.ADUmbralMin[k])
                          .arg(c.ADUmbralMax[k]);
    }
    if (inputs.isEmpty())
        return {};
    return QStringLiteral("the low limit is above the upper limit for ")
        + inputs.join(QStringLiteral(", ")) + QStringLiteral(": nothing was written");
}

} // namespace Martin
