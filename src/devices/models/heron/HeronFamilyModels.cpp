/*
 * Builds the text report and one-line status summary of Heron devices, and registers each Heron
 * member with the model registry. heronReport and statusLine cast the generic device to the Heron
 * class and take one copy of its status records. They format chain, amplifier, battery and
 * temperature values, passing each value read from a status page through IfRead with whether that
 * page was decoded. registerMember joins a member's device class, simulator factory, the two
 * formatters, configuration file, fields, settings, production mode and catalogue target into one
 * registry entry, and RegisterHeronFamilyModels calls it once per member.
 */
#include "devices/models/heron/HeronFamilyModels.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/models/heron/HeronCatalogueTarget.h"
#include "devices/models/heron/HeronConfigFile.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronFields.h"
#include "devices/models/heron/sim/DevSimHeron.h"
#include "devices/report/OrvoDeviceReport.h"

using namespace OrvoReport;

namespace {

// HeronQ_T reports its amplifier through StatusPAQ_T with five alarm bits, listed after "on" or
// "off", so on with overload and VSWR set gives "on, overload, VSWR". Other members use StatusPA,
// where overload is tested before normal: overload set gives ", overload" whatever Status_Normal
// holds, normal alone gives ", OK", and neither adds nothing.
QString amplifier(const THeronNChainStatus& s, THeronMember member)
{
    if (member == THeronMember::Q_T) {
        const THeronQ_TPAStatus& pa = s.StatusPAQ_T;
        QStringList alarms;
        if (pa.AlarmPaInternal)
            alarms << QStringLiteral("internal PA alarm");
        if (pa.AlarmPaExternal)
            alarms << QStringLiteral("external PA alarm");
        if (pa.AlarmOverload)
            alarms << QStringLiteral("overload");
        if (pa.AlarmOverTemp)
            alarms << QStringLiteral("over temperature");
        if (pa.AlarmVSWR)
            alarms << QStringLiteral("VSWR");
        return (pa.Status_ON ? QStringLiteral("on") : QStringLiteral("off"))
            + (alarms.isEmpty() ? QString()
                                : QStringLiteral(", ") + alarms.join(QStringLiteral(", ")));
    }
    const THeronNPAStatus& pa = s.StatusPA;
    return QString(pa.Status_ON ? QStringLiteral("on") : QStringLiteral("off"))
        + (pa.Status_Overload ? QStringLiteral(", overload")
                              : (pa.Status_Normal ? QStringLiteral(", OK") : QString()));
}

// Failure is tested first, so a record with both flags set reads "failure"; with neither set it
// reads "-".
QString okText(bool ok, bool failure)
{
    return failure ? QStringLiteral("failure") : (ok ? QStringLiteral("OK") : QStringLiteral("-"));
}

// Pads each column with leftJustified to the widths of the header in heronReport; leftJustified
// does not cut here, so a longer value pushes the later columns right. Gain, power and the two
// ranges come from the info records and are printed whatever statusRead says; only AGC
// attenuation, output power and the amplifier text depend on it.
QString chainRow(const QString& name, const THeronNDeviceInfo& info, const THeronNChainStatus& s,
    bool statusRead, THeronMember member)
{
    return name.leftJustified(10) + QString::number(info.Gain).leftJustified(8)
        + QString::number(info.Power).leftJustified(8)
        + (QString::number(info.AttenuationRange) + QStringLiteral(" dB")).leftJustified(11)
        + (QString::number(info.AGCRange) + QStringLiteral(" dB")).leftJustified(11)
        + IfRead(statusRead, QString::number(s.AGCAttenuation) + QStringLiteral(" dB"))
              .leftJustified(10)
        + IfRead(statusRead, QString::number(s.PowerOutdbm) + QStringLiteral(" dBm"))
              .leftJustified(10)
        + IfRead(statusRead, amplifier(s, member));
}

QStringList heronReport(TClassOrvoDeviceInfo& device)
{
    // The cast assumes a Heron device, which holds because registerMember installs this function
    // only for the Heron models.
    auto& h = static_cast<TClassOrvoDeviceInfoHeron&>(device);
    const bool status = device.PageDecoded(OrvoCommand::Status, 0);
    // One copy of the status records, so every line below reads the same values.
    const Heron::TStatusRecords s = h.Status();
    QStringList lines = IdentityLines(device, true);
    lines << Field(QStringLiteral("Filters:"), Shown(h.DeviceFilterDescription()));
    lines << QString()
          << QStringLiteral("Chain     Gain    Power   Att range  AGC range  AGC att   "
                            "Output    Amplifier")
          << chainRow(
                 QStringLiteral("Uplink"), h.InfoChainUplink(), s.ChainUplink, status, h.Member())
          << chainRow(QStringLiteral("Downlink"), h.InfoChainDownlink(), s.ChainDownlink, status,
                 h.Member());
    lines << QStringLiteral("General status: %1")
                 .arg(IfRead(status,
                     QString(s.Gral.Status_Normal ? QStringLiteral("normal")
                                                  : QStringLiteral("not normal"))
                         + (s.Gral.Status_Overload ? QStringLiteral(", overload") : QString())
                         + (s.Gral.PowerSavingUL_ON ? QStringLiteral(", uplink power saving")
                                                    : QString())));
    lines << QStringLiteral("Battery: %1   Temperature: %2")
                 .arg(IfRead(status, okText(s.Battery.OK, s.Battery.Failure)),
                     IfRead(status, okText(s.Temperature.OK, s.Temperature.Failure)));
    // HeronK gets no power-saving line; for the others the on and off levels are worked out from
    // three power-table offsets and shown only once config page 2 is decoded.
    if (h.Member() != THeronMember::K) {
        const THeronNConfigurableInformation c = h.DeviceConfigurableInformation();
        const Heron::TPowerSavingLevels levels = Heron::PowerSavingLevels(
            c.OffsetPowerTable_UL, c.OffsetPowerTable_ULPowerOff, c.OffsetPowerTable_ULPowerOn);
        lines << QStringLiteral("Power saving: %1")
                     .arg(IfRead(device.PageDecoded(OrvoCommand::Config, 2),
                         QStringLiteral("off level %1 dB, on level %2 dB")
                             .arg(levels.Off)
                             .arg(levels.On)));
    }
    if (Heron::HasPAForwardDetectors(h.Member())) {
        // The detector readings come from status page 2, so they are gated on that page rather
        // than on page 0.
        const bool detectors = device.PageDecoded(OrvoCommand::Status, 2);
        const auto volts = [detectors](const THeronNChainStatus& c) {
            return IfRead(detectors,
                QStringLiteral("A/D %1 (%2 V)")
                    .arg(c.FwdPowerPA_ADvalue)
                    .arg(QString::number(Heron::PAForwardVolts(c.FwdPowerPA_ADvalue), 'f', 2)));
        };
        lines << QStringLiteral("PA forward power: uplink %1, downlink %2")
                     .arg(volts(s.ChainUplink), volts(s.ChainDownlink));
        if (Heron::Traits(h.Member()).StatusStateMachines) {
            const auto state = [detectors](const THeronNChainStatus& c) {
                // PAStateName gives an empty name for an unnamed state, which is then shown as its
                // raw number, such as "state 7".
                const QString name = Heron::PAStateName(c.PASmachine);
                return IfRead(detectors,
                    name.isEmpty() ? QStringLiteral("state %1").arg(c.PASmachine) : name);
            };
            lines << QStringLiteral("PA state: uplink %1, downlink %2")
                         .arg(state(s.ChainUplink), state(s.ChainDownlink));
        }
    }
    // The radio lines follow, covering the device's synthesizer count.
    return lines + RadioLines(device, h.DeviceSynthesizersCount());
}

QString statusLine(TClassOrvoDeviceInfo& device)
{
    auto& h = static_cast<TClassOrvoDeviceInfoHeron&>(device);
    const bool status = device.PageDecoded(OrvoCommand::Status, 0);
    const Heron::TStatusRecords s = h.Status();
    auto chain = [&](const char* name, const THeronNChainStatus& c) {
        return QStringLiteral("%1 AGC %2 dB out %3 PA %4")
            .arg(QLatin1String(name))
            .arg(IfRead(status, QString::number(c.AGCAttenuation)))
            .arg(IfRead(status, QString::number(c.PowerOutdbm) + QStringLiteral(" dBm")))
            .arg(IfRead(status, amplifier(c, h.Member())));
    };
    // Produces a line of the form "  UL AGC 5 out 20 dBm PA on | DL ... |" followed by the
    // synthesizers' status.
    return QStringLiteral("  ") + chain("UL", s.ChainUplink) + QStringLiteral(" | ")
        + chain("DL", s.ChainDownlink) + QStringLiteral(" |") + SynthesizerStatus(device);
}

template <class TDevice>
void registerMember(const TOrvoDeviceDefinition& definition, THeronMember member)
{
    RegisterOrvoModel({
        .Name = QString::fromLatin1(definition.ModelName),
        .Family = QStringLiteral("Heron"),
        .Definition = &definition,
        .CreateDevice = [] { return std::make_unique<TDevice>(); },
        .CreateSimulator
        = [member](const TDevSimIdentity& identity) { return CreateDevSimHeron(member, identity); },
        .Report = heronReport,
        .StatusLine = statusLine,
        .ConfigurationFile = Heron::ConfigurationFile(member),
        .Fields = Heron::DeviceFields,
        .Settings = Heron::Settings(),
        .Production = member == THeronMember::K ? TOrvoProductionMode {} : Heron::ProductionMode(),
        .CatalogueTarget = Heron::CatalogueTarget(member),
    });
}

} // namespace

void RegisterHeronFamilyModels()
{
    registerMember<TClassOrvoDeviceInfoHeronK>(HeronKDefinition, THeronMember::K);
    registerMember<TClassOrvoDeviceInfoHeronL>(HeronLDefinition, THeronMember::L);
    registerMember<TClassOrvoDeviceInfoHeronM>(HeronMDefinition, THeronMember::M);
    registerMember<TClassOrvoDeviceInfoHeronN>(HeronNDefinition, THeronMember::N);
    registerMember<TClassOrvoDeviceInfoHeronQ_T>(HeronQ_TDefinition, THeronMember::Q_T);
}
