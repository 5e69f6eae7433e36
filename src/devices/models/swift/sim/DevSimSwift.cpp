/*
 * Simulates the Swift family (Swift, SwiftX, SwiftY, SwiftZ) and the Martin board for the device
 * simulator. One class holds a config and a status for each kind of board, and fMember decides
 * which pair a request uses. AnswerModel dispatches each command: status reads call Measure, which
 * draws new forward and reverse readings and derives powers, counters, relays and the general
 * status. Config reads encode the stored config, and config writes decode their body by index into
 * it. Raised alarms come from fRaisedAlarms, filtered by the enabled masks.
 */
#include "devices/models/swift/sim/DevSimSwift.h"

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/swift/SwiftPages.h"
#include "devices/models/swift/SwiftRequests.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The name goes into the factory table's CIU and class name and is returned by Name(); a value
// outside the switch gives an empty name.
const char* memberName(TSwiftMember m)
{
    switch (m) {
    case TSwiftMember::Swift:
        return "Swift";
    case TSwiftMember::SwiftX:
        return "SwiftX";
    case TSwiftMember::SwiftY:
        return "SwiftY";
    case TSwiftMember::SwiftZ:
        return "SwiftZ";
    case TSwiftMember::Martin:
        return "Martin";
    }
    return "";
}

// The fixed versions that info page 0 reports for each member.
TDevSimVersions versionsOf(TSwiftMember m)
{
    switch (m) {
    case TSwiftMember::Swift:
        return { "SWIFT-FW", 1, 2, "SWIFT-HW", 1, 0 };
    case TSwiftMember::SwiftX:
        return { "SWIFTX-FW", 1, 5, "SWIFTX-HW", 1, 1 };
    case TSwiftMember::SwiftY:
        return { "SWIFTY-FW", 2, 0, "SWIFTY-HW", 1, 2 };
    case TSwiftMember::SwiftZ:
        return { "SWIFTZ-FW", 2, 3, "SWIFTZ-HW", 2, 0 };
    case TSwiftMember::Martin:
        return { "MARTIN-FW", 1, 1, "MARTIN-HW", 1, 0 };
    }
    return {};
}

// The power the board computes from a reading, in hundredths of dBm: the two-point calibration
// of the alarm boards.
int alarmBoardPower(int ad, const TSwiftZConfigurableInformation& c)
{
    // A straight line through the first calibration point: with ADInit 200, PotInit -300 and
    // Multiplicador 100, a reading of 700 gives ((500 * 100 / 1000) + (-30)) * 100 = 2000, that is
    // 20.00 dBm.
    return int(std::lround(((ad - c.ADInit) * c.Multiplicador / 1000.0 + c.PotInit / 10.0) * 100));
}

// Swift and SwiftX: offset, power at the offset and slope; in thousandths or hundredths.
int swiftPower(int ad, int offset, const TSwiftConfigurableInformation& c, double scale)
{
    // With offset 100, M -300 and Multiplicador 100, a reading of 600 gives (50 - 30) = 20 dBm,
    // scaled to 20000 for Swift or 2000 for SwiftX.
    return int(std::lround(((ad - offset) * c.Multiplicador / 1000.0 + c.M / 10.0) * scale));
}

int16_t toI16(int v)
{
    // Out-of-range values saturate instead of wrapping, since Swift's thousandths pass 32767 above
    // 32.767 dBm.
    return int16_t(std::clamp(v, -32768, 32767));
}

} // namespace

TSwiftParametersBinaryStruct TDevSimSwift::FactoryTable(
    TSwiftMember member, const TDevSimIdentity& identity)
{
    // The table starts zeroed, so every field left unset below reads as zero.
    TSwiftParametersBinaryStruct t {};
    t.ParametersCount = 1;
    // A caller who kept the default device type of TDevSimIdentity gets "ALARM"; any other type is
    // kept as given.
    static const QByteArray defaultDeviceType = TDevSimIdentity().DeviceType;
    DevSimSetText(t.DeviceType,
        identity.DeviceType == defaultDeviceType ? QByteArray("ALARM") : identity.DeviceType);
    // For example "SwiftZ-SIM-01".
    DevSimSetText(t.DeviceCIU, QByteArray(memberName(member)) + "-SIM-01");
    DevSimSetText(t.DeviceCustomerModel, identity.CustomerModel);
    DevSimSetText(t.DeviceDescription, identity.Description);
    DevSimSetText(t.DeviceClassName, memberName(member));
    return t;
}

TDevSimSwift::TDevSimSwift(TSwiftMember member, const TDevSimIdentity& identity)
    : TDevSimTableModel(
        identity.SerialNumber, FactoryTable(member, identity), Swift::SerialNumberWriteSize)
    , fMember(member)
    , fForwardAD(DevSimSeed(identity.SerialNumber) ^ 0x61, 700, 6, 2)
    , fReverseAD(DevSimSeed(identity.SerialNumber) ^ 0x62, 520, 6, 2)
    , fSense(DevSimSeed(identity.SerialNumber) ^ 0x63, 400, 8, 2)
{
    // Alarm boards leave the factory as "Alarm Board with HeronP" (preset row 1).
    const TBoardTypePreset& p = SwiftZ::BoardTypePresets[1];
    TSwiftZConfigurableInformation& c = fAlarmConfig;
    c.vrcon = 12;
    c.UartMode = uint8_t(p.CommunicationMode);
    // SwiftY gets board type 0, SwiftZ type 1.
    c.BoardType = member == TSwiftMember::SwiftY ? 0 : 1;
    c.ADInit = 200;
    c.PotInit = -300;
    c.ADFinal = 800;
    c.PotFinal = 300;
    c.Multiplicador = 100;
    c.UmbralRetLoss = 100;
    c.UmbralRetLowPowerTxMin = 50;
    c.UmbralCtaCantMediciones = 5;
    c.NivelAlarmaTxPowerLow = -50;
    c.AdSampleRatio = 3;
    // The preset's 16-bit masks are split low byte first.
    c.AlarmsEnabledMaskByte = { uint8_t(p.AlarmsEnabledMask), uint8_t(p.AlarmsEnabledMask >> 8) };
    c.AlarmsInstalledMaskByte
        = { uint8_t(p.AlarmsInstalledMask), uint8_t(p.AlarmsInstalledMask >> 8) };
    c.RelayLogicaConfig = 0x01;
    c.RelayInstalled = p.RelayInstalled;
    c.AlarmRelaySet = p.AlarmRelaySet;
    c.TimeOutUartSlave_ms = SwiftZ::AssignMasterTimeoutMs;
    c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries = SwiftZ::AssignSlaveTimeoutOther;
    c.RS485Address = 1;
    fAlarmStatus.AlarmsUmbral.fill(5);

    TSwiftConfigurableInformation& s = fSwiftConfig;
    s.vrcon = 12;
    s.bAislado = 100;
    s.bAcoplado = 100;
    s.M = -300;
    s.Multiplicador = 100;
    s.Umbral = 100;
    s.UmbralPtx = -50;
    s.UmbralCtaCantMediciones = 5;
    s.NivelAlarmaTxPowerLow = -50;
    s.ADCantSamples = 3;
    // Swift and SwiftX enable their four alarms, the low four bits.
    s.AlarmsEnabledMaskByte = { 0x0F, 0x00 };

    fMartinConfig.ADUmbralMin = { 200, 200, 200 };
    fMartinConfig.ADUmbralMax = { 800, 800, 800 };
    fMartinConfig.AlarmsEnabledMaskByte = 0x07;
    fMartinStatus.ADReferenceMV = 3300;
    // This first measurement fills the status before any read, since status page 1 of the alarm
    // boards encodes it without measuring again.
    Measure();
}

QString TDevSimSwift::Name() const
{
    return QString::fromLatin1(memberName(fMember));
}

bool TDevSimSwift::AlarmBoard() const
{
    // Only SwiftY and SwiftZ use the alarm-board config and status.
    return fMember == TSwiftMember::SwiftY || fMember == TSwiftMember::SwiftZ;
}

std::optional<QByteArray> TDevSimSwift::AnswerModel(
    uint8_t cmd, uint8_t index, const QByteArray& data)
{
    switch (cmd) {
    case OrvoCommand::Info:
        // Only info page 0 is answered.
        return index == 0 ? std::optional<QByteArray>(InfoPage0(versionsOf(fMember)))
                          : std::nullopt;
    case OrvoCommand::Status:
        return Status(index);
    case OrvoCommand::Config:
        return Config(index);
    case OrvoCommand::ConfigWrite:
        ApplyConfigWrite(index, data);
        // Every config write is acknowledged, even for an unknown index or a body that fails to
        // decode.
        return Acknowledge(cmd, index);
    case OrvoCommand::StatusWrite:
        // The Swift status block changes nothing the console reads back.
        return Acknowledge(cmd, index);
    case OrvoCommand::Block64Read:
        // Block reads are answered on index 0 only.
        return index == 0 ? BlockRead(cmd, data, 64) : std::nullopt;
    case OrvoCommand::Block64Write:
        // Block writes on other indexes are acknowledged but change nothing.
        if (index == 0)
            ApplyBlockWrite(data);
        return Acknowledge(cmd, index);
    default:
        // Other commands get no answer from this model.
        return std::nullopt;
    }
}


void TDevSimSwift::Measure()
{
    // Both generators advance on every measurement, whatever the member.
    const int forward = fForwardAD.Next();
    const int reverse = fReverseAD.Next();
    if (AlarmBoard()) {
        TSwiftZStatus& s = fAlarmStatus;
        const TSwiftZConfigurableInformation& c = fAlarmConfig;
        s.ADCOUP = uint16_t(forward);
        s.ADAIS = uint16_t(reverse);
        s.PoweroutAcoplado = toI16(alarmBoardPower(forward, c));
        s.PoweroutAislado = toI16(alarmBoardPower(reverse, c));
        s.PowerDiferencia = toI16(s.PoweroutAcoplado - s.PoweroutAislado);
        // Counts consecutive measurements with the difference below the threshold; the threshold
        // is in tenths and the difference in hundredths, hence * 10: UmbralRetLoss 100 is compared
        // with 1000, 10.00 dB. A reading at or above it restarts the count at zero.
        s.CantCiclosMenorUmbral
            = s.PowerDiferencia < c.UmbralRetLoss * 10 ? uint16_t(s.CantCiclosMenorUmbral + 1) : 0;
        // Disabled alarms are ignored and always show as OK.
        s.AlarmsRtdo = uint16_t(fRaisedAlarms & c.AlarmsEnabledMask());
        s.Rele.fill(0);
        for (int k = 1; k <= 16; ++k) {
            uint8_t& counter = s.AlarmsCuenta[std::size_t(k - 1)];
            // While an alarm stays active its counter climbs and stops at 255; it returns to 0 as
            // soon as the alarm clears.
            counter = s.AlarmActive(k) ? uint8_t(std::min(255, counter + 1)) : 0;
            if (!s.AlarmActive(k))
                continue;
            // AlarmRelaySet holds a relay mask for each alarm: 0x05 closes relays 0 and 2 whenever
            // that alarm is active.
            for (int r = 0; r < 8; ++r) {
                if (c.AlarmRelaySet[std::size_t(k - 1)] >> r & 1)
                    s.Rele[std::size_t(r)] = 1;
            }
        }
        // Each measurement adds 10 to one running time and zeroes the other: with
        // NivelAlarmaTxPowerLow -50, forward power at or above -500 hundredths runs the high time.
        if (s.PoweroutAcoplado >= c.NivelAlarmaTxPowerLow * 10) {
            s.TxLowerPowerTimeHigh += 10;
            s.TxLowerPowerTimeLow = 0;
        } else {
            s.TxLowerPowerTimeLow += 10;
            s.TxLowerPowerTimeHigh = 0;
        }
        // The first flag is set when no alarm is raised, the second when alarm 2 or 3 (bits 1 and
        // 2) is.
        s.StatusGral = { s.AlarmsRtdo == 0, (s.AlarmsRtdo & 0x06) != 0 };
        return;
    }
    if (fMember == TSwiftMember::Martin) {
        TMartinStatus& m = fMartinStatus;
        const TMartinConfigurableInformation& c = fMartinConfig;
        const int centre = fSense.Next();
        uint8_t outside = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Three readings around one draw, at centre - 20, centre and centre + 20, clamped to
            // 0..1023; each one outside its min..max window sets its alarm bit.
            m.ADIsense[k] = uint16_t(std::clamp(centre + int(k) * 20 - 20, 0, 1023));
            if (m.ADIsense[k] < c.ADUmbralMin[k] || m.ADIsense[k] > c.ADUmbralMax[k])
                outside |= uint8_t(1 << k);
        }
        // Bits 0 to 2 come from the windows or from fRaisedAlarms, kept only where enabled; bit 3
        // of fRaisedAlarms drives the Martin input instead.
        m.AlarmsRtdoByte = uint8_t((outside | (fRaisedAlarms & 0x07)) & c.AlarmsEnabledMaskByte);
        m.AlarmsStatus = m.AlarmsRtdoByte != 0 ? 1 : 0;
        fMartinInput = (fRaisedAlarms >> 3 & 1) != 0 ? 1 : 0;
        return;
    }
    TSwiftStatus& s = fSwiftStatus;
    const TSwiftConfigurableInformation& c = fSwiftConfig;
    // Swift reports thousandths, SwiftX hundredths.
    const double scale = fMember == TSwiftMember::Swift ? 1000.0 : 100.0;
    // The readings are taken 100 below the drawn values, before the offsets are subtracted.
    s.ADCOUP = uint16_t(forward - 100);
    s.ADAIS = uint16_t(reverse - 100);
    s.PoweroutAcoplado = toI16(swiftPower(s.ADCOUP, c.bAcoplado, c, scale));
    s.PoweroutAislado = toI16(swiftPower(s.ADAIS, c.bAislado, c, scale));
    s.PowerDiferencia = toI16(s.PoweroutAcoplado - s.PoweroutAislado);
    s.CantCiclosMenorUmbral = 0;
    // Only the low four alarms count; SwiftX also keeps only those enabled in its low mask byte,
    // while Swift reports every raised one.
    uint16_t alarms = uint16_t(fRaisedAlarms & 0x0F);
    if (fMember == TSwiftMember::SwiftX)
        alarms &= c.AlarmsEnabledMaskByte[0];
    s.Alarms = alarms;
    for (std::size_t r = 0; r < s.Rele.size(); ++r)
        s.Rele[r] = uint8_t(alarms >> r & 1);
    s.StatusGral = { alarms == 0, (alarms & 0x02) != 0 };
}

std::optional<QByteArray> TDevSimSwift::Status(uint8_t index)
{
    using namespace SwiftPages;
    // Page 2, and Martin's page 1, answer with eight zero bytes.
    if (index == 2 || (index == 1 && fMember == TSwiftMember::Martin))
        return Reply(OrvoCommand::Status, index, QByteArray(8, '\0'));
    // Alarm boards' page 1 encodes the status left by the last measurement without taking a new
    // one.
    if (index == 1 && AlarmBoard())
        return Reply(OrvoCommand::Status, 1, OrvoEncodePage<TAlarmBoardStatusPage1>(fAlarmStatus));
    if (index != 0)
        return std::nullopt;
    // Each read of page 0 takes a new measurement.
    Measure();
    QByteArray d;
    switch (fMember) {
    case TSwiftMember::SwiftY:
    case TSwiftMember::SwiftZ: {
        d = OrvoEncodePage<TAlarmBoardStatusPage0>(fAlarmStatus, fAlarmConfig);
        // The alarm boards' status adds the running high and low times, while their config page
        // carries the stored power-low times.
        TTimes t { fAlarmStatus.TxLowerPowerTimeHigh, fAlarmStatus.TxLowerPowerTimeLow };
        d += OrvoEncodePage<TTimesPage>(t);
        break;
    }
    case TSwiftMember::Swift:
        d = OrvoEncodePage<TSwiftStatusPage0>(fSwiftStatus, fSwiftConfig);
        break;
    case TSwiftMember::SwiftX:
        d = OrvoEncodePage<TSwiftStatusPage0>(fSwiftStatus, fSwiftConfig)
            + OrvoEncodePage<TSwiftXStatusPage0Extra>(fSwiftConfig);
        break;
    case TSwiftMember::Martin:
        d = OrvoEncodePage<TMartinStatusPage0>(fMartinStatus, fMartinConfig, fMartinInput);
        break;
    }
    return Reply(OrvoCommand::Status, 0, d);
}

std::optional<QByteArray> TDevSimSwift::Config(uint8_t index) const
{
    using namespace SwiftPages;
    if (index != 0)
        return std::nullopt;
    QByteArray d;
    // The power-low times last written, not the running times of the status.
    const TTimes times { fTimeHighTenths, fTimeLowTenths };
    switch (fMember) {
    case TSwiftMember::SwiftZ:
        // Only SwiftZ appends the RS485 address page.
        d = OrvoEncodePage<TSwiftZConfigPage0>(fAlarmConfig) + OrvoEncodePage<TTimesPage>(times)
            + OrvoEncodePage<TRS485AddressPage>(fAlarmConfig);
        break;
    case TSwiftMember::SwiftY:
        d = OrvoEncodePage<TSwiftYConfigPage0>(fAlarmConfig) + OrvoEncodePage<TTimesPage>(times);
        break;
    case TSwiftMember::Swift:
        d = OrvoEncodePage<TSwiftConfigPage0>(fSwiftConfig);
        break;
    case TSwiftMember::SwiftX:
        d = OrvoEncodePage<TSwiftConfigPage0>(fSwiftConfig)
            + OrvoEncodePage<TSwiftXConfigPage0Extra>(fSwiftConfig);
        break;
    case TSwiftMember::Martin:
        d = OrvoEncodePage<TMartinConfigPage0>(fMartinConfig);
        break;
    }
    return Reply(OrvoCommand::Config, 0, d);
}

void TDevSimSwift::ApplyConfigWrite(uint8_t index, const QByteArray& data)
{
    if (AlarmBoard())
        ApplyAlarmBoardWrite(index, data);
    else if (fMember == TSwiftMember::Martin)
        (void)(index == 0 && OrvoApplyPageWrite<Martin::TConfigBody>(data, fMartinConfig));
    else
        ApplySwiftWrite(index, data);
}

void TDevSimSwift::ApplyAlarmBoardWrite(uint8_t index, const QByteArray& data)
{
    using namespace SwiftZ;
    TSwiftZConfigurableInformation& c = fAlarmConfig;
    const bool y = fMember == TSwiftMember::SwiftY;
    switch (index) {
    case SetInterface:
        OrvoApplyPageWrite<TInterfaceBody>(data, c);
        break;
    case SetVref:
        OrvoApplyPageWrite<TVrefBody>(data, c);
        break;
    case SetCalibrationPoints:
        OrvoApplyPageWrite<TCalibrationPointsBody>(data, c);
        break;
    case SetMultiplier:
        OrvoApplyPageWrite<TMultiplierBody>(data, c);
        break;
    case SetReturnLoss: {
        TSwiftReturnLossSetting r;
        // SwiftY and SwiftZ decode different body layouts into the same setting; the three fields
        // are stored together, and only when decoding succeeds.
        const bool ok = y ? OrvoApplyPageWrite<SwiftY::TReturnLossBody>(data, r)
                          : OrvoApplyPageWrite<TReturnLossBody>(data, r);
        if (ok) {
            c.UmbralRetLoss = r.Threshold;
            c.UmbralRetLowPowerTxMin = r.MinimumTxPower;
            c.UmbralCtaCantMediciones = r.Sensitivity;
        }
        break;
    }
    case SetFilter:
        OrvoApplyPageWrite<TFilterBody>(data, c);
        break;
    case SetPowerLow: {
        // The setting starts from the stored level and times, and all three are stored back only
        // when decoding succeeds.
        TSwiftPowerLowSetting p { c.NivelAlarmaTxPowerLow, fTimeHighTenths, fTimeLowTenths };
        const bool ok = y ? OrvoApplyPageWrite<SwiftY::TPowerLowBody>(data, p)
                          : OrvoApplyPageWrite<TPowerLowBody>(data, p);
        if (ok) {
            c.NivelAlarmaTxPowerLow = p.Level;
            fTimeHighTenths = p.TimeHigh;
            fTimeLowTenths = p.TimeLow;
        }
        break;
    }
    case SetEnabledMask:
        OrvoApplyPageWrite<TEnabledMaskBody>(data, c);
        break;
    case SetRelayLogic:
        OrvoApplyPageWrite<TRelayLogicBody>(data, c);
        break;
    case SetBoardType:
        OrvoApplyPageWrite<TBoardTypeBody>(data, c);
        break;
    case SetInstalledMask:
        OrvoApplyPageWrite<TInstalledMaskBody>(data, c);
        break;
    case SetRelaySet:
        OrvoApplyPageWrite<TRelaySetBody>(data, c);
        break;
    case SetUartTimeouts:
        OrvoApplyPageWrite<TUartTimeoutsBody>(data, c);
        break;
    // Unknown indexes change nothing.
    default:
        break;
    }
}

void TDevSimSwift::ApplySwiftWrite(uint8_t index, const QByteArray& data)
{
    using namespace Swift;
    TSwiftConfigurableInformation& c = fSwiftConfig;
    switch (index) {
    case SetVref:
        OrvoApplyPageWrite<TVrefBody>(data, c);
        break;
    case SetOffsets:
        OrvoApplyPageWrite<TOffsetsBody>(data, c);
        break;
    case SetMinimumPower:
        OrvoApplyPageWrite<TMinimumPowerBody>(data, c);
        break;
    case SetMultiplier:
        OrvoApplyPageWrite<TMultiplierBody>(data, c);
        break;
    case SetThresholds:
        // SwiftX takes its filter on the same index, one byte long.
        if (fMember == TSwiftMember::SwiftX
            && data.size() == OrvoPageSize<SwiftX::TFilterBody>(c)) {
            if (uint8_t(data.at(0)) <= SwiftX::FilterIndexMax)
                OrvoApplyPageWrite<SwiftX::TFilterBody>(data, c);
        } else {
            OrvoApplyPageWrite<TThresholdsBody>(data, c);
        }
        break;
    case SetPowerLow:
        OrvoApplyPageWrite<TPowerLowBody>(data, c);
        break;
    case SwiftX::SetAlarmsEnabled:
        // Swift ignores this index.
        if (fMember == TSwiftMember::SwiftX)
            OrvoApplyPageWrite<SwiftX::TAlarmsEnabledBody>(data, c);
        break;
    default:
        break;
    }
}

// One factory per member, each giving the same simulator class its member.
std::unique_ptr<TDevSimModel> CreateDevSimSwift(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimSwift>(TSwiftMember::Swift, identity);
}

std::unique_ptr<TDevSimModel> CreateDevSimSwiftX(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimSwift>(TSwiftMember::SwiftX, identity);
}

std::unique_ptr<TDevSimModel> CreateDevSimSwiftY(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimSwift>(TSwiftMember::SwiftY, identity);
}

std::unique_ptr<TDevSimModel> CreateDevSimSwiftZ(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimSwift>(TSwiftMember::SwiftZ, identity);
}

std::unique_ptr<TDevSimModel> CreateDevSimMartin(const TDevSimIdentity& identity)
{
    return std::make_unique<TDevSimSwift>(TSwiftMember::Martin, identity);
}
