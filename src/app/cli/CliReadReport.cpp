/*
 * Turns a decoded device into text: a multi-line report, one line of live status and the model's
 * configuration file. Each entry point tests the device with dynamic_cast against the PloverX,
 * Plover and Plover family classes and adds only the sections those classes can fill. Other models
 * get only identity and versions in the report, only the clock in the status line, and an empty
 * configuration file. Output powers and the composite power are shown as numbers only when
 * outputPowerPages finds their pages decoded, otherwise as "not read". Report rows are padded so
 * that chainRow lines up under chainHeader.
 */
#include "CliReadReport.h"

#include "devices/channels/ChannelRules.h"
#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/models/plover/PloverConfigFile.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"

#include <QDateTime>
#include <QLocale>

namespace {

// A device text as people read it: up to its first zero byte, without surrounding blanks.
QString shown(const QString& text)
{
    // With no zero byte, indexOf gives -1 and left(-1) keeps the whole string. For example,
    // "AB\0xx " becomes "AB" and " AB " becomes "AB".
    return text.left(text.indexOf(QChar(0))).trimmed();
}

QString version(const TSoftVersion& v)
{
    return QString::number(v.Major) + QLatin1Char('.') + QString::number(v.Minor);
}

QString signedText(int v)
{
    // Zero and positive values get an explicit plus sign, so offsets read as adjustments: 3 gives
    // "+3", 0 gives "+0" and -2 gives "-2".
    return (v >= 0 ? QStringLiteral("+") : QString()) + QString::number(v);
}

QString field(const QString& label, const QString& value)
{
    // Labels are padded to 17 columns so that the values line up. leftJustified does not truncate,
    // so a longer label would only push its value right.
    return label.leftJustified(17) + value;
}

QString amplifier(const TPloverPAStatus& pa)
{
    // Overload takes precedence over the normal flag: on with both set shows "on, overload", and a
    // status with neither flag shows just "on" or "off".
    return QString(pa.Status_ON ? QStringLiteral("on") : QStringLiteral("off"))
        + (pa.Status_Overload ? QStringLiteral(", overload")
                              : (pa.Status_Normal ? QStringLiteral(", OK") : QString()));
}

// A value from a page that has not been decoded yet (a page counted as read when it was queued,
// or another form of it) is said to be missing, never shown as the zero the records start with.
QString ifRead(bool read, const QString& text)
{
    return read ? text : QStringLiteral("not read");
}

QString chainRow(const QString& name, const TPloverXDeviceInfo& info, const TPloverChainStatus& s,
    bool outputRead)
{
    // Column widths (10, 8, 8, 11, 11, 7, 10, 11, 10) match the titles in chainHeader. Gain and
    // power are printed with their offsets appended, so gain 30 with offset -2 shows "30-2". A
    // value wider than its column shifts the rest of the row.
    return name.leftJustified(10)
        + (QString::number(info.Gain) + signedText(info.GainOffset)).leftJustified(8)
        + (QString::number(info.Power) + signedText(info.PowerOffset)).leftJustified(8)
        + (QString::number(info.AttenuationRange) + QStringLiteral(" dB")).leftJustified(11)
        + (QString::number(info.AGCRange) + QStringLiteral(" dB")).leftJustified(11)
        + (QString::number(s.Attenuation) + QStringLiteral(" dB")).leftJustified(7)
        + (QString::number(s.AGCAttenuation) + QStringLiteral(" dB")).leftJustified(10)
        + (QString::number(s.EffectiveGain) + QStringLiteral(" dB")).leftJustified(11)
        + ifRead(outputRead, QString::number(s.OutputPower) + QStringLiteral(" dBm"))
              .leftJustified(10)
        + amplifier(s.StatusPA);
}

QString chainLine(const QString& name, const TPloverChainStatus& s, bool outputRead)
{
    // The same chain values as chainRow, run together for the single status line, with the output
    // power subject to the same "not read" rule.
    return QStringLiteral("%1 att %2 dB AGC %3 dB gain %4 dB out %5 PA %6")
        .arg(name)
        .arg(s.Attenuation)
        .arg(s.AGCAttenuation)
        .arg(s.EffectiveGain)
        .arg(ifRead(outputRead, QString::number(s.OutputPower) + QStringLiteral(" dBm")))
        .arg(amplifier(s.StatusPA));
}

// Where each model reports its chains' output powers, and what its downlink composite output
// power is computed from.
struct TOutputPowerPages
{
    // True when the page carrying both chains' output powers has been decoded.
    bool Chains = false;
    // True when every page the downlink composite output power is computed from has been decoded.
    bool Composite = false;
};

TOutputPowerPages outputPowerPages(const TClassOrvoDeviceInfo& device, bool plover)
{
    // Both kinds of model need configuration page 0 for the composite value.
    const bool config = device.PageDecoded(OrvoCommand::Config, 0);
    // A Plover reports chain output powers on status page 1, and its composite value also needs
    // variables page 0.
    if (plover)
        return { device.PageDecoded(OrvoCommand::Status, 1),
            config && device.PageDecoded(OrvoCommand::Vars, 0) };
    // Other family models take both the chain output powers and the composite value from status
    // page 0.
    const bool status = device.PageDecoded(OrvoCommand::Status, 0);
    return { status, config && status };
}

QString compositeText(bool read, int8_t dBm)
{
    return ifRead(read, QString::number(dBm) + QStringLiteral(" dBm"));
}

QString frequencyMHz(const TClassSynthesizer41xxOrvoInfo& s, uint16_t channel)
{
    const TClassSynthesizer41xxConfigData& d = s.Structure();
    // The channel spacing is step size times channel jump, widened to 64 bits before the
    // multiplication so the product is not formed in a narrower type.
    const double hz = double(ChannelFrequencyHz(
        channel, d.StartFrequency(), uint64_t(d.StepSize()) * d.SynthesizerChannelJump()));
    // The C locale keeps the decimal point a '.' whatever the system locale is, and six decimals
    // show whole hertz: 433500000 Hz gives "433.500000 MHz".
    return QLocale::c().toString(hz / 1e6, 'f', 6) + QStringLiteral(" MHz");
}

QString chainName(const TClassSynthesizer41xxOrvoInfo& s)
{
    // Anything that is neither uplink nor downlink, including None, falls through to "-".
    switch (s.Structure().Chain().ChainList()) {
    case TChainList::IsUplink:
        return QStringLiteral("uplink");
    case TChainList::IsDownlink:
        return QStringLiteral("downlink");
    case TChainList::None:
        break;
    }
    return QStringLiteral("-");
}

void appendRadio(QStringList& lines, TClassOrvoDeviceInfo& d, int synthesizers)
{
    // Synthesizer numbers run from 1 to the count the caller passes in. A number with no
    // synthesizer object is skipped, so the list can have gaps.
    lines << QString() << QStringLiteral("Synthesizers");
    for (int n = 1; n <= synthesizers; ++n) {
        const TClassSynthesizer41xxOrvoInfo* s = d.Synthesizer(n);
        if (!s)
            continue;
        lines << QStringLiteral("  %1  %2  %3  channel %4  %5  %6")
                     .arg(n)
                     .arg(chainName(*s).leftJustified(8))
                     .arg(s->SynthOn() ? QStringLiteral("on ") : QStringLiteral("off"))
                     .arg(s->Channel(), 5)
                     .arg(frequencyMHz(*s, s->Channel()))
                     .arg(shown(s->Structure().Description().Text()));
    }
    lines << QString() << QStringLiteral("Filters");
    bool any = false;
    // Filters are numbered from 1 as well, and absent ones are skipped.
    for (int n = 1; n <= d.FiltersCount(); ++n) {
        const TClassOrvoFilter_v2* f = d.Filter(n);
        if (!f)
            continue;
        any = true;
        QStringList used;
        // Each of the four source slots is turned back into a synthesizer number by comparing
        // pointers with the device's synthesizers; an empty slot adds nothing.
        for (const TClassSynthesizer41xxOrvoInfo* s :
            { f->SintA(), f->SintB(), f->SintC(), f->SintD() }) {
            // This search covers the device's SynthesizersCount, not the count passed to
            // appendRadio. A synthesizer used in two slots is listed twice.
            for (int k = 1; k <= d.SynthesizersCount(); ++k) {
                if (s && d.Synthesizer(k) == s)
                    used << QString::number(k);
            }
        }
        // A field width of -3 left-aligns the kind in three columns, which keeps the rest of the
        // line aligned for one- to three-character kinds.
        QString line = QStringLiteral("  %1  kind %2  synthesizers %3")
                           .arg(n)
                           .arg(f->Kind(), -3)
                           .arg(used.join(QStringLiteral(", ")));
        // The starting channel is taken from slot A only, and only when that slot holds a
        // synthesizer.
        if (f->SintA())
            line += QStringLiteral("  from channel %1").arg(f->SintA()->Channel());
        line += QStringLiteral("  width %1 channels%2")
                    .arg(f->BwInchannels())
                    .arg(f->BwLocked() ? QStringLiteral(" (fixed)") : QString());
        lines << line;
    }
    // "none" is printed only when no filter object was found at all, not when the filters merely
    // have no synthesizers.
    if (!any)
        lines << QStringLiteral("  none");
}

QString chainHeader()
{
    return QStringLiteral("Chain     Gain    Power   Att range  AGC range  Att    AGC att   "
                          "Eff gain   Output    Amplifier");
}

} // namespace

QStringList CliDeviceReport(TClassOrvoDeviceInfo& device)
{
    // Refreshes the derived values from the decoded parameters first, since every section below
    // reads those values.
    device.UpdateDeviceInformationFromParameters();
    QStringList lines;
    lines << field(QStringLiteral("Model:"), shown(device.DeviceClassName()))
          << field(QStringLiteral("Serial number:"), shown(device.SerialNumber()))
          << field(QStringLiteral("Device type:"), shown(device.DeviceType()))
          << field(QStringLiteral("Customer model:"), shown(device.CustomerModel()))
          << field(QStringLiteral("Description:"), shown(device.Description()));
    // Both casts are taken once and reused below to choose the sections for each model.
    auto* x = dynamic_cast<TClassOrvoDeviceInfoPloverX*>(&device);
    auto* p = dynamic_cast<TClassOrvoDeviceInfoPlover*>(&device);
    if (x)
        lines << field(QStringLiteral("Catalogue id:"), shown(device.CIU()));
    const TFirmwareInfo fw = device.FirmwareInfo();
    const THardwareInfo hw = device.HardwareInfo();
    lines << field(
        QStringLiteral("Firmware:"), shown(fw.Name) + QLatin1Char(' ') + version(fw.Version))
          << field(QStringLiteral("Hardware:"),
                 shown(hw.Name) + QLatin1Char(' ') + version(hw.Version));
    auto* family = dynamic_cast<TClassOrvoDeviceInfoPloverFamily*>(&device);
    // Models outside the Plover family end the report after identity and versions.
    if (!family)
        return lines;
    if (x) {
        lines << field(QStringLiteral("Filters:"), shown(x->DeviceFilterDescription()));
    } else if (p) {
        lines << field(QStringLiteral("Filter types:"),
            QStringLiteral("%1, %2%3")
                .arg(p->FilterTypeCodes()[0])
                .arg(p->FilterTypeCodes()[1])
                .arg(p->FilterInformationFoundOK()
                        ? QString()
                        : QStringLiteral(" (not all in the built-in table)")));
    }
    // Passing whether the device is a Plover selects which pages prove that the output powers were
    // read.
    const TOutputPowerPages read = outputPowerPages(device, p != nullptr);
    lines << QString() << chainHeader()
          << chainRow(QStringLiteral("Uplink"), family->InfoChainUplink(),
                 family->StatusChainUplink(), read.Chains)
          << chainRow(QStringLiteral("Downlink"), family->InfoChainDownlink(),
                 family->StatusChainDownlink(), read.Chains);
    lines << QStringLiteral("Downlink composite output power: ")
            + compositeText(read.Composite, family->DownlinkCompositeOutputPower());
    const TPloverStatusGral g = family->StatusGral();
    lines << QStringLiteral("General status: %1%2")
                 .arg(g.Status_Normal ? QStringLiteral("normal") : QStringLiteral("not normal"))
                 .arg(g.Status_Overload ? QStringLiteral(", overload") : QString());
    // A PloverX reports how many synthesizers it has; other family members show the fixed
    // PloverSynthesizerSlots.
    appendRadio(lines, device, x ? x->DeviceSynthesizersCount() : PloverSynthesizerSlots);
    return lines;
}

QString CliStatusLine(TClassOrvoDeviceInfo& device)
{
    // The clock comes first so that successive lines from a monitor can be told apart in time.
    QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    QString synthesizers;
    // The synthesizer text is built for every model but appended only in the family branch below,
    // so any other model gets just the clock.
    for (int n = 1; n <= device.SynthesizersCount(); ++n) {
        const TClassSynthesizer41xxOrvoInfo* s = device.Synthesizer(n);
        synthesizers += QStringLiteral(" S%1 %2 ch %3")
                            .arg(n)
                            .arg(s->SynthOn() ? QStringLiteral("on") : QStringLiteral("off"))
                            .arg(s->Channel());
    }
    // Only family models contribute chain, synthesizer and composite values.
    if (auto* f = dynamic_cast<TClassOrvoDeviceInfoPloverFamily*>(&device)) {
        const bool plover = dynamic_cast<TClassOrvoDeviceInfoPlover*>(&device) != nullptr;
        const TOutputPowerPages read = outputPowerPages(device, plover);
        line += QStringLiteral("  ")
            + chainLine(QStringLiteral("UL"), f->StatusChainUplink(), read.Chains)
            + QStringLiteral(" | ")
            + chainLine(QStringLiteral("DL"), f->StatusChainDownlink(), read.Chains)
            + QStringLiteral(" |") + synthesizers + QStringLiteral(" | DL composite ")
            + compositeText(read.Composite, f->DownlinkCompositeOutputPower());
    }
    return line;
}

QString CliConfigurationFileText(TClassOrvoDeviceInfo& device)
{
    // PloverX is tested before Plover. Each builds its text from its own records, and any other
    // model gets an empty string, meaning it has no configuration file.
    if (auto* x = dynamic_cast<TClassOrvoDeviceInfoPloverX*>(&device))
        return PloverX::ConfigurationFileText(x->CustomerModel(), x->SerialNumber(),
            x->DeviceConfigurableInformation(), x->InfoChainUplink(), x->InfoChainDownlink());
    if (auto* p = dynamic_cast<TClassOrvoDeviceInfoPlover*>(&device))
        return Plover::ConfigurationFileText(
            p->CustomerModel(), p->SerialNumber(), p->Configuration());
    return {};
}
