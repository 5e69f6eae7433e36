/*
 * Builds the command-line report, the one-line status and the configuration-file hooks of the two
 * Plover-family models, and registers both with the model registry. The report and status line
 * cast the generic device to the model or family class and share the chain-table helpers. Those
 * helpers first check which pages have been decoded, and only then show output powers. The PloverX
 * file adds a load plan, the device's current bytes for each planned write, a warning about the
 * serial number's length, and a name for each write; the Plover file carries only its text.
 */
#include "devices/models/plover/PloverFamilyModels.h"

#include "devices/registry/OrvoModelRegistry.h"
#include "devices/models/plover/PloverConfigFile.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverFamilyFields.h"
#include "devices/models/plover/PloverXCatalogueTarget.h"
#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"
#include "devices/models/plover/sim/DevSimPlover.h"
#include "devices/models/plover/sim/DevSimPloverX.h"
#include "devices/report/OrvoDeviceReport.h"

using namespace OrvoReport;

namespace {

QString amplifier(const TPloverPAStatus& pa)
{
    // Overload outranks normal: a PA that is on, normal and overloaded reads "on, overload", and
    // one that is neither normal nor overloaded gets no suffix.
    return QString(pa.Status_ON ? QStringLiteral("on") : QStringLiteral("off"))
        + (pa.Status_Overload ? QStringLiteral(", overload")
                              : (pa.Status_Normal ? QStringLiteral(", OK") : QString()));
}

QString chainRow(const QString& name, const TPloverXDeviceInfo& info, const TPloverChainStatus& s,
    bool outputRead)
{
    // Column widths line up with the header built in chainLines. Gain and power show the nominal
    // value followed by its offset in Signed's form. The output power goes through IfRead with
    // whether its page was decoded.
    return name.leftJustified(10)
        + (QString::number(info.Gain) + Signed(info.GainOffset)).leftJustified(8)
        + (QString::number(info.Power) + Signed(info.PowerOffset)).leftJustified(8)
        + (QString::number(info.AttenuationRange) + QStringLiteral(" dB")).leftJustified(11)
        + (QString::number(info.AGCRange) + QStringLiteral(" dB")).leftJustified(11)
        + (QString::number(s.Attenuation) + QStringLiteral(" dB")).leftJustified(7)
        + (QString::number(s.AGCAttenuation) + QStringLiteral(" dB")).leftJustified(10)
        + (QString::number(s.EffectiveGain) + QStringLiteral(" dB")).leftJustified(11)
        + IfRead(outputRead, QString::number(s.OutputPower) + QStringLiteral(" dBm"))
              .leftJustified(10)
        + amplifier(s.StatusPA);
}

QString chainLine(const QString& name, const TPloverChainStatus& s, bool outputRead)
{
    // The compact form of a chain that the status line strings together, with the same IfRead rule
    // for the output power.
    return QStringLiteral("%1 att %2 dB AGC %3 dB gain %4 dB out %5 PA %6")
        .arg(name)
        .arg(s.Attenuation)
        .arg(s.AGCAttenuation)
        .arg(s.EffectiveGain)
        .arg(IfRead(outputRead, QString::number(s.OutputPower) + QStringLiteral(" dBm")))
        .arg(amplifier(s.StatusPA));
}

// Where each model reports its chains' output powers, and what its downlink composite output
// power is computed from.
struct TOutputPowerPages
{
    // Whether the page holding both chains' output powers has been decoded.
    bool Chains = false;
    // Whether every page the composite power is computed from has been decoded.
    bool Composite = false;
};

TOutputPowerPages outputPowerPages(const TClassOrvoDeviceInfo& device, bool plover)
{
    // Plover takes the chain powers from status page 1 and the composite from configuration page 0
    // plus vars page 0. PloverX takes both from status page 0, and the composite also needs
    // configuration page 0.
    const bool config = device.PageDecoded(OrvoCommand::Config, 0);
    if (plover)
        return { device.PageDecoded(OrvoCommand::Status, 1),
            config && device.PageDecoded(OrvoCommand::Vars, 0) };
    const bool status = device.PageDecoded(OrvoCommand::Status, 0);
    return { status, config && status };
}

QString compositeText(bool read, int8_t dBm)
{
    return IfRead(read, QString::number(dBm) + QStringLiteral(" dBm"));
}

// The chain table, composite output power and general status both models print.
QStringList chainLines(TClassOrvoDeviceInfoPloverFamily& family, bool plover)
{
    const TOutputPowerPages read = outputPowerPages(family, plover);
    QStringList lines;
    lines << QString()
          << QStringLiteral("Chain     Gain    Power   Att range  AGC range  Att    AGC att   "
                            "Eff gain   Output    Amplifier")
          << chainRow(QStringLiteral("Uplink"), family.InfoChainUplink(),
                 family.StatusChainUplink(), read.Chains)
          << chainRow(QStringLiteral("Downlink"), family.InfoChainDownlink(),
                 family.StatusChainDownlink(), read.Chains);
    // Nominal values include the offsets: Gain 65 with GainOffset -2 prints gain 63 dB.
    const auto nominal = [](const TPloverXDeviceInfo& i) {
        return QStringLiteral("gain %1 dB, power %2 dBm")
            .arg(i.NominalGain())
            .arg(i.NominalPower());
    };
    lines << QStringLiteral("Nominal with offsets: uplink %1; downlink %2")
                 .arg(nominal(family.InfoChainUplink()), nominal(family.InfoChainDownlink()));
    lines << QStringLiteral("Downlink composite output power: ")
            + compositeText(read.Composite, family.DownlinkCompositeOutputPower());
    const TPloverStatusGral g = family.StatusGral();
    lines << QStringLiteral("General status: %1%2")
                 .arg(g.Status_Normal ? QStringLiteral("normal") : QStringLiteral("not normal"))
                 .arg(g.Status_Overload ? QStringLiteral(", overload") : QString());
    return lines;
}

QString statusLine(TClassOrvoDeviceInfo& device, bool plover)
{
    // Only the two registrations below call this, and both create devices of classes derived from
    // the family class, which this cast relies on.
    auto& f = static_cast<TClassOrvoDeviceInfoPloverFamily&>(device);
    const TOutputPowerPages read = outputPowerPages(device, plover);
    return QStringLiteral("  ") + chainLine(QStringLiteral("UL"), f.StatusChainUplink(), read.Chains)
        + QStringLiteral(" | ") + chainLine(QStringLiteral("DL"), f.StatusChainDownlink(), read.Chains)
        + QStringLiteral(" |") + SynthesizerStatus(device) + QStringLiteral(" | DL composite ")
        + compositeText(read.Composite, f.DownlinkCompositeOutputPower());
}

QStringList ploverXReport(TClassOrvoDeviceInfo& device)
{
    auto& x = static_cast<TClassOrvoDeviceInfoPloverX&>(device);
    QStringList lines = IdentityLines(device, true);
    lines << Field(QStringLiteral("Filters:"), Shown(x.DeviceFilterDescription()));
    return lines + chainLines(x, false) + RadioLines(device, x.DeviceSynthesizersCount());
}

QStringList ploverReport(TClassOrvoDeviceInfo& device)
{
    auto& p = static_cast<TClassOrvoDeviceInfoPlover&>(device);
    QStringList lines = IdentityLines(device, false);
    lines << Field(QStringLiteral("Filter types:"),
        QStringLiteral("%1, %2%3")
            .arg(p.FilterTypeCodes()[0])
            .arg(p.FilterTypeCodes()[1])
            .arg(p.FilterInformationFoundOK()
                    ? QString()
                    : QStringLiteral(" (not all in the built-in table)")));
    // Plover passes the fixed two slots its parameter table is born with, while PloverX passes the
    // synthesizer count its device reports.
    return lines + chainLines(p, true) + RadioLines(device, PloverSynthesizerSlots);
}

// What a PloverX reports for a page its file writes, in the form the file holds it.
QByteArray ploverXReported(TClassOrvoDeviceInfo& device, const TOrvoPlannedWrite& w)
{
    auto& d = static_cast<TClassOrvoDeviceInfoPloverX&>(device);
    // Any write other than the serial number is taken as a configuration page chosen by index.
    // Indexes 0 and 1 are rebuilt from the configurable information, and any other index from the
    // two chains' info, which carries the offsets.
    if (w.Cmd == OrvoCommand::SerialNumberWrite)
        return d.SerialNumber().toLatin1();
    const TPloverConfigurableInformation c = d.DeviceConfigurableInformation();
    switch (w.Index) {
    case 0:
        return PloverX::ConfigPage0Body(c);
    case 1:
        return PloverX::ConfigPage1Body(c);
    default:
        return PloverX::ConfigPage2Body(d.InfoChainUplink(), d.InfoChainDownlink());
    }
}

TOrvoModelConfigurationFile ploverXFile()
{
    TOrvoModelConfigurationFile file;
    file.Text = [](TClassOrvoDeviceInfo& device) {
        auto& x = static_cast<TClassOrvoDeviceInfoPloverX&>(device);
        return PloverX::ConfigurationFileText(x.CustomerModel(), x.SerialNumber(),
            x.DeviceConfigurableInformation(), x.InfoChainUplink(), x.InfoChainDownlink());
    };
    file.LoadPlan = PloverX::ConfigurationLoadPlan;
    file.Reported = ploverXReported;
    file.SaveNote = [](TClassOrvoDeviceInfo& device) {
        // An empty note means no warning. A 10-character serial number gives "has 10 characters,
        // not 8", because the serial-number write takes exactly PloverSerialNumberWriteSize
        // characters.
        const qsizetype n = device.SerialNumber().size();
        return n == PloverSerialNumberWriteSize
            ? QString()
            : QStringLiteral("the serial number has %1 characters, not %2: loading this file "
                             "will not write it")
                  .arg(n)
                  .arg(PloverSerialNumberWriteSize);
    };
    file.WriteName = [](const TOrvoPlannedWrite& w) {
        // Configuration writes are named by index, so index 1 becomes "CFG1".
        return w.Cmd == OrvoCommand::SerialNumberWrite ? QStringLiteral("serial number")
                                                       : QStringLiteral("CFG%1").arg(w.Index);
    };
    return file;
}

TOrvoModelConfigurationFile ploverFile()
{
    TOrvoModelConfigurationFile file;
    file.Text = [](TClassOrvoDeviceInfo& device) {
        auto& p = static_cast<TClassOrvoDeviceInfoPlover&>(device);
        return Plover::ConfigurationFileText(
            p.CustomerModel(), p.SerialNumber(), p.Configuration());
    };
    // Only Text is set; the load plan, reported bytes, save note and write names keep their
    // defaults.
    return file;
}

} // namespace

void RegisterPloverFamilyModels()
{
    // Both models share the family name. They differ in definition, device class, simulator,
    // report, the pages the status line checks, file, fields, settings and catalogue target.
    RegisterOrvoModel({
        .Name = QString::fromLatin1(PloverXDefinition.ModelName),
        .Family = QStringLiteral("Plover"),
        .Definition = &PloverXDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoPloverX>(); },
        .CreateSimulator = CreateDevSimPloverX,
        .Report = ploverXReport,
        .StatusLine = [](TClassOrvoDeviceInfo& d) { return statusLine(d, false); },
        .ConfigurationFile = ploverXFile(),
        .Fields = PloverX::DeviceFields,
        .Settings = PloverX::Settings(),
        .CatalogueTarget = PloverX::CatalogueImage,
    });
    RegisterOrvoModel({
        .Name = QString::fromLatin1(PloverDefinition.ModelName),
        .Family = QStringLiteral("Plover"),
        .Definition = &PloverDefinition,
        .CreateDevice = [] { return std::make_unique<TClassOrvoDeviceInfoPlover>(); },
        .CreateSimulator = CreateDevSimPlover,
        .Report = ploverReport,
        .StatusLine = [](TClassOrvoDeviceInfo& d) { return statusLine(d, true); },
        .ConfigurationFile = ploverFile(),
        .Fields = Plover::DeviceFields,
        .Settings = Plover::Settings(),
        // No Plover definition can be mapped into its table: "Set Parameters" is refused.
        .CatalogueTarget = {},
    });
}
