/*
 * Writes the PloverX configuration file and turns such a file back into a write plan.
 * ConfigurationFileText joins a header, a readable report and a machine section with CRLF line
 * endings. The machine section holds pages CFG0 to CFG2, built by the same body functions the
 * device writes use, followed by the serial-number line. ConfigurationLoadPlan parses the text
 * with the shared parser and queues page writes in the order 1, 2, 0, with the serial number after
 * page 2, then reads of all three pages. taggedLines and unsoundValue look at the raw lines again
 * only to explain why a page was refused.
 */
#include "devices/models/plover/PloverXConfigFile.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/plover/PloverFamilyConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"


namespace {

using namespace OrvoConfigurationFile;

QString rule()
{
    return Dashes(46);
}

QString number(int v)
{
    return QString::number(v);
}

// Each entry's position equals its page number, which PageSpecs.at(page) in ConfigurationLoadPlan
// relies on.
const QList<TPageSpec> PageSpecs { { 0, PloverX::ConfigPage0Size }, { 1, PloverX::ConfigPage1Size },
    { 2, PloverX::ConfigPage2Size } };

// The order loading queues the pages in.
constexpr int LoadOrder[] = { 1, 2, 0 };

// The lines holding CFG0, CFG1, CFG2 in order, found the way Parse finds them.
QStringList taggedLines(const QString& text)
{
    // Splitting on LF and removing a trailing CR lets both CRLF and LF files be read.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // Returns the first line containing CFG0 and the two lines after it, so the index equals the
    // page number; the list is empty when no line has CFG0.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QStringLiteral("CFG0")))
            return lines.mid(i, PageSpecs.size());
    }
    return {};
}

// Why the first `count` values of a page line cannot be written as they stand; empty when they
// can.
QString unsoundValue(const QString& line, int page, int count)
{
    // The values start after the first '='; with no '=' indexOf gives -1 and the whole line is
    // split. Example: "CFG1=12, 300" with a count of 2 fails on 300.
    const QStringList fields = line.mid(line.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','));
    for (int i = 0; i < count && i < fields.size(); ++i) {
        const QString f = fields.at(i).trimmed();
        bool ok = false;
        const int v = f.toInt(&ok);
        if (!ok)
            return QStringLiteral("Page CFG%1 holds a value that is not a number (\"%2\"): it was "
                                  "not written.")
                .arg(page)
                .arg(f.left(20));
        // The range -128 to 255 accepts a byte written either as signed or as unsigned.
        if (v < -128 || v > 255)
            return QStringLiteral("Page CFG%1 holds the value %2, outside -128 to 255: it was not "
                                  "written.")
                .arg(page)
                .arg(v);
    }
    return {};
}

} // namespace

namespace PloverX {

QStringList ConfigurationReport(const TPloverConfigurableInformation& c,
    const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink)
{
    // All four synthesizer user offsets go to the shared report opening, whatever the slot is set
    // to.
    std::array<int16_t, 4> offsets {};
    for (std::size_t n = 0; n < offsets.size(); ++n)
        offsets[n] = c.Synthesizer[n].UserOffset;
    QStringList lines = PloverFamily::ConfigurationReportOpening(
        c.AGCVRCON_UL, c.AGCVRCON_DL, offsets, c.ADPowerOutTable);
    lines << QStringLiteral("PWM UL dutycycle = ") + number(c.PWMUplinkDutyCycle)
          << QStringLiteral("PWM DL dutycycle = ") + number(c.PWMDownlinkDutyCycle);
    lines << rule() << QStringLiteral(" Manual Attenuator Table") << rule();
    PloverFamily::AppendReportTable(
        lines, QStringLiteral(" AttUL    DAC"), c.AttenuationUplinkTable, 2);
    PloverFamily::AppendReportTable(
        lines, QStringLiteral(" AttDL    DAC"), c.AttenuationDownlinkTable, 2);
    lines << rule() << QStringLiteral("  AGC Attenuation Table") << rule();
    PloverFamily::AppendReportTable(lines, QStringLiteral(" AGCUL    A/D"), c.AGCUplinkTable, 3);
    PloverFamily::AppendReportTable(lines, QStringLiteral(" AGCDL    A/D"), c.AGCDownlinkTable, 3);
    lines << rule() << QStringLiteral("PowerOffset UL = ") + number(uplink.PowerOffset)
          << QStringLiteral("PowerOffset DL = ") + number(downlink.PowerOffset)
          << QStringLiteral("GainOffset  UL = ") + number(uplink.GainOffset)
          << QStringLiteral("GainOffset  DL = ") + number(downlink.GainOffset);
    return lines;
}

QStringList MachineSection(const TPloverConfigurableInformation& c,
    const TPloverXDeviceInfo& uplink, const TPloverXDeviceInfo& downlink,
    const QString& serialNumber)
{
    QStringList lines = MachineSectionHeader();
    // Page 2 is built from the uplink and downlink information, while pages 0 and 1 come from the
    // configurable information.
    lines << PageLine(0, ConfigPage0Body(c)) << PageLine(1, ConfigPage1Body(c), false, true)
          << PageLine(2, ConfigPage2Body(uplink, downlink), true) << SerialNumberLine(serialNumber);
    return lines;
}

QString ConfigurationFileText(const QString& customerModel, const QString& serialNumber,
    const TPloverConfigurableInformation& c, const TPloverXDeviceInfo& uplink,
    const TPloverXDeviceInfo& downlink)
{
    // A text from the device's table may run on in zero bytes up to its field's width.
    const QString model = customerModel.left(customerModel.indexOf(QChar(0)));
    QStringList lines = ReportHeader(model, serialNumber);
    lines << ConfigurationReport(c, uplink, downlink)
          << MachineSection(c, uplink, downlink, serialNumber);
    // The final CRLF ends the last line as well.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TConfigurationLoadPlan ConfigurationLoadPlan(const QString& text)
{
    TConfigurationLoadPlan plan;
    const TLoadedConfiguration loaded = Parse(text, PageSpecs, { SerialNumberSize });
    // When the file is incomplete, neither writes nor reads are planned.
    if (!loaded.Complete) {
        plan.Problems << QStringLiteral(
            "The file holds no complete configuration (the lines CFG0, CFG1, CFG2 and SN0, one "
            "after the other): nothing was written.");
        return plan;
    }
    plan.Complete = true;
    const QStringList tagged = taggedLines(text);
    // Each page is judged on its own, so a refused page does not stop the others from being
    // written.
    for (int page : LoadOrder) {
        const int count = PageSpecs.at(page).ByteCount;
        // The value count in the message comes from the raw line; a missing line gives an empty
        // string and a count from it.
        if (loaded.IncompletePages.contains(page)) {
            plan.Problems << QStringLiteral("Page CFG%1 has %2 values where %3 are needed: it was "
                                            "not written.")
                                 .arg(page)
                                 .arg(LineValues(tagged.value(page)).size())
                                 .arg(count);
        } else if (const QString why = unsoundValue(tagged.value(page), page, count);
                   !why.isEmpty()) {
            plan.Problems << why;
        } else {
            // Only the parsed bytes of the page being handled are queued.
            for (const auto& [p, bytes] : loaded.Pages) {
                if (p == page)
                    plan.Writes << TPlannedWrite { OrvoCommand::ConfigWrite, uint8_t(page), bytes };
            }
        }
        // The serial number is handled here whether or not page 2 itself was refused.
        if (page == 2) {
            if (loaded.SerialNumber) {
                plan.Writes << TPlannedWrite { OrvoCommand::SerialNumberWrite, 0,
                    loaded.SerialNumber->toLatin1() };
            } else {
                plan.Problems << QStringLiteral("The serial number is not %1 characters long: it "
                                                "was not written.")
                                     .arg(SerialNumberSize);
            }
        }
    }
    // All three pages are read back even when some were refused, so what the device then holds is
    // fetched.
    plan.Reads
        = { { OrvoCommand::Config, 0 }, { OrvoCommand::Config, 1 }, { OrvoCommand::Config, 2 } };
    return plan;
}

} // namespace PloverX
