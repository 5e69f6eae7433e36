/*
 * Builds the console's view of three board families: the alarm boards (SwiftZ and SwiftY), Swift
 * and SwiftX, and Martin. For each family it provides readable field lists, write settings, a
 * multi-line text report and a one-line status summary. Every field pairs a name with the pages
 * (Status0, Status1, Config0, Info0) it depends on and a getter that casts the device to its
 * family type and reads the decoded Status or DeviceConfigurableInformation record. Each accept
 * function copies the board's configuration, applies the user's changes through the family's field
 * setters, and builds the ConfigWrite bodies. It then asks the device to queue them and names the
 * pages to read back afterwards. Reports call readAll per page, so each line is wrapped by IfRead
 * and marked unread until its pages are decoded.
 */
#include "devices/models/swift/SwiftFamilyFields.h"

#include "devices/models/swift/SwiftDeviceInfo.h"
#include "devices/models/swift/SwiftFieldLists.h"
#include "devices/report/OrvoDeviceReport.h"

#include <algorithm>
#include <functional>

using namespace OrvoReport;

namespace {

using TAlarmBoard = TClassOrvoDeviceInfoSwiftAlarmBoard;
using TSwiftDevice = TClassOrvoDeviceInfoSwift;
using TMartinDevice = TClassOrvoDeviceInfoMartin;

using namespace OrvoPage;

// Each macro binds a member path to its record type, so the field lists below can name status or
// configuration members without repeating the record type.
#define ALARM_STATUS(Member) ORVO_RECORD_FIELD(TSwiftZStatus, Member)
#define ALARM_CONFIG(Member) ORVO_RECORD_FIELD(TSwiftZConfigurableInformation, Member)
#define SWIFT_STATUS(Member) ORVO_RECORD_FIELD(TSwiftStatus, Member)
#define SWIFT_CONFIG(Member) ORVO_RECORD_FIELD(TSwiftConfigurableInformation, Member)
#define MARTIN_STATUS(Member) ORVO_RECORD_FIELD(TMartinStatus, Member)

// ---- SwiftZ and SwiftY ----------------------------------------------------------------------

using TAlarmConfig = TSwiftZConfigurableInformation;

// Uses a runtime type check because SwiftZ and SwiftY share the alarm-board code below, and only
// the check tells which body builder, report text and time-low rule apply.
bool isSwiftZ(const TClassOrvoDeviceInfo& device)
{
    // A null result from dynamic_cast means any other board type, including SwiftY, counts as not
    // SwiftZ.
    return dynamic_cast<const TClassOrvoDeviceInfoSwiftZ*>(&device) != nullptr;
}

// Built once and compared by exact string with TOrvoFieldChange::Name, so it must match the name
// the alarm-board field list gives this member.
const QString SwiftZTimeLowName = SwiftFamily::ConfigFieldName("UmbralTxLowerPowerTimeLow");

// The time-low a SwiftZ's 56/6 carries (tenths of seconds): the user's, when the changes set it
// (in seconds), else the board's as it sent it; nothing when the board never sent it.
std::optional<uint32_t> swiftZTimeLow(const TAlarmBoard& d, const QList<TOrvoFieldChange>& changes,
    const TSwiftZConfigurableInformation& c)
{
    // The config c already has the changes applied, so the user's value is read from it and scaled
    // from seconds to tenths: 30 s gives 300.
    for (const TOrvoFieldChange& change : changes) {
        if (change.Name == SwiftZTimeLowName)
            return c.UmbralTxLowerPowerTimeLow * 10;
    }
    // With no change naming the field, the fallback is only what the board sent. An empty optional
    // from ConfigTimesAsRead makes the whole result empty.
    const std::optional<SwiftPages::TTimes> times = d.ConfigTimesAsRead();
    return times ? std::optional<uint32_t>(times->Low) : std::nullopt;
}

// Returns an empty string for every case the accept function can handle. It returns text only when
// a SwiftZ "power low" write has no time-low to send, the same case in which alarmBoardAccept
// returns an empty result.
QString alarmBoardRefusal(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    // SwiftY and every other area never need the time-low, so they are never refused here.
    if (area != QLatin1String("power low") || !isSwiftZ(device))
        return {};
    // The cast relies on this function being reached only through alarmBoardSettings, which only
    // SwiftZSettings and SwiftYSettings return.
    const auto& d = static_cast<const TAlarmBoard&>(device);
    if (swiftZTimeLow(d, changes, d.DeviceConfigurableInformation()))
        return {};
    return QStringLiteral("the board has not reported its power-low time limit (its "
                          "configuration page is the short one), and the level is written "
                          "together with it: give %1 (seconds) as well")
        .arg(SwiftZTimeLowName);
}

// Chooses one write per area, except "board type", which may produce several. Returns the writes,
// the pages to read back and whether the device accepted the queued commands. An unknown or
// unhandled area gives an empty result.
TOrvoAcceptedWrites alarmBoardAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    auto& d = static_cast<TAlarmBoard&>(device);
    const bool z = isSwiftZ(device);
    // Works on a copy, so the device's own record is untouched here. The device is changed only by
    // the Queue and AddToTaskList calls below.
    TAlarmConfig c = d.DeviceConfigurableInformation();
    OrvoApplyFieldChanges(
        c, OrvoFieldSettersOf(SwiftFamily::AlarmBoardConfigFields(device)), area, changes);
    // Both models use the same index constants from SwiftZ, and only the body encoding differs by
    // model.
    auto body = [z](uint8_t index, const TAlarmConfig& config) {
        return z ? SwiftZ::ConfigBody(index, config) : SwiftY::ConfigBody(index, config);
    };
    // Wraps a single ConfigWrite. The queued flag comes from whichever device call queued it, so a
    // failed queue still reports the write it would have sent.
    auto one = [&](uint8_t index, const QByteArray& b, bool queued,
                   QList<TOrvoCmd> reads) -> TOrvoAcceptedWrites {
        return { { { OrvoCommand::ConfigWrite, index, b } }, reads, queued };
    };
    // A Vref change also lists Status0 for read-back, as the filter area does, while the other
    // areas read back only Config0.
    if (area == QLatin1String("configuration"))
        return one(
            SwiftZ::SetVref, body(SwiftZ::SetVref, c), d.QueueVref(c.vrcon), { Status0, Config0 });
    if (area == QLatin1String("calibration point 2")) {
        // The && short-circuits, so the read-back is not added when the multiplier could not be
        // queued, and queued is false in either failure.
        const bool queued
            = d.QueueMultiplier(c.Multiplicador) && d.AddReadBackToTaskList(OrvoCommand::Config, 0);
        return one(SwiftZ::SetMultiplier, body(SwiftZ::SetMultiplier, c), queued, { Config0 });
    }
    if (area == QLatin1String("return loss")) {
        // The same three-field setting feeds both models. SwiftZ and SwiftY differ in index, body
        // encoder and queuing call.
        const TSwiftReturnLossSetting r { c.UmbralRetLoss, c.UmbralRetLowPowerTxMin,
            c.UmbralCtaCantMediciones };
        // SwiftZ queues the raw body plus a Config read-back itself. SwiftY goes through its own
        // QueueReturnLoss with the setting.
        if (z) {
            const QByteArray b = SwiftZ::ReturnLossBody(r);
            const bool queued
                = d.AddCommandSetToTaskList(OrvoCommand::ConfigWrite, SwiftZ::SetReturnLoss, b)
                && d.AddReadBackToTaskList(OrvoCommand::Config, 0);
            return one(SwiftZ::SetReturnLoss, b, queued, { Config0 });
        }
        return one(SwiftY::SetReturnLoss, SwiftY::ReturnLossBody(r),
            static_cast<TClassOrvoDeviceInfoSwiftY&>(d).QueueReturnLoss(r), { Config0 });
    }
    if (area == QLatin1String("power low")) {
        if (z) {
            // The time-low as the board sent it, in tenths (its record keeps whole seconds), or
            // as the user gave it; never one the console does not know.
            const std::optional<uint32_t> timeLow = swiftZTimeLow(d, changes, c);
            // With no known time-low nothing is written or queued. alarmBoardRefusal supplies the
            // message for this case.
            if (!timeLow)
                return {};
            // The high time is the fixed Swift::SentTimeHigh, not the configuration's
            // UmbralTxLowerPowerTimeHigh. Only the level and the low time come from the board and
            // the user.
            const TSwiftPowerLowSetting p { c.NivelAlarmaTxPowerLow, Swift::SentTimeHigh,
                *timeLow };
            const QByteArray b = SwiftZ::PowerLowBody(p);
            const bool queued
                = d.AddCommandSetToTaskList(OrvoCommand::ConfigWrite, SwiftZ::SetPowerLow, b)
                && d.AddReadBackToTaskList(OrvoCommand::Config, 0);
            return one(SwiftZ::SetPowerLow, b, queued, { Config0 });
        }
        // For SwiftY only Level is set, and the other members of p are left as the type
        // initializes them.
        TSwiftPowerLowSetting p;
        p.Level = c.NivelAlarmaTxPowerLow;
        return one(SwiftY::SetPowerLow, SwiftY::PowerLowBody(p),
            static_cast<TClassOrvoDeviceInfoSwiftY&>(d).QueuePowerLow(c.NivelAlarmaTxPowerLow),
            { Config0 });
    }
    // Like the Vref write, the filter write asks for the status page back as well as the
    // configuration.
    if (area == QLatin1String("power filter"))
        return one(SwiftZ::SetFilter, body(SwiftZ::SetFilter, c), d.QueueFilter(c.AdSampleRatio),
            { Status0, Config0 });
    if (area == QLatin1String("relay logic"))
        return one(SwiftZ::SetRelayLogic, body(SwiftZ::SetRelayLogic, c),
            d.QueueRelayLogic(c.RelayLogicaConfig, c.RelayInstalled), { Config0 });
    if (area == QLatin1String("slave timeout"))
        return one(SwiftZ::SetUartTimeouts, body(SwiftZ::SetUartTimeouts, c),
            d.QueueUartTimeouts(
                c.TimeOutUartSlave_ms, c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries),
            { Config0 });
    if (area == QLatin1String("rs485 address"))
        return one(SwiftZ::SetInterface, body(SwiftZ::SetInterface, c),
            d.QueueInterface(c.UartMode, c.RS485Address), { Config0 });
    // The board type indexes the device's preset table. With three presets, BoardType 3 or above
    // is rejected with an empty result before any write is built.
    if (area == QLatin1String("board type")) {
        const auto presets = d.BoardTypePresets();
        if (c.BoardType >= presets.size())
            return {};
        // As in the window, where choosing a board type sets the interface to the preset's
        // before "&Assign"; the RS485 ID stays the board's.
        const auto interface = uint8_t(presets[c.BoardType].CommunicationMode & 0xFF);
        // AssignWrites may return several writes. They are copied in order, yet queued with a
        // single QueueAssign call, so Queued reflects that one call.
        TOrvoAcceptedWrites accepted;
        const QList<TSwiftWrite> writes = z
            ? SwiftZ::AssignWrites(c.BoardType, interface, c.RS485Address)
            : SwiftY::AssignWrites(c.BoardType, interface, c.RS485Address);
        for (const TSwiftWrite& w : writes)
            accepted.Writes.append({ w.Cmd, w.Index, w.Body });
        accepted.ReadBacks = { Config0 };
        accepted.Queued = d.QueueAssign(c.BoardType, interface, c.RS485Address);
        return accepted;
    }
    return {};
}

// SwiftZ and SwiftY share these settings. The writable-field list is rebuilt per device from
// AlarmBoardConfigFields(device), so it can differ between the two models.
TOrvoModelSettings alarmBoardSettings()
{
    return { [](TClassOrvoDeviceInfo& device) {
                return OrvoWritableFields(
                    OrvoFieldSettersOf(SwiftFamily::AlarmBoardConfigFields(device)));
            },
        alarmBoardAccept, alarmBoardRefusal };
}

// ---- Swift and SwiftX -----------------------------------------------------------------------

using TSwiftConfig = TSwiftConfigurableInformation;

// Every field is on the configuration tab; each of its buttons writes its own index.
struct TSwiftField
{
    // A configuration member name, turned into a field name by SwiftFamily::ConfigFieldName before
    // comparing with a change.
    const char* Member;
    // The write index whose body carries the member.
    uint8_t Index;
};
// Several members share an index: both offsets use SetOffsets, and three members use
// SetThresholds. swiftAccept removes duplicates, so changing Umbral and UmbralPtx together sends
// one thresholds write.
constexpr TSwiftField SwiftFieldIndexes[] {
    { "vrcon", Swift::SetVref },
    { "bAislado", Swift::SetOffsets },
    { "bAcoplado", Swift::SetOffsets },
    { "M", Swift::SetMinimumPower },
    { "Multiplicador", Swift::SetMultiplier },
    { "Umbral", Swift::SetThresholds },
    { "UmbralPtx", Swift::SetThresholds },
    { "UmbralCtaCantMediciones", Swift::SetThresholds },
    { "NivelAlarmaTxPowerLow", Swift::SetPowerLow },
};

// Reached only for the "power filter" and "alarm enable" areas on a SwiftX. Any area other than
// "power filter" falls through to the alarms-enabled write, and changes are applied through the
// SwiftX field list only.
TOrvoAcceptedWrites swiftXAccept(
    TClassOrvoDeviceInfoSwiftX& x, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    TSwiftConfig c = x.DeviceConfigurableInformation();
    OrvoApplyFieldChanges(c, OrvoFieldSettersOf(SwiftFamily::SwiftXConfigFields()), area, changes);
    // The filter write takes its value from ADCantSamples and reads back the status page as well.
    if (area == QLatin1String("power filter"))
        return { { { OrvoCommand::ConfigWrite, SwiftX::SetFilter, SwiftX::FilterBody(c) } },
            { Status0, Config0 }, x.QueueFilter(c.ADCantSamples) };
    return {
        { { OrvoCommand::ConfigWrite, SwiftX::SetAlarmsEnabled, SwiftX::AlarmsEnabledBody(c) } },
        { Config0 }, x.QueueAlarmsEnabled(c)
    };
}

TOrvoAcceptedWrites swiftAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    // These two areas exist only on SwiftX. A plain Swift gets an empty result instead of a write.
    if (area == QLatin1String("power filter") || area == QLatin1String("alarm enable")) {
        if (auto* x = dynamic_cast<TClassOrvoDeviceInfoSwiftX*>(&device))
            return swiftXAccept(*x, area, changes);
        return {};
    }
    // Every other Swift area is refused with an empty result. Only "configuration" is mapped
    // through the index table.
    if (area != QLatin1String("configuration"))
        return {};
    auto& d = static_cast<TSwiftDevice&>(device);
    TSwiftConfig c = d.DeviceConfigurableInformation();
    OrvoApplyFieldChanges(c, OrvoFieldSettersOf(SwiftFamily::SwiftConfigFields()), area, changes);
    // The indexes whose fields changed, in index order; the Accept alone sends the Vref.
    std::vector<uint8_t> indexes;
    // For each table entry, any change naming its member adds the entry's index once. For example,
    // changes to bAislado and Umbral give {SetOffsets, SetThresholds}, and the sort below then
    // puts them in numeric order.
    for (const TSwiftField& f : SwiftFieldIndexes) {
        for (const TOrvoFieldChange& change : changes) {
            if (change.Name == SwiftFamily::ConfigFieldName(f.Member)
                && std::find(indexes.begin(), indexes.end(), f.Index) == indexes.end())
                indexes.push_back(f.Index);
        }
    }
    std::sort(indexes.begin(), indexes.end());
    // A change list naming no table member, such as an empty one, still produces one write:
    // SetVref with the current vrcon.
    if (indexes.empty())
        indexes.push_back(Swift::SetVref);
    TOrvoAcceptedWrites accepted;
    // Starts true and is ANDed per index. One failed queue call makes the result false, but the
    // later indexes are still built and queued.
    accepted.Queued = true;
    for (uint8_t index : indexes) {
        // Every body is built from the same c, which holds all the changes, so a write for one
        // index also carries the current values of that index's other members.
        const QByteArray body = Swift::ConfigBody(index, c);
        accepted.Writes.append({ OrvoCommand::ConfigWrite, index, body });
        bool queued = false;
        switch (index) {
        case Swift::SetVref:
            queued = d.QueueVref(c.vrcon);
            break;
        case Swift::SetThresholds:
            queued = d.QueueThresholds(c);
            break;
        case Swift::SetPowerLow:
            queued = d.QueuePowerLow(c.NivelAlarmaTxPowerLow);
            break;
        // Offsets, minimum power and multiplier have no dedicated queue call, so the raw body goes
        // to the task list followed by a Config read-back.
        default:
            // The offsets, the minimum and the slope as given, rather than from a calibration.
            queued = d.AddCommandSetToTaskList(OrvoCommand::ConfigWrite, index, body)
                && d.AddReadBackToTaskList(OrvoCommand::Config, 0);
            break;
        }
        accepted.Queued = accepted.Queued && queued;
    }
    accepted.ReadBacks = { Config0 };
    // The status page is added to the read-backs only when SetVref is the first index after
    // sorting.
    if (indexes.front() == Swift::SetVref)
        accepted.ReadBacks.prepend(Status0);
    return accepted;
}

// ---- Martin ---------------------------------------------------------------------------------

using TMartinConfig = TMartinConfigurableInformation;

// Martin writes its whole configuration as one body at index 0. A non-empty LimitsProblem blocks
// the write, and martinRefusal reports the same text.
TOrvoAcceptedWrites martinAccept(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    if (area != QLatin1String("configuration"))
        return {};
    auto& d = static_cast<TMartinDevice&>(device);
    TMartinConfig c = d.DeviceConfigurableInformation();
    OrvoApplyFieldChanges(c, OrvoFieldSettersOf(SwiftFamily::MartinConfigFields()), area, changes);
    // The limits are checked on the copy with the changes applied, so an invalid change is never
    // queued.
    if (!Martin::LimitsProblem(c).isEmpty())
        return {};
    return { { { OrvoCommand::ConfigWrite, 0, Martin::ConfigBody(c) } }, { Config0 },
        d.QueueConfiguration(c) };
}

// Repeats the accept function's copy-and-apply step so the refusal text describes exactly the
// configuration the accept function would reject.
QString martinRefusal(
    TClassOrvoDeviceInfo& device, const QString& area, const QList<TOrvoFieldChange>& changes)
{
    if (area != QLatin1String("configuration"))
        return {};
    TMartinConfig c = static_cast<const TMartinDevice&>(device).DeviceConfigurableInformation();
    OrvoApplyFieldChanges(c, OrvoFieldSettersOf(SwiftFamily::MartinConfigFields()), area, changes);
    return Martin::LimitsProblem(c);
}

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString tenths(int v, const char* unit)
{
    return QString::number(v / 10.0, 'f', 1) + QLatin1Char(' ') + QLatin1String(unit);
}

// Formats a value kept in hundredths with two decimals, for example 2345 gives "23.45 dBm".
QString hundredths(int v, const char* unit)
{
    return QString::number(v / 100.0, 'f', 2) + QLatin1Char(' ') + QLatin1String(unit);
}

// Numbers relays from 1, and the model's predicate decides each byte. Two bytes that the predicate
// reads as on and off give "1 on, 2 off".
QString relays(const auto& bytes, bool (*on)(uint8_t))
{
    QStringList parts;
    for (std::size_t r = 0; r < bytes.size(); ++r)
        parts << QStringLiteral("%1 %2").arg(r + 1).arg(onOff(on(bytes[r])));
    return parts.join(QStringLiteral(", "));
}

// Reports open or closed for each of the Swift::AlarmOutputRelays outputs, numbered from 1.
QString relayOutputs(const std::array<bool, Swift::AlarmOutputRelays>& open)
{
    QStringList parts;
    for (std::size_t r = 0; r < open.size(); ++r)
        parts << QStringLiteral("%1 %2").arg(r + 1).arg(
            open[r] ? QStringLiteral("open") : QStringLiteral("closed"));
    return parts.join(QStringLiteral(", "));
}

// Both readings are converted with the same vrcon and shown to two decimals. Callers pass ADCOUP
// as forward and ADAIS as reverse.
QString adVolts(uint16_t forward, uint16_t reverse, int vrcon)
{
    return QStringLiteral("forward %1 V, reverse %2 V")
        .arg(QString::number(Swift::AdVolts(forward, vrcon), 'f', 2),
            QString::number(Swift::AdVolts(reverse, vrcon), 'f', 2));
}

// The return-loss part is appended only when asked, since the Swift report computes checks without
// it.
QString checkPowers(const Swift::TCheckPowers& p, bool returnLoss)
{
    return QStringLiteral("forward %1 dBm, reverse %2 dBm")
               .arg(QString::number(p.Forward, 'f', 2), QString::number(p.Reverse, 'f', 2))
        + (returnLoss
                ? QStringLiteral(", return loss %1 dB").arg(QString::number(p.ReturnLoss(), 'f', 2))
                : QString());
}

QString txPowerState(const Swift::TTxPowerTimer& t)
{
    if (!t.Low)
        return QStringLiteral("OK for %1").arg(tenths(int(t.Tenths), "s"));
    return QStringLiteral("LOW for %1%2")
        .arg(tenths(int(t.Tenths), "s"),
            t.PastLimit ? QStringLiteral(", past its limit") : QString());
}

// The shift binds tighter than &, so bit k-1 marks alarm k. Word 0b101 with count 4 gives "1, 3",
// bits at or above count are ignored, and no set bits gives "none".
QString alarmList(uint32_t word, int count)
{
    QStringList active;
    for (int k = 1; k <= count; ++k) {
        if (word >> (k - 1) & 1)
            active << QString::number(k);
    }
    return active.isEmpty() ? QStringLiteral("none") : active.join(QStringLiteral(", "));
}

// A value the console computes from a board's status and configuration, known once `pages`
// have been decoded.
template <class TDevice, class TStatus, class TConfig>
TOrvoDeviceField computedField(const char* name, QList<TOrvoCmd> pages,
    std::function<QJsonValue(const TStatus&, const TConfig&)> value)
{
    // The getter casts to TDevice and passes the current Status and configuration snapshots to
    // value on every read, so the field is recomputed each time it is asked for.
    return { QString::fromLatin1(name), std::move(pages), [value](TClassOrvoDeviceInfo& d) {
                const auto& board = static_cast<const TDevice&>(d);
                return value(board.Status(), board.DeviceConfigurableInformation());
            } };
}

// The detector readings in volts and the PC check's powers, as the windows show them. The
// selector comes with the readings, the calibration with the configuration.
template <class TDevice, class TStatus, class TConfig>
void addDetectorFields(TOrvoDeviceFields& out,
    Swift::TCheckPowers (*check)(const TStatus&, const TConfig&), bool returnLoss)
{
    using TValue = std::function<QJsonValue(const TStatus&, const TConfig&)>;
    // Appends each computed field to out in call order.
    const auto field = [&out](const char* name, QList<TOrvoCmd> pages, TValue value) {
        out.push_back(computedField<TDevice, TStatus, TConfig>(name, std::move(pages), value));
    };
    field("ADForwardVolts", { Status0 }, [](const TStatus& s, const TConfig& c) {
        return OrvoJsonDecimal(Swift::AdVolts(s.ADCOUP, c.vrcon), 2);
    });
    field("ADReverseVolts", { Status0 }, [](const TStatus& s, const TConfig& c) {
        return OrvoJsonDecimal(Swift::AdVolts(s.ADAIS, c.vrcon), 2);
    });
    // Each check field calls check separately, so the powers are recomputed once per field read
    // rather than shared.
    field("PcCheckForwardPower", { Status0, Config0 }, [check](const TStatus& s, const TConfig& c) {
        return OrvoJsonDecimal(check(s, c).Forward, 2);
    });
    field("PcCheckReversePower", { Status0, Config0 }, [check](const TStatus& s, const TConfig& c) {
        return OrvoJsonDecimal(check(s, c).Reverse, 2);
    });
    // Only the alarm boards pass true. The Swift fields carry no return-loss check.
    if (returnLoss)
        field(
            "PcCheckReturnLoss", { Status0, Config0 }, [check](const TStatus& s, const TConfig& c) {
                return OrvoJsonDecimal(check(s, c).ReturnLoss(), 2);
            });
}

// Values from a page not yet decoded are said to be missing.
bool readAll(const TClassOrvoDeviceInfo& d, std::initializer_list<TOrvoCmd> pages)
{
    // An empty page list counts as all read.
    for (const TOrvoCmd& p : pages) {
        if (!d.PageDecoded(p.Cmd, p.Index))
            return false;
    }
    return true;
}

} // namespace

namespace SwiftFamily {

// Appends status fields, timer fields, configuration and list fields, then the computed ones. The
// limit helper must run after OrvoAddListFields, because it replaces any field of the same name
// already listed.
TOrvoDeviceFields AlarmBoardFields(TClassOrvoDeviceInfo& device)
{
    TOrvoDeviceFields out;
    const auto status = ORVO_DEVICE_RECORD(TAlarmBoard, Status);
    status.AddFields(out, { Status0 },
        { ALARM_STATUS(StatusGral.Status_Normal), ALARM_STATUS(StatusGral.Status_Overload),
            ALARM_STATUS(ADAIS), ALARM_STATUS(ADCOUP), ALARM_STATUS(AlarmsRtdo),
            ALARM_STATUS(PoweroutAislado), ALARM_STATUS(PoweroutAcoplado),
            ALARM_STATUS(PowerDiferencia), ALARM_STATUS(CantCiclosMenorUmbral),
            ALARM_STATUS(Rele) });
    // The timers come only in the long status page, the time limits only in the long
    // configuration page: null until the board has sent one (a 0 would read as a value).
    const auto timer = [](const char* name, uint32_t TSwiftZStatus::*member) {
        // The name takes the "fStatus." prefix. The getter returns null rather than the record's
        // value until StatusTimesReported is true.
        return TOrvoDeviceField { QStringLiteral("fStatus.") + QLatin1String(name), { Status0 },
            [member](TClassOrvoDeviceInfo& d) {
                const auto& board = static_cast<const TAlarmBoard&>(d);
                return board.StatusTimesReported() ? QJsonValue(qint64(board.Status().*member))
                                                   : QJsonValue();
            } };
    };
    out.push_back(timer("TxLowerPowerTimeHigh", &TSwiftZStatus::TxLowerPowerTimeHigh));
    out.push_back(timer("TxLowerPowerTimeLow", &TSwiftZStatus::TxLowerPowerTimeLow));
    // The state the timers give, as the Status tab shows it.
    const auto timerState = [](const char* name, bool Swift::TTxPowerTimer::*member) {
        return TOrvoDeviceField { QLatin1String(name), { Status0 },
            [member](TClassOrvoDeviceInfo& d) {
                const auto& board = static_cast<const TAlarmBoard&>(d);
                if (!board.StatusTimesReported())
                    return QJsonValue();
                // Only StatusTimesReported is checked here. TxPowerTimer receives
                // ConfigTimesAsRead as it stands, which may be empty.
                return QJsonValue(
                    Swift::TxPowerTimer(board.Status(), board.ConfigTimesAsRead()).*member);
            } };
    };
    out.push_back(timerState("TxPowerLow", &Swift::TTxPowerTimer::Low));
    out.push_back(timerState("TxPowerLowPastLimit", &Swift::TTxPowerTimer::PastLimit));
    // The alarm counters and their thresholds are on Status1, separate from the main status page.
    status.AddFields(out, { Status1 }, { ALARM_STATUS(AlarmsCuenta), ALARM_STATUS(AlarmsUmbral) });
    const auto config = ORVO_DEVICE_RECORD(TAlarmBoard, DeviceConfigurableInformation);
    config.AddFields(out, { Config0 },
        { ALARM_CONFIG(ADInit), ALARM_CONFIG(PotInit), ALARM_CONFIG(ADFinal),
            ALARM_CONFIG(PotFinal), ALARM_CONFIG(AlarmsEnabledMaskByte),
            ALARM_CONFIG(AlarmsInstalledMaskByte), ALARM_CONFIG(RelayInstalled),
            ALARM_CONFIG(AlarmRelaySet) });
    // The configuration list fields for this device, read through the record's getter and tied to
    // Config0.
    OrvoAddListFields(out, config.Get, { Config0 }, SwiftFamily::AlarmBoardConfigFields(device));
    // The time limits come only in the long configuration page: null until the board has sent
    // it (a 0 would read as a value), whether or not set may write them.
    const auto limit = [&out](const char* name, uint32_t TSwiftZConfigurableInformation::*member) {
        TOrvoDeviceField field { ConfigFieldName(name), { Config0 },
            [member](TClassOrvoDeviceInfo& d) {
                const auto& board = static_cast<const TAlarmBoard&>(d);
                return board.ConfigTimesAsRead()
                    ? QJsonValue(qint64(board.DeviceConfigurableInformation().*member))
                    : QJsonValue();
            } };
        // Replacing an existing field keeps each name once in out. Without this, a time limit
        // already listed would appear twice with different null rules.
        const auto listed = std::find_if(out.begin(), out.end(),
            [&field](const TOrvoDeviceField& f) { return f.Name == field.Name; });
        if (listed != out.end())
            *listed = std::move(field);
        else
            out.push_back(std::move(field));
    };
    limit(
        "UmbralTxLowerPowerTimeHigh", &TSwiftZConfigurableInformation::UmbralTxLowerPowerTimeHigh);
    limit("UmbralTxLowerPowerTimeLow", &TSwiftZConfigurableInformation::UmbralTxLowerPowerTimeLow);
    // Alarm boards include the return-loss check.
    addDetectorFields<TAlarmBoard>(out, &Swift::AlarmBoardCheckPowers, true);
    using TAlarmValue = std::function<QJsonValue(const TSwiftZStatus&, const TAlarmConfig&)>;
    // Reports which outputs are open, computed from status and configuration together, so both
    // pages are listed.
    out.push_back(computedField<TAlarmBoard>("RelaysOpen", { Status0, Config0 },
        TAlarmValue([](const TSwiftZStatus& s, const TAlarmConfig& c) {
            return OrvoJsonValue(Swift::AlarmRelaysOpen(s, c));
        })));
    // Alarm 4's counter as the Status tab and the report count it.
    out.push_back({ QStringLiteral("CommunicationCount"), { Status1 }, [](TClassOrvoDeviceInfo& d) {
                       // Works on a copy of the status. The report applies the same
                       // CommunicationCount to AlarmsCuenta[3], the fourth of its sixteen
                       // counters.
                       const TSwiftZStatus s = static_cast<const TAlarmBoard&>(d).Status();
                       return QJsonValue(Swift::CommunicationCount(s.AlarmCuenta(4)));
                   } });
    out.push_back(computedField<TAlarmBoard>("VSWRTxPowerTooLow", { Status0, Config0 },
        TAlarmValue([](const TSwiftZStatus& s, const TAlarmConfig& c) {
            return QJsonValue(Swift::VswrTxPowerTooLow(s, c));
        })));
    return out;
}

// Shared by Swift and SwiftX. The status, UartMode and list fields are always present, while
// SwiftX also gets its version-gated fields.
TOrvoDeviceFields SwiftFields(TClassOrvoDeviceInfo& device)
{
    TOrvoDeviceFields out;
    ORVO_DEVICE_RECORD(TSwiftDevice, Status)
        .AddFields(out, { Status0 },
            { SWIFT_STATUS(StatusGral.Status_Normal), SWIFT_STATUS(StatusGral.Status_Overload),
                SWIFT_STATUS(ADAIS), SWIFT_STATUS(ADCOUP), SWIFT_STATUS(Alarms),
                SWIFT_STATUS(PoweroutAislado), SWIFT_STATUS(PoweroutAcoplado),
                SWIFT_STATUS(PowerDiferencia), SWIFT_STATUS(CantCiclosMenorUmbral),
                SWIFT_STATUS(Rele) });
    const auto config = ORVO_DEVICE_RECORD(TSwiftDevice, DeviceConfigurableInformation);
    config.AddFields(out, { Config0 }, { SWIFT_CONFIG(UartMode) });
    OrvoAddListFields(out, config.Get, { Config0 }, SwiftConfigFields());
    addDetectorFields<TSwiftDevice>(out, &Swift::SwiftCheckPowers, false);
    if (dynamic_cast<const TClassOrvoDeviceInfoSwiftX*>(&device)) {
        // What firmware 1.4 added: null on older firmware, whose pages do not carry it.
        const auto extra = [](const QString& name, TOrvoCmd page,
                               std::function<QJsonValue(const TSwiftConfig&)> value) {
            // Each extra field lists Info0 alongside its own page. Its getter returns null unless
            // IsVersion1_4orSuperior is true.
            return TOrvoDeviceField { name, { page, Info0 },
                [value](TClassOrvoDeviceInfo& d) {
                    const auto& x = static_cast<const TClassOrvoDeviceInfoSwiftX&>(d);
                    return x.IsVersion1_4orSuperior() ? value(x.DeviceConfigurableInformation())
                                                      : QJsonValue();
                } };
        };
        // The enabled mask is exposed as a whole value through OrvoJsonValue, separately from the
        // SwiftX list fields.
        out.push_back(extra(ConfigFieldName("AlarmsEnabledMaskByte"), Config0,
            [](const TSwiftConfig& c) { return OrvoJsonValue(c.AlarmsEnabledMaskByte); }));
        // The filter comes with the status page, the enable bits with the configuration.
        for (const TOrvoField<TSwiftConfig>& f : SwiftXConfigFields())
            out.push_back(extra(f.Name(),
                f.Field.Area == QLatin1String("power filter") ? Status0 : Config0, f.Json));
    }
    return out;
}

// Martin's fields do not depend on the device instance, so the parameter is unnamed.
TOrvoDeviceFields MartinFields(TClassOrvoDeviceInfo&)
{
    TOrvoDeviceFields out;
    ORVO_DEVICE_RECORD(TMartinDevice, Status)
        .AddFields(out, { Status0 },
            { MARTIN_STATUS(AlarmsStatus), MARTIN_STATUS(AlarmsRtdoByte), MARTIN_STATUS(ADIsense),
                MARTIN_STATUS(ADReferenceMV) });
    // InputTecla is exposed as a single value read with the status page.
    ORVO_DEVICE_RECORD(TMartinDevice, InputTecla).AddValue(out, { Status0 });
    OrvoAddListFields(
        out, &TMartinDevice::DeviceConfigurableInformation, { Config0 }, MartinConfigFields());
    // The sense readings in volts, as the Configuration tab shows them.
    out.push_back({ QStringLiteral("ISenseVolts"), { Status0 }, [](TClassOrvoDeviceInfo& d) {
                       const TMartinStatus s = static_cast<const TMartinDevice&>(d).Status();
                       QJsonArray volts;
                       for (const uint16_t ad : s.ADIsense)
                           volts.append(
                               OrvoJsonDecimal(Martin::SenseVolts(ad, s.ADReferenceMV), 3));
                       return QJsonValue(volts);
                   } });
    return out;
}

// Identical to SwiftYSettings. Model differences are handled inside the alarm-board functions by
// isSwiftZ.
TOrvoModelSettings SwiftZSettings()
{
    return alarmBoardSettings();
}

TOrvoModelSettings SwiftYSettings()
{
    return alarmBoardSettings();
}

// Provides no refusal function, so Swift writes are never explained when they are rejected.
TOrvoModelSettings SwiftSettings()
{
    return { [](TClassOrvoDeviceInfo& device) {
                auto* x = dynamic_cast<TClassOrvoDeviceInfoSwiftX*>(&device);
                // Older SwiftX firmware has neither value, and takes 56/5 as the thresholds.
                if (x && x->IsVersion1_4orSuperior())
                    return OrvoWritableFields(std::vector<TOrvoFieldSetters<TSwiftConfig>> {
                        OrvoFieldSettersOf(SwiftFamily::SwiftConfigFields()),
                        OrvoFieldSettersOf(SwiftFamily::SwiftXConfigFields()) });
                // Plain Swift and SwiftX below 1.4 expose only the common configuration fields.
                return OrvoWritableFields(OrvoFieldSettersOf(SwiftFamily::SwiftConfigFields()));
            },
        swiftAccept };
}

// The writable list is the same for every Martin board, and martinRefusal reports limit problems
// before writing.
TOrvoModelSettings MartinSettings()
{
    return { [](TClassOrvoDeviceInfo&) {
                return OrvoWritableFields(OrvoFieldSettersOf(MartinConfigFields()));
            },
        martinAccept, martinRefusal };
}

// Reads both records once as snapshots, then checks each page separately. Every line's text is
// built even when IfRead will mark it unread.
QStringList AlarmBoardReport(TClassOrvoDeviceInfo& device)
{
    auto& d = static_cast<TAlarmBoard&>(device);
    const TSwiftZStatus s = d.Status();
    const TSwiftZConfigurableInformation c = d.DeviceConfigurableInformation();
    const bool status = readAll(d, { Status0 });
    const bool counters = readAll(d, { Status1 });
    const bool config = readAll(d, { Config0 });
    const auto presets = d.BoardTypePresets();
    // A BoardType beyond the preset table is shown as "unknown (n)" instead of being indexed.
    const QString board = c.BoardType < presets.size()
        ? QString::fromLatin1(presets[c.BoardType].Name)
        : QStringLiteral("unknown (%1)").arg(c.BoardType);
    const QString volts = adVolts(s.ADCOUP, s.ADAIS, c.vrcon);
    // The check and the timer are computed before the lines. The TX power line is also gated on
    // StatusTimesReported, while the raw timer line only needs the status page.
    const QString check = checkPowers(Swift::AlarmBoardCheckPowers(s, c), true);
    const Swift::TTxPowerTimer timer = Swift::TxPowerTimer(s, d.ConfigTimesAsRead());
    QStringList lines = IdentityLines(device, false);
    // RS485 IDs are shown counting from 1, so address 0 reads "#1", and only on SwiftZ. The
    // multiplier is shown in thousandths, so 1234 reads "1.2340". The filter shows 2 raised to
    // AdSampleRatio, capped at 6: a ratio of 3 gives 8 samples, 9 gives 64. Power-low times are
    // printed as stored, in whole seconds.
    lines << QString() << Field(QStringLiteral("Board type:"), IfRead(config, board))
          << Field(QStringLiteral("Interface:"),
                 IfRead(config,
                     QStringLiteral("mode %1%2")
                         .arg(c.UartMode)
                         .arg(isSwiftZ(device)
                                 ? QStringLiteral(", RS485 ID #%1").arg(c.RS485Address + 1)
                                 : QString())))
          << Field(QStringLiteral("Forward power:"),
                 IfRead(status, hundredths(s.PoweroutAcoplado, "dBm")))
          << Field(QStringLiteral("Reverse power:"),
                 IfRead(status, hundredths(s.PoweroutAislado, "dBm")))
          << Field(QStringLiteral("Return loss:"),
                 IfRead(status, hundredths(s.PowerDiferencia, "dB")))
          << Field(QStringLiteral("A/D:"),
                 IfRead(status,
                     QStringLiteral("forward %1, reverse %2, Vref %3 V")
                         .arg(s.ADCOUP)
                         .arg(s.ADAIS)
                         .arg(Swift::VrefVolts(c.vrcon))))
          << Field(QStringLiteral("A/D volts:"), IfRead(status, volts))
          << Field(QStringLiteral("PC check:"), IfRead(status && config, check))
          << Field(QStringLiteral("Active alarms:"), IfRead(status, alarmList(s.AlarmsRtdo, 16)))
          << Field(QStringLiteral("Relays:"), IfRead(status, relays(s.Rele, SwiftRelayActive)))
          << Field(QStringLiteral("Relay outputs:"),
                 IfRead(status && config, relayOutputs(Swift::AlarmRelaysOpen(s, c))))
          << Field(QStringLiteral("TX power:"),
                 IfRead(status && d.StatusTimesReported(), txPowerState(timer)))
          << Field(QStringLiteral("TX low timers:"),
                 IfRead(status,
                     QStringLiteral("high %1, low %2")
                         .arg(tenths(int(s.TxLowerPowerTimeHigh), "s"))
                         .arg(tenths(int(s.TxLowerPowerTimeLow), "s"))))
          << Field(QStringLiteral("Alarm counters:"),
                 IfRead(counters,
                     [&s] {
                         // Each counter is shown against its threshold as "count/threshold". Only
                         // the fourth counter goes through CommunicationCount first.
                         QStringList p;
                         for (std::size_t k = 0; k < 16; ++k)
                             p << QStringLiteral("%1/%2")
                                      .arg(k == 3 ? Swift::CommunicationCount(s.AlarmsCuenta[k])
                                                  : s.AlarmsCuenta[k])
                                      .arg(s.AlarmsUmbral[k]);
                         return p.join(QLatin1Char(' '));
                     }()))
          << Field(QStringLiteral("Calibration:"),
                 IfRead(config,
                     QStringLiteral("AD %1 at %2, AD %3 at %4, multiplier %5")
                         .arg(c.ADInit)
                         .arg(tenths(c.PotInit, "dBm"))
                         .arg(c.ADFinal)
                         .arg(tenths(c.PotFinal, "dBm"))
                         .arg(QString::number(c.Multiplicador / 1000.0, 'f', 4))))
          << Field(QStringLiteral("VSWR alarm:"),
                 IfRead(config,
                     QStringLiteral("threshold %1, minimum TX %2, sensitivity %3")
                         .arg(tenths(c.UmbralRetLoss, "dB"))
                         .arg(isSwiftZ(device) ? tenths(c.UmbralRetLowPowerTxMin, "dBm")
                                               : Swift::BytePowerText(c.UmbralRetLowPowerTxMin))
                         .arg(c.UmbralCtaCantMediciones)))
          << Field(QStringLiteral("VSWR detection:"),
                 IfRead(status && config,
                     Swift::VswrTxPowerTooLow(s, c)
                         ? QStringLiteral("off, TX power too low for VSWR measurement")
                         : QStringLiteral("on")))
          << Field(QStringLiteral("Power low alarm:"),
                 IfRead(config,
                     QStringLiteral("level %1, time high %2 s, time low %3 s")
                         .arg(tenths(c.NivelAlarmaTxPowerLow, "dBm"))
                         .arg(c.UmbralTxLowerPowerTimeHigh)
                         .arg(c.UmbralTxLowerPowerTimeLow)))
          << Field(QStringLiteral("Alarm masks:"),
                 IfRead(config,
                     QStringLiteral("installed %1, enabled %2")
                         .arg(c.AlarmsInstalledMask(), 4, 16, QLatin1Char('0'))
                         .arg(c.AlarmsEnabledMask(), 4, 16, QLatin1Char('0'))))
          << Field(QStringLiteral("Relay logic:"),
                 IfRead(config,
                     QStringLiteral("0x%1, installed 0x%2")
                         .arg(c.RelayLogicaConfig, 2, 16, QLatin1Char('0'))
                         .arg(c.RelayInstalled, 2, 16, QLatin1Char('0'))))
          << Field(QStringLiteral("Timeouts:"),
                 IfRead(config,
                     // On a master board the second byte is its retries, not a slave timeout.
                     c.BoardType == Swift::MasterBoardType
                         ? QStringLiteral("master %1 ms, %2 retries")
                               .arg(c.TimeOutUartSlave_ms)
                               .arg(c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries)
                         : QStringLiteral("master %1 ms, slave %2 x 200 ms")
                               .arg(c.TimeOutUartSlave_ms)
                               .arg(c.TimeoutUartSlaveCommErrort200ms_MasterCommRetries)))
          << Field(QStringLiteral("Filter:"),
                 IfRead(config,
                     QString::number(1 << std::min<int>(c.AdSampleRatio, 6))
                         + QStringLiteral(" samples")));
    return lines;
}

// The scale is chosen once, by type check, for every power line. The version-gated lines appear
// only for SwiftX at 1.4 or later.
QStringList SwiftReport(TClassOrvoDeviceInfo& device)
{
    auto& d = static_cast<TSwiftDevice&>(device);
    const TSwiftStatus s = d.Status();
    const TSwiftConfigurableInformation c = d.DeviceConfigurableInformation();
    const bool x = dynamic_cast<const TClassOrvoDeviceInfoSwiftX*>(&device) != nullptr;
    const bool status = readAll(d, { Status0 });
    const bool config = readAll(d, { Config0 });
    // Swift reports thousandths, SwiftX hundredths.
    const double scale = x ? 100.0 : 1000.0;
    // A reading of 2345 gives "23.45 dBm" on SwiftX, and 23450 gives the same text on Swift.
    auto power = [scale](int v, const char* unit) {
        return QString::number(v / scale, 'f', 2) + QLatin1Char(' ') + QLatin1String(unit);
    };
    const QString volts = adVolts(s.ADCOUP, s.ADAIS, c.vrcon);
    // Swift boards get no return-loss part in the PC check.
    const QString check = checkPowers(Swift::SwiftCheckPowers(s, c), false);
    QStringList lines = IdentityLines(device, false);
    lines << QString()
          << Field(
                 QStringLiteral("Forward power:"), IfRead(status, power(s.PoweroutAcoplado, "dBm")))
          << Field(
                 QStringLiteral("Reverse power:"), IfRead(status, power(s.PoweroutAislado, "dBm")))
          << Field(QStringLiteral("Return loss:"), IfRead(status, power(s.PowerDiferencia, "dB")))
          << Field(QStringLiteral("A/D:"),
                 IfRead(status,
                     QStringLiteral("forward %1, reverse %2, Vref %3 V")
                         .arg(s.ADCOUP)
                         .arg(s.ADAIS)
                         .arg(Swift::VrefVolts(c.vrcon))))
          << Field(QStringLiteral("A/D volts:"), IfRead(status, volts))
          << Field(QStringLiteral("PC check:"), IfRead(status && config, check))
          << Field(QStringLiteral("Active alarms:"), IfRead(status, alarmList(s.Alarms, 4)))
          << Field(QStringLiteral("Relays:"), IfRead(status, relays(s.Rele, SwiftXRelayOn)))
          << Field(QStringLiteral("Calibration:"),
                 IfRead(config,
                     QStringLiteral("offsets %1 / %2, at %3, multiplier %4")
                         .arg(c.bAislado)
                         .arg(c.bAcoplado)
                         .arg(tenths(c.M, "dBm"))
                         .arg(QString::number(c.Multiplicador / 1000.0, 'f', 4))))
          << Field(QStringLiteral("VSWR alarm:"),
                 IfRead(config,
                     QStringLiteral("threshold %1, minimum TX %2, count %3")
                         .arg(tenths(c.Umbral, "dB"))
                         .arg(Swift::BytePowerText(c.UmbralPtx))
                         .arg(c.UmbralCtaCantMediciones)))
          << Field(QStringLiteral("Power low level:"),
                 IfRead(config, tenths(c.NivelAlarmaTxPowerLow, "dBm")));
    // The enabled alarms come from the low four bits of the first mask byte only.
    if (x && static_cast<TClassOrvoDeviceInfoSwiftX&>(device).IsVersion1_4orSuperior())
        lines << Field(QStringLiteral("Filter:"), IfRead(status, QString::number(c.ADCantSamples)))
              << Field(QStringLiteral("Enabled alarms:"),
                     IfRead(config, alarmList(c.AlarmsEnabledMaskByte[0] & 0x0F, 4)));
    return lines;
}

// Prints the reference, then one line per sense input, then the bypass state.
QStringList MartinReport(TClassOrvoDeviceInfo& device)
{
    auto& d = static_cast<TMartinDevice&>(device);
    const TMartinStatus s = d.Status();
    const TMartinConfigurableInformation c = d.DeviceConfigurableInformation();
    const bool status = readAll(d, { Status0 });
    const bool config = readAll(d, { Config0 });
    QStringList lines = IdentityLines(device, false);
    lines << QString()
          << Field(QStringLiteral("Reference:"),
                 IfRead(status, QStringLiteral("%1 mV").arg(s.ADReferenceMV)));
    // Always three inputs. Each line needs both pages, because it mixes the reading with the
    // configured limits and the enable mask.
    for (std::size_t k = 0; k < 3; ++k) {
        const double volts = Martin::SenseVolts(s.ADIsense[k], s.ADReferenceMV);
        lines << Field(QStringLiteral("ISense %1:").arg(k + 1),
            IfRead(status && config,
                QStringLiteral("A/D %1 (%2 V), limits %3..%4, %5, %6")
                    .arg(s.ADIsense[k])
                    .arg(QString::number(volts, 'f', 3))
                    .arg(c.ADUmbralMin[k])
                    .arg(c.ADUmbralMax[k])
                    .arg(c.AlarmEnabledMask(int(k)) ? QStringLiteral("enabled")
                                                    : QStringLiteral("disabled"))
                    .arg(s.AlarmsRtdo(int(k)) ? QStringLiteral("ALARM") : QStringLiteral("OK"))));
    }
    // Reflects InputTecla from the status snapshot and is gated on the status page alone.
    lines << Field(QStringLiteral("Bypass:"),
        IfRead(status,
            d.InputTecla() ? QStringLiteral("Bypass Activated") : QStringLiteral("Bypass Off")));
    return lines;
}

// Unlike the report, this does no page check, so it formats whatever the status snapshot holds,
// even before any page is decoded.
QString AlarmBoardStatusLine(TClassOrvoDeviceInfo& device)
{
    auto& d = static_cast<TAlarmBoard&>(device);
    const TSwiftZStatus s = d.Status();
    return QStringLiteral("  fwd %1 rev %2 RL %3 | alarms %4 | relays %5")
        .arg(hundredths(s.PoweroutAcoplado, "dBm"), hundredths(s.PoweroutAislado, "dBm"),
            hundredths(s.PowerDiferencia, "dB"), alarmList(s.AlarmsRtdo, 16),
            relays(s.Rele, SwiftRelayActive));
}

QString SwiftStatusLine(TClassOrvoDeviceInfo& device)
{
    auto& d = static_cast<TSwiftDevice&>(device);
    const TSwiftStatus s = d.Status();
    // Uses the same per-model scale as SwiftReport, with two decimals.
    const double scale = dynamic_cast<const TClassOrvoDeviceInfoSwiftX*>(&device) ? 100.0 : 1000.0;
    return QStringLiteral("  fwd %1 dBm rev %2 dBm RL %3 dB | alarms %4")
        .arg(QString::number(s.PoweroutAcoplado / scale, 'f', 2),
            QString::number(s.PoweroutAislado / scale, 'f', 2),
            QString::number(s.PowerDiferencia / scale, 'f', 2), alarmList(s.Alarms, 4));
}

// Martin's alarm byte is read as eight alarms. The bypass shows as on or off.
QString MartinStatusLine(TClassOrvoDeviceInfo& device)
{
    auto& d = static_cast<TMartinDevice&>(device);
    const TMartinStatus s = d.Status();
    return QStringLiteral("  ISense %1 %2 %3 | alarms %4 | bypass %5")
        .arg(s.ADIsense[0])
        .arg(s.ADIsense[1])
        .arg(s.ADIsense[2])
        .arg(alarmList(s.AlarmsRtdoByte, 8))
        .arg(onOff(d.InputTecla()));
}

} // namespace SwiftFamily
