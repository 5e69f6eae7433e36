/*
 * Writes and reads the Heron configuration file. Saving builds people-readable report sections
 * from the device's configurable information, then one "TAG=v1,v2,…" line per configuration page
 * and the serial number. Loading finds the first line containing "CFG0" and expects the page lines
 * and "SN0" on the lines right after it. It parses every page against its fixed value count and
 * checks the serial number. Only when all pass does it return the ordered config and serial writes
 * plus the read-backs. ConfigurationFile wraps these as closures over the member for the registry,
 * casting the generic device to the Heron device.
 */
#include "devices/models/heron/HeronConfigFile.h"

#include "devices/configfile/OrvoConfigurationFile.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/HeronFieldLists.h"
#include "devices/models/heron/HeronRequests.h"

#include <QRegularExpression>

using namespace OrvoConfigurationFile;

namespace Heron {

namespace {

// The separator line around each report section's title.
const QString D46 = Dashes(46);

// HeronK never reaches this because it has no file, so only HeronL lacks page 15.
bool hasPage15(THeronMember member)
{
    return member != THeronMember::L;
}

// Sets both the number of synthesizer offset rows in the report and two bytes each in CFG0.
int offsetSlots(THeronMember member)
{
    return member == THeronMember::L ? 16 : 28;
}

QString onOff(bool on)
{
    return on ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED");
}

// "CFGn=" and the values, each but the last followed by ",".
QString valuesLine(const QString& tag, const QList<int>& values)
{
    // ("CFG15", {3}) gives "CFG15=3". An empty list gives "CFG0=", which loading would then reject
    // for its count.
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return tag + QLatin1Char('=') + texts.join(QLatin1Char(','));
}

QList<int> unsignedValues(const QByteArray& bytes)
{
    // Each byte is read as 0..255, so 0xFF is written as 255, never -1.
    QList<int> values;
    for (char b : bytes)
        values << int(uint8_t(b));
    return values;
}

// CFG0 shows the nine bytes with their own signedness, the offsets and the alarms word as the
// bytes they are sent as.
QList<int> page0Values(THeronMember member, const THeronNConfigurableInformation& c)
{
    // Each offset goes out as its 16-bit pattern, low byte first: -2 becomes 0xFFFE, written
    // "254,255". The list holds 2 × slots + 11 values, which is the CFG0 count pageLines expects:
    // 43 for HeronL, 67 otherwise.
    QList<int> values;
    for (int i = 0; i < offsetSlots(member); ++i) {
        const uint16_t offset = uint16_t(c.Synthesizer[std::size_t(i)].UserOffset);
        values << (offset & 0xFF) << (offset >> 8);
    }
    values << c.AttenuationUplinkOffset << c.AttenuationDownlinkOffset
           << c.AttenuationIsoCtrlUplinkOffset << c.AttenuationIsoCtrlDownlinkOffset
           << c.AGCUplink_DACReference << c.AGCDownlink_DACReference << c.Door_DACReference
           << c.CoeffpaULTemperature << c.CoeffpaDLTemperature << (c.AlarmsEnabled & 0xFF)
           << (c.AlarmsEnabled >> 8);
    return values;
}

// The power-saving time in seconds: HeronL keeps it in milliseconds (fTimerToTurnOffms), the
// others as their field shows it.
double turnOffSeconds(THeronMember member, const THeronNConfigurableInformation& c)
{
    // 15000 ms gives 15.0 seconds.
    if (member == THeronMember::L)
        return c.TimerToTurnOffms / 1000.0;
    // Members other than HeronL take the time from page 0's power-saving field as that field
    // displays it. If the field is missing from the list, the report shows 0.0.
    const TConfigurationFieldList fields = ConfigurationFields(member, 0);
    const TConfigurationField* time = OrvoFindField(fields, PowerSavingTimeField);
    return time ? OrvoFieldShownValue(time->Field.Format, time->Get(c)) : 0.0;
}

QStringList report(THeronMember member, const THeronNConfigurableInformation& c)
{
    QStringList lines;
    lines << D46 << QStringLiteral(" Default Offset") << D46 << QString();
    // Listed in the same order as the nine bytes CFG0 carries between the offsets and the alarm
    // word.
    const std::pair<const char*, int> nine[] {
        { "Attenuation Offset Uplink: ", c.AttenuationUplinkOffset },
        { "Attenuation Offset Downlink: ", c.AttenuationDownlinkOffset },
        { "Attenuation Offset Isolation Control Uplink: ", c.AttenuationIsoCtrlUplinkOffset },
        { "Attenuation Offset Isolation Control Downlink: ", c.AttenuationIsoCtrlDownlinkOffset },
        { "AGC Uplink DAC Reference: ", c.AGCUplink_DACReference },
        { "AGC Downlink DAC Reference: ", c.AGCDownlink_DACReference },
        { "AGC Door Sensor DAC Reference: ", c.Door_DACReference },
        { "AGC Temperature Coeff. PA Uplink: ", c.CoeffpaULTemperature },
        { "AGC Temperature Coeff. PA Downlink: ", c.CoeffpaDLTemperature },
    };
    for (const auto& [label, value] : nine)
        lines << QLatin1String(label) + QString::number(value);
    lines << QString() << QString();

    lines << D46 << QStringLiteral(" Manual Attenuator Table") << D46 << QString()
          << QStringLiteral(" Att.    DAC");
    // Index 5 with DAC 200 gives " 5dB     200". The table's own size sets the row count.
    for (std::size_t i = 0; i < c.AttenuationTable.size(); ++i)
        lines << QString::number(i).rightJustified(2) + QStringLiteral("dB")
                + QString::number(c.AttenuationTable[i]).rightJustified(8);
    lines << QString() << QString();

    lines << D46 << QStringLiteral("  AGC Attenuation Table") << D46 << QString()
          << QStringLiteral("  AGC     A/D");
    for (std::size_t i = 0; i < c.AGCTable.size(); ++i)
        lines << QStringLiteral(" ") + QString::number(i).rightJustified(2) + QStringLiteral("dB")
                + QString::number(c.AGCTable[i]).rightJustified(8);
    lines << QString() << D46;

    lines << QStringLiteral(" Synthesizer Offset Values ") << D46;
    // Offsets are numbered from 01 with two zero-padded digits: "Synthesizer (03) Offset = -2".
    for (int i = 0; i < offsetSlots(member); ++i)
        lines << QStringLiteral("Synthesizer (%1) Offset = %2")
                     .arg(i + 1, 2, 10, QLatin1Char('0'))
                     .arg(c.Synthesizer[std::size_t(i)].UserOffset);
    lines << QString() << QString();

    lines << D46 << QStringLiteral(" Device PowerOut and PowerSaving Mode") << D46 << QString()
          << QStringLiteral("Offset PowerTable UL: ") + QString::number(c.OffsetPowerTable_UL)
          << QStringLiteral("Offset PowerTable DL: ") + QString::number(c.OffsetPowerTable_DL)
          << QStringLiteral("Offset PowerTable UL PowerOff: ")
            + QString::number(c.OffsetPowerTable_ULPowerOff)
          << QStringLiteral("Offset PowerTable UL PowerOn: ")
            + QString::number(c.OffsetPowerTable_ULPowerOn)
          << QStringLiteral("PowerSaving: ") + onOff(c.PowerSavingEnabled)
          << QStringLiteral("Time To Turn Off: ")
            + QString::number(turnOffSeconds(member, c), 'f', 1) + QStringLiteral(" secs.")
          << QString() << QString();

    lines << D46 << QStringLiteral(" Device PowerOut and PowerSaving Mode") << D46 << QString()
          << QStringLiteral(" Power      DAC");
    // Row 7 with value 12 gives "  07 db      12".
    for (std::size_t i = 0; i < c.PowerOutTable.size(); ++i)
        lines << QStringLiteral("  %1 db     %2")
                     .arg(int(i), 2, 10, QLatin1Char('0'))
                     .arg(QString::number(c.PowerOutTable[i]).rightJustified(3));
    lines << QString() << QString();
    // HeronL has no hardware settings.
    if (member == THeronMember::L)
        return lines;

    lines << D46 << QStringLiteral(" Hardware") << D46 << QString()
          << QStringLiteral("Overload Init Value = ") + QString::number(c.OverloadInitValue)
          << QStringLiteral("Overload Reconnect Value = ")
            + QString::number(c.OverloadReconnectValue)
          << QStringLiteral("AD Battery Level OK = ") + QString::number(c.AdBatteryLevelOK)
          << QStringLiteral("AD Temperature OK = ") + QString::number(c.AdTemperatureOK)
          << QStringLiteral("RS 232 BaudRate  = ") + BaudRateText(c.BaudRateLinkRs232)
          << QStringLiteral("RS 485 Baud Rate = ") + BaudRateText(c.BaudRateLinkRs485)
          << QStringLiteral("Device RS485 :")
            + (c.Rs485IsSlave ? QStringLiteral("SLAVE") : QStringLiteral("MASTER"))
          << QStringLiteral("Overload Check :") + onOff(c.OverloadCheck_Enabled)
          << QStringLiteral("Overload Only AGC :") + onOff(c.OverloadCheck_OnlyAGC)
          << QStringLiteral("Isolation Check :") + onOff(c.IsolationCheck_Enabled)
          << QStringLiteral("Show PowerSaving Information :") + onOff(c.PowerSaving_ShowInformation)
          << QStringLiteral("Power Amplifiers :") + onOff(c.PowerAmplifiers_Enabled)
          << QStringLiteral("Temperature Sensor :") + onOff(c.TemperatureSensor_Enabled)
          << QStringLiteral("Offset Driven by Temperature :")
            + onOff(c.OffsetDrivenByTemperature_Enabled)
          << QStringLiteral("RS485 Slave Address :") + QString::number(c.Rs485SlaveAddress)
          << QString() << QString();
    return lines;
}

// One machine-section line: its tag and the exact number of values it must hold.
struct TPageLine
{
    QString Tag;
    int Count;
};

QList<TPageLine> pageLines(THeronMember member)
{
    // With 16 offset slots, HeronL's CFG0 holds 2 × 16 + 9 + 2 = 43 values; the others hold 67.
    // CFG2 holds only the page head for the members whose file does not carry the full page.
    const int page0 = 2 * offsetSlots(member) + 9 + 2;
    const int page2 = member == THeronMember::L ? 67 : ConfigPage2HeadSize;
    QList<TPageLine> lines { { QStringLiteral("CFG0"), page0 }, { QStringLiteral("CFG1"), 122 },
        { QStringLiteral("CFG2"), page2 } };
    if (hasPage15(member))
        lines << TPageLine { QStringLiteral("CFG15"), 1 };
    return lines;
}

// The values after "=", or the reason they are not usable.
QList<int> parseValues(const QString& line, const TPageLine& page, QString* problem)
{
    // A line without "=" yields no values and fails the count check. KeepEmptyParts makes "1,,2"
    // count as three values; the empty one then fails toInt.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString after = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    const QStringList texts
        = after.isEmpty() ? QStringList() : after.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (texts.size() != page.Count) {
        *problem = QStringLiteral("%1 has %2 values where %3 are needed")
                       .arg(page.Tag)
                       .arg(texts.size())
                       .arg(page.Count);
        return {};
    }
    QList<int> values;
    for (int i = 0; i < texts.size(); ++i) {
        bool ok = false;
        const int v = texts.at(i).trimmed().toInt(&ok);
        // Both signed and unsigned byte spellings are accepted: -1 and 255 pass, and both become
        // the same byte.
        if (!ok || v < -128 || v > 255) {
            *problem = QStringLiteral("%1 value %2 (\"%3\") is not a whole number from -128 to 255")
                           .arg(page.Tag)
                           .arg(i + 1)
                           .arg(texts.at(i).trimmed());
            return {};
        }
        values << v;
    }
    return values;
}

QByteArray bytesOf(const QList<int>& values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(uint8_t(v)));
    return bytes;
}

} // namespace

QString BaudRateText(uint32_t baud)
{
    return QString::number(baud);
}

QByteArray FileConfigPage0Body(THeronMember member, const THeronNConfigurableInformation& c)
{
    // Page 0 is built with the same second argument, 1, that QueueConfigurationWrite uses for its
    // full write.
    return ConfigPage0Body(member, 1, c);
}

QByteArray FileConfigPage2Body(THeronMember member, const THeronNConfigurableInformation& c)
{
    // Non-L members carry only the head of page 2, which is why CFG2's value count is
    // ConfigPage2HeadSize for them.
    if (member == THeronMember::L)
        return ConfigPage2Body(member, c);
    return ConfigPage2HeadBody(c);
}

QString ConfigurationFileText(THeronMember member, const QString& customerModel,
    const QString& serialNumber, const THeronNConfigurableInformation& c)
{
    // The model name is cut at its first NUL. With no NUL, indexOf gives -1 and left(-1) keeps the
    // whole string.
    const QString model = customerModel.left(customerModel.indexOf(QChar(0)));
    QStringList lines = ReportHeader(model, serialNumber);
    // The order here (report, machine header, CFG lines, SN0) is what the loader relies on: the
    // CFG lines and SN0 must stay consecutive.
    lines << report(member, c) << MachineSectionHeader();
    lines << valuesLine(QStringLiteral("CFG0"), page0Values(member, c))
          << valuesLine(QStringLiteral("CFG1"), unsignedValues(ConfigPage1Body(member, c)))
          << valuesLine(QStringLiteral("CFG2"), unsignedValues(FileConfigPage2Body(member, c)));
    if (hasPage15(member))
        lines << valuesLine(QStringLiteral("CFG15"), { c.Rs485SlaveAddress });
    lines << QStringLiteral("SN0=") + serialNumber.trimmed();
    // Lines are joined with CRLF, and a final CRLF ends the file.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TOrvoConfigurationLoadPlan ConfigurationLoadPlan(THeronMember member, const QString& text)
{
    TOrvoConfigurationLoadPlan plan;
    // HeronK gets an empty plan: not complete, with no writes and no problems.
    if (member == THeronMember::K)
        return plan;
    // Accepts CRLF, LF or CR line endings, so a file re-saved by another editor still loads.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    const QList<TPageLine> pages = pageLines(member);
    // The first line merely containing "CFG0" anchors the machine section; the report lines above
    // it never contain that text.
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QStringLiteral("CFG0"))) {
            first = i;
            break;
        }
    }
    QStringList tags;
    for (const TPageLine& p : pages)
        tags << p.Tag;
    tags << QStringLiteral("SN0");
    // All tags must sit on consecutive lines from `first` in page order. For HeronL these are
    // CFG0, CFG1, CFG2 and SN0; for the others CFG15 comes before SN0.
    bool complete = first >= 0 && first + tags.size() <= lines.size();
    for (qsizetype i = 0; complete && i < tags.size(); ++i) {
        const QString& line = lines.at(first + i);
        // "CFG1" is also the start of "CFG15": the tag must end at its "=".
        complete = line.contains(tags.at(i) + QLatin1Char('='));
    }
    if (!complete) {
        plan.Problems << QStringLiteral("The file holds no complete configuration (the lines %1, "
                                        "one after the other): nothing was written.")
                             .arg(tags.join(QStringLiteral(", ")));
        return plan;
    }
    // Complete only says the lines were found. The value checks below can still empty the plan of
    // writes.
    plan.Complete = true;

    QList<QByteArray> bodies;
    // Every page is parsed even after a failure, so the problems list names all the bad pages at
    // once.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QString problem;
        const QList<int> values = parseValues(lines.at(first + i), pages.at(i), &problem);
        if (!problem.isEmpty())
            plan.Problems << problem + QLatin1Char('.');
        // An empty body is still appended, so bodies.at(i) stays aligned with pages.at(i).
        bodies << bytesOf(values);
    }
    const QString serialLine = lines.at(first + pages.size());
    // Everything after the first "=" is taken, trimmed.
    const QString serial = serialLine.mid(serialLine.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (serial.size() != 8 && serial.size() != HeronSerialNumberWriteSize)
        plan.Problems << QStringLiteral("The serial number \"%1\" has %2 characters, not 8 or 10.")
                             .arg(serial)
                             .arg(serial.size());
    // Any single problem cancels every write.
    if (!plan.Problems.isEmpty()) {
        plan.Problems << QStringLiteral("Nothing was written.");
        return plan;
    }
    // The order the window's load has always queued them in: 1, 2, 15, the serial number,
    // then 0 behind its leading byte 1.
    plan.Writes << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 1, bodies.at(1) }
                << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 2, bodies.at(2) };
    if (hasPage15(member))
        plan.Writes << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 15, bodies.at(3) };
    plan.Writes << TOrvoPlannedWrite { OrvoCommand::SerialNumberWrite, 0,
        SerialNumberBody(serial) };
    // Page 0 goes last and is sent behind a leading byte of 1.
    plan.Writes << TOrvoPlannedWrite { OrvoCommand::ConfigWrite, 0,
        QByteArray(1, char(1)) + bodies.at(0) };
    // The config pages are read back after the writes so the device's information reflects what it
    // accepted.
    plan.Reads
        = { { OrvoCommand::Config, 0 }, { OrvoCommand::Config, 1 }, { OrvoCommand::Config, 2 } };
    if (hasPage15(member))
        plan.Reads << TOrvoCmd { OrvoCommand::Config, 15 };
    return plan;
}

TOrvoModelConfigurationFile ConfigurationFile(THeronMember member)
{
    TOrvoModelConfigurationFile file;
    // HeronK's entry stays empty, so it offers no file.
    if (member == THeronMember::K)
        return file;
    file.Text = [member](TClassOrvoDeviceInfo& device) {
        // The registry only gives this entry Heron devices, so the static cast assumes a
        // TClassOrvoDeviceInfoHeron.
        auto& h = static_cast<TClassOrvoDeviceInfoHeron&>(device);
        return ConfigurationFileText(
            member, h.CustomerModel(), h.SerialNumber(), h.DeviceConfigurableInformation());
    };
    file.LoadPlan = [member](const QString& text) { return ConfigurationLoadPlan(member, text); };
    // For a planned write, this gives the body the device's current information would produce for
    // the same command and page. Any index other than 0, 1 or 2 is taken as page 15.
    file.Reported = [member](TClassOrvoDeviceInfo& device, const TOrvoPlannedWrite& w) {
        auto& h = static_cast<TClassOrvoDeviceInfoHeron&>(device);
        if (w.Cmd == OrvoCommand::SerialNumberWrite)
            return SerialNumberBody(h.SerialNumber());
        const THeronNConfigurableInformation c = h.DeviceConfigurableInformation();
        switch (w.Index) {
        case 0:
            return FileConfigPage0Body(member, c);
        case 1:
            return ConfigPage1Body(member, c);
        case 2:
            return FileConfigPage2Body(member, c);
        default:
            return ConfigPage15Body(c);
        }
    };
    file.SaveNote = [](TClassOrvoDeviceInfo& device) {
        // Warns at save time with the same length rule the load plan applies, so a file that would
        // load nothing is flagged before it is written.
        const qsizetype n = device.SerialNumber().trimmed().size();
        return n == 8 || n == HeronSerialNumberWriteSize
            ? QString()
            : QStringLiteral("the serial number has %1 characters, not 8 or 10: loading this "
                             "file will write nothing")
                  .arg(n);
    };
    file.WriteName = [](const TOrvoPlannedWrite& w) {
        // Gives "serial number" for the serial write, otherwise the page tag, such as "CFG15".
        return w.Cmd == OrvoCommand::SerialNumberWrite ? QStringLiteral("serial number")
                                                       : QStringLiteral("CFG%1").arg(w.Index);
    };
    return file;
}

} // namespace Heron
