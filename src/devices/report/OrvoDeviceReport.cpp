/*
 * Text pieces shared by the device reports. Shown cleans a device text and Field pads a label into
 * one column. IdentityLines and RadioLines build the blocks of lines that GenericReport joins, and
 * SynthesizerStatus gives the short form used in status lines. Synthesizers and filters are
 * numbered from 1; numbers the device returns no object for are skipped, and the remaining entries
 * keep their numbers.
 */
#include "devices/report/OrvoDeviceReport.h"

#include "devices/channels/ChannelRules.h"

#include <QLocale>

namespace OrvoReport {

namespace {

QString version(const TSoftVersion& v)
{
    // Neither part is padded, so Major 3 with Minor 4 reads "3.4" and with Minor 14 reads "3.14".
    return QString::number(v.Major) + QLatin1Char('.') + QString::number(v.Minor);
}

QString frequencyMHz(const TClassSynthesizer41xxOrvoInfo& s, uint16_t channel)
{
    const TClassSynthesizer41xxConfigData& d = s.Structure();
    // The step size is widened to 64 bits before it is multiplied by the channel jump, so the
    // product is computed in uint64_t.
    const double hz = double(ChannelFrequencyHz(
        channel, d.StartFrequency(), uint64_t(d.StepSize()) * d.SynthesizerChannelJump()));
    // The C locale keeps '.' as the decimal point whatever the system locale is. Six places in MHz
    // show whole hertz: 851012500 Hz becomes "851.012500 MHz".
    return QLocale::c().toString(hz / 1e6, 'f', 6) + QStringLiteral(" MHz");
}

QString chainName(const TClassSynthesizer41xxOrvoInfo& s)
{
    // There is no default case: None, and any value the switch does not list, falls through to
    // "-".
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

} // namespace

QString Shown(const QString& text)
{
    // indexOf returns -1 when the text has no zero, and left(-1) keeps the whole string. So
    // "AB\0xy" gives "AB", and " AB " gives "AB".
    return text.left(text.indexOf(QChar(0))).trimmed();
}

QString Field(const QString& label, const QString& value)
{
    // Labels are padded with spaces to 17 characters and never truncated: "Serial number:" (14
    // characters) gets three spaces.
    return label.leftJustified(17) + value;
}

QString Signed(int v)
{
    // Zero counts as non-negative and so reads "+0"; a negative number already carries its own
    // minus sign.
    return (v >= 0 ? QStringLiteral("+") : QString()) + QString::number(v);
}

QString IfRead(bool read, const QString& text)
{
    return read ? text : QStringLiteral("not read");
}

QStringList IdentityLines(TClassOrvoDeviceInfo& device, bool catalogueId)
{
    QStringList lines;
    lines << Field(QStringLiteral("Model:"), Shown(device.DeviceClassName()))
          << Field(QStringLiteral("Serial number:"), Shown(device.SerialNumber()))
          << Field(QStringLiteral("Device type:"), Shown(device.DeviceType()))
          << Field(QStringLiteral("Customer model:"), Shown(device.CustomerModel()))
          << Field(QStringLiteral("Description:"), Shown(device.Description()));
    // GenericReport passes false, so the catalogue id appears only in a model's own report.
    if (catalogueId)
        lines << Field(QStringLiteral("Catalogue id:"), Shown(device.CIU()));
    const TFirmwareInfo fw = device.FirmwareInfo();
    const THardwareInfo hw = device.HardwareInfo();
    lines << Field(
        QStringLiteral("Firmware:"), Shown(fw.Name) + QLatin1Char(' ') + version(fw.Version))
          << Field(QStringLiteral("Hardware:"),
                 Shown(hw.Name) + QLatin1Char(' ') + version(hw.Version));
    return lines;
}

QStringList RadioLines(TClassOrvoDeviceInfo& d, int synthesizers)
{
    QStringList lines;
    lines << QString() << QStringLiteral("Synthesizers");
    for (int n = 1; n <= synthesizers; ++n) {
        const TClassSynthesizer41xxOrvoInfo* s = d.Synthesizer(n);
        if (!s)
            continue;
        // The chain name is padded to 8 characters and the channel is right-aligned in 5, so the
        // columns line up from one synthesizer to the next.
        lines << QStringLiteral("  %1  %2  %3  channel %4  %5  %6")
                     .arg(n)
                     .arg(chainName(*s).leftJustified(8))
                     .arg(s->SynthOn() ? QStringLiteral("on ") : QStringLiteral("off"))
                     .arg(s->Channel(), 5)
                     .arg(frequencyMHz(*s, s->Channel()))
                     .arg(Shown(s->Structure().Description().Text()));
    }
    lines << QString() << QStringLiteral("Filters");
    bool any = false;
    for (int n = 1; n <= d.FiltersCount(); ++n) {
        const TClassOrvoFilter_v2* f = d.Filter(n);
        if (!f)
            continue;
        any = true;
        QStringList used;
        // Each of the four pointers is matched by identity against every synthesizer of the device
        // to recover its number. A null pointer matches nothing. With SintA on synthesizer 2 and
        // SintC on synthesizer 1, the line reads "2, 1".
        for (const TClassSynthesizer41xxOrvoInfo* s :
            { f->SintA(), f->SintB(), f->SintC(), f->SintD() }) {
            for (int k = 1; k <= d.SynthesizersCount(); ++k) {
                if (s && d.Synthesizer(k) == s)
                    used << QString::number(k);
            }
        }
        QString line = QStringLiteral("  %1  kind %2  synthesizers %3")
                           .arg(n)
                           .arg(f->Kind(), -3)
                           .arg(used.join(QStringLiteral(", ")));
        // The starting channel is taken from SintA only, and is left out when SintA is null.
        if (f->SintA())
            line += QStringLiteral("  from channel %1").arg(f->SintA()->Channel());
        line += QStringLiteral("  width %1 channels%2")
                    .arg(f->BwInchannels())
                    .arg(f->BwLocked() ? QStringLiteral(" (fixed)") : QString());
        lines << line;
    }
    // "none" is printed when no filter object was found, which includes a filter count of zero.
    if (!any)
        lines << QStringLiteral("  none");
    return lines;
}

QStringList GenericReport(TClassOrvoDeviceInfo& device)
{
    return IdentityLines(device, false) + RadioLines(device, device.SynthesizersCount());
}

QString SynthesizerStatus(TClassOrvoDeviceInfo& device)
{
    QString text;
    for (int n = 1; n <= device.SynthesizersCount(); ++n) {
        const TClassSynthesizer41xxOrvoInfo* s = device.Synthesizer(n);
        if (!s)
            continue;
        // Each entry starts with a space, for example " S1 on ch 12 S2 off ch 0", so the text can
        // follow the clock directly.
        text += QStringLiteral(" S%1 %2 ch %3")
                    .arg(n)
                    .arg(s->SynthOn() ? QStringLiteral("on") : QStringLiteral("off"))
                    .arg(s->Channel());
    }
    return text;
}

} // namespace OrvoReport
