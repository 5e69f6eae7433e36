/*
 * Holds the console-side device objects of the Swift family, which decode the pages the devices
 * reply with and queue configuration writes to them. Replies reach DecodeReply, which decodes the
 * pages each model knows into records under the records lock and passes the rest to the general
 * base. Each Queue method builds a page body from a configuration record, then adds the write and
 * its read-backs to the task list through QueueWrite. Most of them first call Hold, which marks an
 * edit area and sets its countdown. SwiftZ additionally keeps current and last return-loss and
 * power-low values, filled once from the first configuration replies and sent only when they
 * differ.
 */
#include "devices/models/swift/SwiftDeviceInfo.h"

#include "devices/framework/OrvoLockedAccessors.h"
#include "devices/framework/OrvoSerialNumber.h"
#include "devices/models/swift/SwiftPages.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// The static_cast selects the ConfigBody overload taking the SwiftZ information record, which
// SwiftY also uses.
const TSwiftAlarmBoardMember SwiftZMember { SwiftZ::BoardTypePresets, &SwiftZ::AssignWrites,
    static_cast<QByteArray (*)(uint8_t, const TSwiftZConfigurableInformation&)>(
        &SwiftZ::ConfigBody) };
const TSwiftAlarmBoardMember SwiftYMember { SwiftY::BoardTypePresets, &SwiftY::AssignWrites,
    static_cast<QByteArray (*)(uint8_t, const TSwiftZConfigurableInformation&)>(
        &SwiftY::ConfigBody) };

using namespace OrvoPage;

// Rounds to tenths and clamps to the int16 range: -12.34 gives -123, and 5000.0 gives 32767.
int16_t tenthsOf(double value)
{
    return int16_t(std::clamp(std::lround(value * 10.0), -32768L, 32767L));
}

} // namespace

// ---- Family ---------------------------------------------------------------------------------

TClassOrvoDeviceInfoSwiftFamily::TClassOrvoDeviceInfoSwiftFamily(
    const TOrvoDeviceDefinition& definition)
    : TClassOrvoDeviceInfo(definition, std::make_unique<TSwiftParametersClass>())
{
    SetLogicalInformationPollingMode(true);
}

TSwiftParametersStruct TClassOrvoDeviceInfoSwiftFamily::ParametersData() const
{
    // The lock is held while the data is copied out, so the copy never mixes two decodes.
    const TRecordsLock lock = LockRecords();
    return static_cast<const TSwiftParametersClass&>(Parameters()).Data();
}

// A serial number with any problem is rejected before anything is queued; false then means either
// a rejected number or a failed add.
bool TClassOrvoDeviceInfoSwiftFamily::QueueSerialNumberWrite(const QString& serialNumber)
{
    if (!OrvoSerialNumberProblem(serialNumber, TOrvoSerialNumberForm::WithRegion).isEmpty())
        return false;
    return AddCommandSetToTaskList(
        OrvoCommand::SerialNumberWrite, 0, Swift::SerialNumberBody(serialNumber));
}

// When the definition has no area of that name, nothing is changed and false is returned.
// Otherwise both the editing and finished flags are set, and the area's countdown gets the given
// count.
bool TClassOrvoDeviceInfoSwiftFamily::Hold(const char* area, uint8_t count)
{
    const TOrvoEditArea* a = FindEditArea(Definition(), area);
    if (!a)
        return false;
    SetLogicalInformation(a->EditingFlag, true);
    SetLogicalInformation(a->FinishedFlag, true);
    SetLogicalInformationCount(a->CountIndex, count);
    return true;
}

// The call comes before && so every read-back is attempted even after a failure. The result is
// true only when every add succeeded, and the read-backs are queued in the order given, after the
// write.
bool TClassOrvoDeviceInfoSwiftFamily::QueueWrite(
    uint8_t cmd, uint8_t index, const QByteArray& body, std::initializer_list<TOrvoCmd> readBacks)
{
    bool ok = AddCommandSetToTaskList(cmd, index, body);
    for (const TOrvoCmd& c : readBacks)
        ok = AddReadBackToTaskList(c.Cmd, c.Index) && ok;
    return ok;
}

// ---- SwiftZ and SwiftY ----------------------------------------------------------------------

TClassOrvoDeviceInfoSwiftAlarmBoard::TClassOrvoDeviceInfoSwiftAlarmBoard(
    const TOrvoDeviceDefinition& definition, const TSwiftAlarmBoardMember& member)
    : TClassOrvoDeviceInfoSwiftFamily(definition)
    , fMember(member)
{
}

ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoSwiftAlarmBoard, TSwiftStatusGral, StatusGral, fStatus.StatusGral)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftAlarmBoard, TSwiftZStatus, Status, fStatus)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftAlarmBoard, TSwiftZConfigurableInformation,
    DeviceConfigurableInformation, fDeviceConfigurableInformation)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfoSwiftAlarmBoard, TSwiftZConfigurableInformation,
    ToSetDeviceConfigurableInformation, fToSetDeviceConfigurableInformation)

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftAlarmBoard, std::optional<SwiftPages::TTimes>,
    ConfigTimesAsRead, fConfigTimesAsRead)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoSwiftAlarmBoard, bool, StatusTimesReported, fStatusTimesReported)

void TClassOrvoDeviceInfoSwiftAlarmBoard::SetAlarmsInstalledChanged(bool value)
{
    const TRecordsLock lock = LockRecords();
    fDeviceConfigurableInformation.AlarmsInstalledChanged = value;
}

// Status pages 0 and 1 and configuration page 0 are decoded here. DecodeConfigPage0 differs
// between SwiftZ and SwiftY, and every other reply goes to the general base.
void TClassOrvoDeviceInfoSwiftAlarmBoard::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    if (reply.Is(OrvoCommand::Status, 0))
        DecodeStatusPage0(r);
    else if (reply.Is(OrvoCommand::Status, 1))
        OrvoDecodePage<SwiftPages::TAlarmBoardStatusPage1>(r, fStatus);
    else if (reply.Is(OrvoCommand::Config, 0))
        DecodeConfigPage0(r);
    else
        TClassOrvoDeviceInfo::DecodeReply(reply);
}

// A failed decode of the fixed part stops here, leaving the times as they were.
void TClassOrvoDeviceInfoSwiftAlarmBoard::DecodeStatusPage0(TOrvoByteReader& r)
{
    if (!OrvoDecodePage<SwiftPages::TAlarmBoardStatusPage0>(
            r, fStatus, fDeviceConfigurableInformation))
        return;
    // The running timers come only in the long page; whatever follows a short one is not them.
    if (r.Remaining() >= SwiftPages::SwiftZStatusPage0Long - SwiftPages::SwiftZStatusPage0Short) {
        // Seeded with the current times; the decode then overwrites them from the page.
        // fStatusTimesReported stays true once any long page has arrived.
        SwiftPages::TTimes t { fStatus.TxLowerPowerTimeHigh, fStatus.TxLowerPowerTimeLow };
        OrvoDecodePage<SwiftPages::TTimesPage>(r, t);
        fStatus.TxLowerPowerTimeHigh = t.High;
        fStatus.TxLowerPowerTimeLow = t.Low;
        fStatusTimesReported = true;
    }
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueInterface(uint8_t interface, uint8_t rs485Address)
{
    // The write is queued even when no edit area of that name exists.
    Hold("rs485 address", SwiftHold::RS485Changed);
    // A default record carries only the two fields set here; ConfigBody encodes the fields that
    // belong to that page index.
    TSwiftZConfigurableInformation c;
    c.UartMode = interface;
    c.RS485Address = rs485Address;
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetInterface,
        ConfigBody(SwiftZ::SetInterface, c), { Config0 });
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueVref(uint8_t vrcon)
{
    // The hold ends by itself: without a countdown the Vref field would never follow the board
    // again.
    Hold("configuration", SwiftHold::Configuration);
    TSwiftZConfigurableInformation c;
    c.vrcon = vrcon;
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetVref, ConfigBody(SwiftZ::SetVref, c),
        { Status0, Config0 });
}

// Point 1 takes the board's current coupled AD reading together with the power the user measured,
// in tenths. For example, 10.5 dBm is stored as 105. Both are stored in the records before the
// copy, so point 2 can use them.
bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueCalibrationPoint1(double minimumPowerDbm)
{
    TSwiftZConfigurableInformation c;
    {
        const TRecordsLock lock = LockRecords();
        fDeviceConfigurableInformation.ADInit = fStatus.ADCOUP;
        fDeviceConfigurableInformation.PotInit = tenthsOf(minimumPowerDbm);
        c = fDeviceConfigurableInformation;
    }
    Hold("calibration point 1", SwiftHold::PotMinima);
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetCalibrationPoints,
        ConfigBody(SwiftZ::SetCalibrationPoints, c), { Config0 });
}

// Point 2 is combined with the stored point 1. A refused multiplier returns before anything is
// stored or queued, so the records keep the earlier point 2.
Swift::TCalibrationResult TClassOrvoDeviceInfoSwiftAlarmBoard::QueueCalibrationPoint2(
    double finalPowerDbm)
{
    TSwiftZConfigurableInformation c;
    {
        const TRecordsLock lock = LockRecords();
        c = fDeviceConfigurableInformation;
        c.ADFinal = fStatus.ADCOUP;
        c.PotFinal = tenthsOf(finalPowerDbm);
    }
    Swift::TCalibrationResult result
        = Swift::SwiftZMultiplier(c.ADInit, c.PotInit, c.ADFinal, c.PotFinal);
    if (!result.Multiplier) {
        Log(QStringLiteral("Calibration refused: ") + result.Problem);
        return result;
    }
    c.Multiplicador = *result.Multiplier;
    {
        const TRecordsLock lock = LockRecords();
        fDeviceConfigurableInformation.ADFinal = c.ADFinal;
        fDeviceConfigurableInformation.PotFinal = c.PotFinal;
        fDeviceConfigurableInformation.Multiplicador = c.Multiplicador;
    }
    // Logs the slope in dB per AD step. For example, (305 - 105) / (600 - 200) / 10 gives 0.05.
    Log(QStringLiteral("(%1-%2) / (%3-%4) = %5")
            .arg(c.PotFinal)
            .arg(c.PotInit)
            .arg(c.ADFinal)
            .arg(c.ADInit)
            .arg((double(c.PotFinal) - c.PotInit) / (double(c.ADFinal) - c.ADInit) / 10.0));
    Hold("calibration point 2", SwiftHold::PotFinal);
    // The points are written first without a read-back. The multiplier write carries the single
    // configuration read-back, so that read-back follows both writes.
    bool ok = QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetCalibrationPoints,
        ConfigBody(SwiftZ::SetCalibrationPoints, c));
    ok = QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetMultiplier,
             ConfigBody(SwiftZ::SetMultiplier, c), { Config0 })
        && ok;
    if (!ok)
        result.Problem = QStringLiteral("The calibration could not be queued.");
    return result;
}

// Neither holds an area nor asks for a read-back.
bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueMultiplier(uint16_t thousandths)
{
    TSwiftZConfigurableInformation c;
    c.Multiplicador = thousandths;
    return QueueWrite(
        OrvoCommand::ConfigWrite, SwiftZ::SetMultiplier, ConfigBody(SwiftZ::SetMultiplier, c));
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueForcedPoints(
    uint16_t adInit, int16_t potInit, uint16_t adFinal, int16_t potFinal)
{
    // Two points with the same AD value give no slope, so they are refused before anything is
    // queued.
    if (adInit == adFinal)
        return false;
    TSwiftZConfigurableInformation c;
    c.ADInit = adInit;
    c.PotInit = potInit;
    c.ADFinal = adFinal;
    c.PotFinal = potFinal;
    const QByteArray body = ConfigBody(SwiftZ::SetCalibrationPoints, c);
    // The same body is queued twice, the first time followed by a configuration read-back; the
    // result is true only when both were queued.
    const bool ok
        = QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetCalibrationPoints, body, { Config0 });
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetCalibrationPoints, body) && ok;
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueFilter(uint8_t index)
{
    // After the filter change, status page 0 is read back rather than the configuration page.
    Hold("power filter", SwiftHold::AD);
    TSwiftZConfigurableInformation c;
    c.AdSampleRatio = index;
    return QueueWrite(
        OrvoCommand::ConfigWrite, SwiftZ::SetFilter, ConfigBody(SwiftZ::SetFilter, c), { Status0 });
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueRelayLogic(
    uint8_t relayLogic, uint8_t relayInstalled)
{
    Hold("relay logic", SwiftHold::RelayConfig);
    TSwiftZConfigurableInformation c;
    c.RelayLogicaConfig = relayLogic;
    c.RelayInstalled = relayInstalled;
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetRelayLogic,
        ConfigBody(SwiftZ::SetRelayLogic, c), { Config0 });
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueEnabledMask(const TSwiftZConfigurableInformation& c)
{
    Hold("configuration", SwiftHold::Configuration);
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetEnabledMask,
        ConfigBody(SwiftZ::SetEnabledMask, c), { Status0 });
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueInstalledMask(
    const TSwiftZConfigurableInformation& c)
{
    Hold("configuration", SwiftHold::Configuration);
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetInstalledMask,
        ConfigBody(SwiftZ::SetInstalledMask, c), { Status0 });
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueRelaySet(const TSwiftZConfigurableInformation& c)
{
    Hold("configuration", SwiftHold::Configuration);
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetRelaySet,
        ConfigBody(SwiftZ::SetRelaySet, c), { Status0 });
}

bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueUartTimeouts(uint8_t masterMs, uint8_t slave200ms)
{
    Hold("slave timeout", SwiftHold::TimeoutUart);
    TSwiftZConfigurableInformation c;
    c.TimeOutUartSlave_ms = masterMs;
    c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries = slave200ms;
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetUartTimeouts,
        ConfigBody(SwiftZ::SetUartTimeouts, c), { Config0 });
}

// An empty list of writes means the row gave nothing to send, and nothing is queued. Otherwise
// every write is attempted, the change flag and hold are set, and a single configuration read-back
// follows all the writes.
bool TClassOrvoDeviceInfoSwiftAlarmBoard::QueueAssign(
    int row, uint8_t interface, uint8_t rs485Address)
{
    const QList<TSwiftWrite> writes = fMember.AssignWrites(row, interface, rs485Address);
    if (writes.isEmpty())
        return false;
    bool ok = true;
    for (const TSwiftWrite& w : writes)
        ok = AddCommandSetToTaskList(w.Cmd, w.Index, w.Body) && ok;
    SetAlarmsInstalledChanged(true);
    Hold("board type", SwiftHold::AlarmsInstalledChanged);
    return AddReadBackToTaskList(Config0.Cmd, Config0.Index) && ok;
}

// ---- SwiftZ ---------------------------------------------------------------------------------

TClassOrvoDeviceInfoSwiftZ::TClassOrvoDeviceInfoSwiftZ()
    : TClassOrvoDeviceInfoSwiftAlarmBoard(SwiftZDefinition, SwiftZMember)
{
}

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftZ, bool, CurrentAndLastReadFirstTimeEnabledToUpdate,
    fCurrentAndLastReadFirstTimeEnabledToUpdate)

void TClassOrvoDeviceInfoSwiftZ::SetCurrentAndLastReadFirstTimeEnabledToUpdate(bool value)
{
    const TRecordsLock lock = LockRecords();
    fCurrentAndLastReadFirstTimeEnabledToUpdate = value;
}
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftZ, TSwiftZChangeValues, Current, fCurrent)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftZ, TSwiftZChangeValues, Last, fLast)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftZ, uint16_t, LastSetConfig4Count, fLastSetConfig4Count)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwiftZ, uint16_t, LastSetConfig6Count, fLastSetConfig6Count)

bool TClassOrvoDeviceInfoSwiftZ::CurrentAndLastReadFirstTime() const
{
    const TRecordsLock lock = LockRecords();
    // True only when every Known bit is set.
    return fKnown == KnownAll;
}

bool TClassOrvoDeviceInfoSwiftZ::PowerLowTimeKnown() const
{
    const TRecordsLock lock = LockRecords();
    return (fKnown & KnownTimes) != 0;
}

void TClassOrvoDeviceInfoSwiftZ::SetCurrentRetLossThreshold(uint16_t value)
{
    const TRecordsLock lock = LockRecords();
    fCurrent.RetLossThreshold = value;
    fKnown |= KnownThreshold;
}

void TClassOrvoDeviceInfoSwiftZ::SetCurrentVSWRDetectionTXPower(int16_t value)
{
    const TRecordsLock lock = LockRecords();
    fCurrent.VSWRDetectionTXPower = value;
    fKnown |= KnownDetection;
}

void TClassOrvoDeviceInfoSwiftZ::SetCurrentReturnLossAlarmSensitivity(uint16_t value)
{
    const TRecordsLock lock = LockRecords();
    fCurrent.ReturnLossAlarmSensitivity = value;
    fKnown |= KnownSensitivity;
}

void TClassOrvoDeviceInfoSwiftZ::SetCurrentNivelAlarmaTxPowerLow(int16_t value)
{
    const TRecordsLock lock = LockRecords();
    fCurrent.NivelAlarmaTxPowerLow = value;
    fKnown |= KnownLevel;
}

void TClassOrvoDeviceInfoSwiftZ::SetCurrentTxLowerPowerTimeLow(uint32_t value)
{
    const TRecordsLock lock = LockRecords();
    fCurrent.TxLowerPowerTimeLow = value;
    // The time-high is always sent as its fixed value, so a user's time-low completes both.
    if (!(fKnown & KnownTimes))
        fCurrent.TxLowerPowerTimeHigh = Swift::SentTimeHigh;
    fKnown |= KnownTimes;
}

// The times and the RS485 address are read only when the page is at least as long as the long
// form. Once a long page has been seen, a short one no longer overwrites them. Before any long
// page, the address is read from the short form. The times are stored divided by 10 with integer
// division, so 1234 becomes 123.
void TClassOrvoDeviceInfoSwiftZ::DecodeConfigPage0(TOrvoByteReader& r)
{
    TSwiftZConfigurableInformation& c = fDeviceConfigurableInformation;
    if (!OrvoDecodePage<SwiftPages::TSwiftZConfigPage0>(r, c))
        return;
    const qsizetype rest = r.Remaining();
    const qsizetype fixed = SwiftPages::SwiftZConfigPage0Short - 1;
    SwiftPages::TTimes times;
    const bool withTimes = rest >= SwiftPages::SwiftZConfigPage0Long - fixed;
    if (withTimes) {
        fLongConfigSeen = true;
        OrvoDecodePage<SwiftPages::TTimesPage>(r, times);
        fConfigTimesAsRead = times;
        c.UmbralTxLowerPowerTimeHigh = times.High / 10;
        c.UmbralTxLowerPowerTimeLow = times.Low / 10;
        OrvoDecodePage<SwiftPages::TRS485AddressPage>(r, c);
    } else if (!fLongConfigSeen) {
        OrvoDecodePage<SwiftPages::TRS485AddressPage>(r, c);
    } else if (rest > 0) {
        Log(QStringLiteral("Configuration reply shorter than the board's long form: the times "
                           "and the RS485 address are kept"));
    }
    // The first-time copy runs only while it is enabled and some value is still unknown; times is
    // only meaningful when withTimes is true.
    if (fCurrentAndLastReadFirstTimeEnabledToUpdate && fKnown != KnownAll)
        CopyFirstTime(withTimes, times.High, times.Low);
}

// Each value is copied at most once, from this reply, into both current and last. Because the two
// are then equal, the send methods see no pending change.
void TClassOrvoDeviceInfoSwiftZ::CopyFirstTime(bool withTimes, uint32_t timeHigh, uint32_t timeLow)
{
    const TSwiftZConfigurableInformation& c = fDeviceConfigurableInformation;
    // A value the user is editing, or has already set, is not overwritten; it is taken from a
    // later reply once its edit has ended, if the user never set it.
    const bool umbralEdited = LogicalInformation(SwiftFlag::EditingConfigUmbral);
    const bool powerLowEdited = LogicalInformation(SwiftFlag::EditingTimeoutTxPowerLow);
    auto take = [this](TKnown which, bool edited, auto& current, auto& last, int value) {
        if ((fKnown & which) || edited)
            return;
        // The int argument is converted back to the field's own type, so each field keeps its
        // signedness.
        current = std::remove_reference_t<decltype(current)>(value);
        last = current;
        fKnown |= which;
    };
    take(KnownThreshold, umbralEdited, fCurrent.RetLossThreshold, fLast.RetLossThreshold,
        c.UmbralRetLoss);
    take(KnownDetection, umbralEdited, fCurrent.VSWRDetectionTXPower, fLast.VSWRDetectionTXPower,
        c.UmbralRetLowPowerTxMin);
    take(KnownSensitivity, umbralEdited, fCurrent.ReturnLossAlarmSensitivity,
        fLast.ReturnLossAlarmSensitivity, c.UmbralCtaCantMediciones);
    take(KnownLevel, powerLowEdited, fCurrent.NivelAlarmaTxPowerLow, fLast.NivelAlarmaTxPowerLow,
        c.NivelAlarmaTxPowerLow);
    if (withTimes && !(fKnown & KnownTimes) && !powerLowEdited) {
        fCurrent.TxLowerPowerTimeHigh = fLast.TxLowerPowerTimeHigh = timeHigh;
        fCurrent.TxLowerPowerTimeLow = fLast.TxLowerPowerTimeLow = timeLow;
        fKnown |= KnownTimes;
    }
}

// Nothing is sent until all three values are known or when none differs from last. Last is updated
// and the counter raised under the lock, before the write is queued.
bool TClassOrvoDeviceInfoSwiftZ::SendReturnLossChange()
{
    TSwiftReturnLossSetting setting;
    {
        const TRecordsLock lock = LockRecords();
        const uint8_t needed = KnownThreshold | KnownDetection | KnownSensitivity;
        if ((fKnown & needed) != needed)
            return false;
        if (fCurrent.RetLossThreshold == fLast.RetLossThreshold
            && fCurrent.VSWRDetectionTXPower == fLast.VSWRDetectionTXPower
            && fCurrent.ReturnLossAlarmSensitivity == fLast.ReturnLossAlarmSensitivity)
            return false;
        fLast.RetLossThreshold = fCurrent.RetLossThreshold;
        fLast.VSWRDetectionTXPower = fCurrent.VSWRDetectionTXPower;
        fLast.ReturnLossAlarmSensitivity = fCurrent.ReturnLossAlarmSensitivity;
        // The setting carries an int16, so larger thresholds are capped; 40000 is sent as 32767.
        setting.Threshold = int16_t(std::min<int>(fCurrent.RetLossThreshold, 32767));
        setting.MinimumTxPower = fCurrent.VSWRDetectionTXPower;
        setting.Sensitivity = fCurrent.ReturnLossAlarmSensitivity;
        ++fLastSetConfig4Count;
    }
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftZ::SetReturnLoss,
        SwiftZ::ReturnLossBody(setting), { Config0 });
}

// Needs the level and the times to be known. The time-high on the wire is always the fixed
// SentTimeHigh, whatever fCurrent holds.
bool TClassOrvoDeviceInfoSwiftZ::SendPowerLowChange()
{
    TSwiftPowerLowSetting setting;
    {
        const TRecordsLock lock = LockRecords();
        const uint8_t needed = KnownLevel | KnownTimes;
        if ((fKnown & needed) != needed)
            return false;
        if (fCurrent.NivelAlarmaTxPowerLow == fLast.NivelAlarmaTxPowerLow
            && fCurrent.TxLowerPowerTimeHigh == fLast.TxLowerPowerTimeHigh
            && fCurrent.TxLowerPowerTimeLow == fLast.TxLowerPowerTimeLow)
            return false;
        fLast.NivelAlarmaTxPowerLow = fCurrent.NivelAlarmaTxPowerLow;
        fLast.TxLowerPowerTimeHigh = fCurrent.TxLowerPowerTimeHigh;
        fLast.TxLowerPowerTimeLow = fCurrent.TxLowerPowerTimeLow;
        setting.Level = fCurrent.NivelAlarmaTxPowerLow;
        setting.TimeHigh = Swift::SentTimeHigh;
        setting.TimeLow = fCurrent.TxLowerPowerTimeLow;
        ++fLastSetConfig6Count;
    }
    return QueueWrite(
        OrvoCommand::ConfigWrite, SwiftZ::SetPowerLow, SwiftZ::PowerLowBody(setting), { Config0 });
}

// ---- SwiftY ---------------------------------------------------------------------------------

TClassOrvoDeviceInfoSwiftY::TClassOrvoDeviceInfoSwiftY()
    : TClassOrvoDeviceInfoSwiftAlarmBoard(SwiftYDefinition, SwiftYMember)
{
}

// Unlike SwiftZ, the times are stored as read, without division, and only when their decode
// succeeds.
void TClassOrvoDeviceInfoSwiftY::DecodeConfigPage0(TOrvoByteReader& r)
{
    TSwiftZConfigurableInformation& c = fDeviceConfigurableInformation;
    if (!OrvoDecodePage<SwiftPages::TSwiftYConfigPage0>(r, c))
        return;
    // SwiftY keeps its times as sent, in tenths of seconds; a short page has none.
    SwiftPages::TTimes times;
    if (r.Remaining() >= SwiftPages::SwiftYConfigPage0Long - 45
        && OrvoDecodePage<SwiftPages::TTimesPage>(r, times)) {
        fConfigTimesAsRead = times;
        c.UmbralTxLowerPowerTimeHigh = times.High;
        c.UmbralTxLowerPowerTimeLow = times.Low;
    }
}

// Holds the return-loss area, then queues the write with a configuration read-back.
bool TClassOrvoDeviceInfoSwiftY::QueueReturnLoss(const TSwiftReturnLossSetting& r)
{
    Hold("return loss", SwiftHold::UmbralApplied);
    return QueueWrite(
        OrvoCommand::ConfigWrite, SwiftY::SetReturnLoss, SwiftY::ReturnLossBody(r), { Config0 });
}

bool TClassOrvoDeviceInfoSwiftY::QueuePowerLow(int16_t level)
{
    Hold("power low", SwiftHold::PowerLowLevelApplied);
    TSwiftPowerLowSetting p;
    p.Level = level;
    return QueueWrite(
        OrvoCommand::ConfigWrite, SwiftY::SetPowerLow, SwiftY::PowerLowBody(p), { Config0 });
}

// ---- Swift and SwiftX -----------------------------------------------------------------------

TClassOrvoDeviceInfoSwift::TClassOrvoDeviceInfoSwift()
    : TClassOrvoDeviceInfoSwift(SwiftDefinition)
{
}

TClassOrvoDeviceInfoSwift::TClassOrvoDeviceInfoSwift(const TOrvoDeviceDefinition& definition)
    : TClassOrvoDeviceInfoSwiftFamily(definition)
{
}

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwift, TSwiftStatusGral, StatusGral, fStatus.StatusGral)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwift, TSwiftStatus, Status, fStatus)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoSwift, TSwiftConfigurableInformation,
    DeviceConfigurableInformation, fDeviceConfigurableInformation)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfoSwift, TSwiftConfigurableInformation,
    ToSetDeviceConfigurableInformation, fToSetDeviceConfigurableInformation)

void TClassOrvoDeviceInfoSwift::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    TSwiftConfigurableInformation& c = fDeviceConfigurableInformation;
    // The SwiftX extras are decoded only after the base page decoded and only on models reporting
    // extras.
    if (reply.Is(OrvoCommand::Status, 0)) {
        if (OrvoDecodePage<SwiftPages::TSwiftStatusPage0>(r, fStatus, c) && HasExtras())
            OrvoDecodePage<SwiftPages::TSwiftXStatusPage0Extra>(r, c);
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        if (OrvoDecodePage<SwiftPages::TSwiftConfigPage0>(r, c) && HasExtras())
            OrvoDecodePage<SwiftPages::TSwiftXConfigPage0Extra>(r, c);
    } else {
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}

bool TClassOrvoDeviceInfoSwift::QueueVref(uint8_t vrcon)
{
    Hold("configuration", SwiftHold::Tab);
    TSwiftConfigurableInformation c;
    c.vrcon = vrcon;
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetVref,
        Swift::ConfigBody(Swift::SetVref, c), { Status0, Config0 });
}

// Takes the board's current isolated and coupled AD readings as the new offsets, stores them in
// the records, then sends the whole record.
bool TClassOrvoDeviceInfoSwift::QueueOffsets()
{
    TSwiftConfigurableInformation c;
    {
        const TRecordsLock lock = LockRecords();
        fDeviceConfigurableInformation.bAislado = fStatus.ADAIS;
        fDeviceConfigurableInformation.bAcoplado = fStatus.ADCOUP;
        c = fDeviceConfigurableInformation;
    }
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetOffsets,
        Swift::ConfigBody(Swift::SetOffsets, c), { Config0 });
}

// Starts from a locked copy of the read configuration. Forward goes to bAcoplado and reverse to
// bAislado.
bool TClassOrvoDeviceInfoSwift::QueueForcedOffsets(uint16_t forward, uint16_t reverse)
{
    TSwiftConfigurableInformation c = DeviceConfigurableInformation();
    c.bAcoplado = forward;
    c.bAislado = reverse;
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetOffsets,
        Swift::ConfigBody(Swift::SetOffsets, c), { Config0 });
}

bool TClassOrvoDeviceInfoSwift::QueueForcedMultiplier(uint16_t thousandths)
{
    TSwiftConfigurableInformation c = DeviceConfigurableInformation();
    c.Multiplicador = thousandths;
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetMultiplier,
        Swift::ConfigBody(Swift::SetMultiplier, c), { Config0 });
}

bool TClassOrvoDeviceInfoSwift::QueueMinimumPower(double minimumPowerDbm)
{
    TSwiftConfigurableInformation c;
    // Stored in tenths; 12.3 dBm becomes 123.
    c.M = tenthsOf(minimumPowerDbm);
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetMinimumPower,
        Swift::ConfigBody(Swift::SetMinimumPower, c), { Config0 });
}

// Uses the stored minimum power, in tenths (105 gives 10.5 dBm), together with the coupled reading
// and offset. The records are not updated with the multiplier; only the read-back shows it.
Swift::TCalibrationResult TClassOrvoDeviceInfoSwift::QueueMultiplier(double txPowerDbm)
{
    TSwiftConfigurableInformation c;
    uint16_t adcoup = 0;
    {
        const TRecordsLock lock = LockRecords();
        c = fDeviceConfigurableInformation;
        adcoup = fStatus.ADCOUP;
    }
    Swift::TCalibrationResult result
        = Swift::SwiftMultiplier(txPowerDbm, c.M / 10.0, adcoup, c.bAcoplado);
    if (!result.Multiplier) {
        Log(QStringLiteral("Calibration refused: ") + result.Problem);
        return result;
    }
    c.Multiplicador = *result.Multiplier;
    if (!QueueWrite(OrvoCommand::ConfigWrite, Swift::SetMultiplier,
            Swift::ConfigBody(Swift::SetMultiplier, c), { Config0 }))
        result.Problem = QStringLiteral("The calibration could not be queued.");
    return result;
}

bool TClassOrvoDeviceInfoSwift::QueueThresholds(const TSwiftConfigurableInformation& c)
{
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetThresholds,
        Swift::ConfigBody(Swift::SetThresholds, c), { Config0 });
}

bool TClassOrvoDeviceInfoSwift::QueuePowerLow(int16_t level)
{
    TSwiftConfigurableInformation c;
    c.NivelAlarmaTxPowerLow = level;
    return QueueWrite(OrvoCommand::ConfigWrite, Swift::SetPowerLow,
        Swift::ConfigBody(Swift::SetPowerLow, c), { Config0 });
}

bool TClassOrvoDeviceInfoSwift::QueueStatusBlock()
{
    // Sends the status block with a status page 0 read-back.
    return QueueWrite(OrvoCommand::StatusWrite, 0, Swift::StatusBlockBody(), { Status0 });
}

TClassOrvoDeviceInfoSwiftX::TClassOrvoDeviceInfoSwiftX()
    : TClassOrvoDeviceInfoSwift(SwiftXDefinition)
{
}

void TClassOrvoDeviceInfoSwiftX::DecodeReply(TOrvoReply& reply)
{
    TClassOrvoDeviceInfoSwift::DecodeReply(reply);
    // From the version the device object holds, so a cut version page changes nothing.
    if (reply.Is(OrvoCommand::Info, 0)) {
        const TSoftVersion v = FirmwareInfo().Version;
        SetLogicalInformation(
            SwiftFlag::IsVersion1_4orSuperior, (v.Major == 1 && v.Minor > 3) || v.Major > 1);
    }
}

bool TClassOrvoDeviceInfoSwiftX::AlarmAntennaEnabled() const
{
    // Each of the four alarms is one index of the enabled mask, from 0 to 3.
    return DeviceConfigurableInformation().AlarmEnabledMask(0);
}

bool TClassOrvoDeviceInfoSwiftX::AlarmOverloadEnabled() const
{
    return DeviceConfigurableInformation().AlarmEnabledMask(1);
}

bool TClassOrvoDeviceInfoSwiftX::AlarmCommErrorEnabled() const
{
    return DeviceConfigurableInformation().AlarmEnabledMask(2);
}

bool TClassOrvoDeviceInfoSwiftX::AlarmTxPowerLowEnabled() const
{
    return DeviceConfigurableInformation().AlarmEnabledMask(3);
}

bool TClassOrvoDeviceInfoSwiftX::QueueFilter(uint8_t index)
{
    // Older firmware is refused before any hold is set or anything is queued.
    if (!IsVersion1_4orSuperior())
        return false;
    Hold("power filter", SwiftHold::AD);
    TSwiftConfigurableInformation c;
    c.ADCantSamples = index;
    // Configuration page 0 after status page 0: one request is answered at a time, so whoever
    // has the answer to both knows the status page it has was asked for after the write.
    return QueueWrite(
        OrvoCommand::ConfigWrite, SwiftX::SetFilter, SwiftX::FilterBody(c), { Status0, Config0 });
}

bool TClassOrvoDeviceInfoSwiftX::QueueAlarmsEnabled(const TSwiftConfigurableInformation& c)
{
    // Older firmware is refused before any hold is set or anything is queued.
    if (!IsVersion1_4orSuperior())
        return false;
    Hold("alarm enable", SwiftHold::Tab);
    return QueueWrite(OrvoCommand::ConfigWrite, SwiftX::SetAlarmsEnabled,
        SwiftX::AlarmsEnabledBody(c), { Config0 });
}

// ---- Martin ---------------------------------------------------------------------------------

TClassOrvoDeviceInfoMartin::TClassOrvoDeviceInfoMartin()
    : TClassOrvoDeviceInfoSwiftFamily(MartinDefinition)
{
}

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoMartin, TMartinStatus, Status, fStatus)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoMartin, TMartinConfigurableInformation,
    DeviceConfigurableInformation, fDeviceConfigurableInformation)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfoMartin, TMartinConfigurableInformation,
    ToSetDeviceConfigurableInformation, fToSetDeviceConfigurableInformation)

void TClassOrvoDeviceInfoMartin::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    if (reply.Is(OrvoCommand::Status, 0)) {
        // The current key input is passed in and the page decode may change it. The flag is
        // updated only when the decode succeeds.
        uint8_t input = LogicalInformation(SwiftFlag::InputTecla) ? 1 : 0;
        if (OrvoDecodePage<SwiftPages::TMartinStatusPage0>(
                r, fStatus, fDeviceConfigurableInformation, input))
            SetLogicalInformation(SwiftFlag::InputTecla, input != 0);
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        OrvoDecodePage<SwiftPages::TMartinConfigPage0>(r, fDeviceConfigurableInformation);
    } else {
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}

bool TClassOrvoDeviceInfoMartin::QueueConfiguration(const TMartinConfigurableInformation& c)
{
    Hold("configuration", SwiftHold::Tab);
    // Martin sends its whole configuration as page 0, followed by a configuration read-back.
    return QueueWrite(OrvoCommand::ConfigWrite, 0, Martin::ConfigBody(c), { Config0 });
}
