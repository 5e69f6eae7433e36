// The PloverX configuration file: what is saved, and what loading it writes.

#include "devices/models/plover/PloverXConfigFile.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/models/plover/PloverXRequests.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed configuration with a distinct value in each field, so every position in the saved text
// can be traced to the field it came from.
struct Sample
{
    TPloverConfigurableInformation c;
    TPloverXDeviceInfo ul;
    TPloverXDeviceInfo dl;

    Sample()
    {
        c.AGCVRCON_UL = 140;
        c.AGCVRCON_DL = 141;
        // Offsets are saved as two little-endian bytes each: 300 = 1*256 + 44 gives 44,1 and -2
        // gives 254,255, as the CFG0 line checked below shows.
        c.Synthesizer
            = { { { true, 10, 300 }, { true, 20, -2 }, { false, 30, 0 }, { true, 40, 7 } } };
        c.ADPowerOutTable = { 20, 60, 100, 140 };
        c.PWMUplinkDutyCycle = 128;
        c.PWMDownlinkDutyCycle = 129;
        // Uplink off and downlink on give PA byte 6 in the saved CFG0 line.
        c.PaULon = false;
        c.PaDLon = true;
        // Attenuation tables have 21 entries and AGC tables 22. For example, uplink attenuation
        // runs from 200 down to 180 and downlink AGC from 50 up to 71.
        for (int i = 0; i < 21; ++i) {
            c.AttenuationUplinkTable[std::size_t(i)] = uint8_t(200 - i);
            c.AttenuationDownlinkTable[std::size_t(i)] = uint8_t(150 - i);
        }
        for (int i = 0; i < 22; ++i) {
            c.AGCUplinkTable[std::size_t(i)] = uint8_t(10 + i);
            c.AGCDownlinkTable[std::size_t(i)] = uint8_t(50 + i);
        }
        // These are saved as CFG2=2,-3,-1,4: both power offsets, then both gain offsets, uplink
        // first.
        ul.PowerOffset = 2;
        dl.PowerOffset = -3;
        ul.GainOffset = -1;
        dl.GainOffset = 4;
    }

    QString Text(const QString& serial = QStringLiteral("AB123456")) const
    {
        // The model is given with a trailing space, and the report prints it trimmed.
        return PloverX::ConfigurationFileText(QStringLiteral("PLX-800 "), serial, c, ul, dl);
    }
};

QStringList LinesOf(const QString& text)
{
    // The file uses CRLF line ends. A final CRLF leaves an empty last item, which is dropped so
    // that the list size equals the number of real lines.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The text with the line starting with `tag` replaced.
QString WithLine(const QString& text, const QString& tag, const QString& line)
{
    // Every line that starts with tag is replaced, and the join puts no CRLF after the last line.
    QStringList lines = LinesOf(text);
    for (QString& l : lines) {
        if (l.startsWith(tag))
            l = line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// For example, Values(3) is "1,1,1" and Values(2, 7) is "7,7".
QString Values(int count, int value = 1)
{
    QStringList v;
    for (int i = 0; i < count; ++i)
        v << QString::number(value);
    return v.join(QLatin1Char(','));
}

TEST(PloverXConfigFile, ReportAndMachineSection)
{
    const Sample s;
    const QStringList lines = LinesOf(s.Text());
    // The readable report comes first: a rule of 53 dashes, then the model and serial lines at
    // indexes 4 and 5.
    EXPECT_EQ(lines.at(0), QString(53, QLatin1Char('-')));
    EXPECT_EQ(lines.at(4), QStringLiteral(" Device Model: PLX-800"));
    EXPECT_EQ(lines.at(5), QStringLiteral(" SerialNumber: AB123456"));
    EXPECT_TRUE(lines.contains(QStringLiteral(" Configuration ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AGC VRCON UL: 140")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Synthesizer (01) Offset = 300")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Synthesizer (02) Offset = -2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("AD PowerOutTable Value[04] = 140")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PWM DL dutycycle = 129")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" AttUL    DAC")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   0dB    200")));
    // Row 20 of the downlink attenuation table: 150 - 20 = 130.
    EXPECT_TRUE(lines.contains(QStringLiteral("  20dB    130")));
    EXPECT_TRUE(lines.contains(QStringLiteral(" AGCDL    A/D")));
    EXPECT_TRUE(lines.contains(QStringLiteral("   21dB     71")));
    EXPECT_TRUE(lines.contains(QStringLiteral("GainOffset  DL = 4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PowerOffset DL = -3")));

    // The machine section begins at the Binary line, which follows a rule of 55 dashes; CFG0 is
    // two lines below it.
    const qsizetype binary = lines.indexOf(QStringLiteral("Binary"));
    ASSERT_GT(binary, 0);
    EXPECT_EQ(lines.at(binary - 1), QString(55, QLatin1Char('-')));
    // The PA byte in its write form: uplink off (2) and downlink on (4).
    EXPECT_EQ(lines.at(binary + 2),
        QStringLiteral("CFG0=140,141,44,1,254,255,0,0,7,0,20,60,100,140,128,129,6"));
    // CFG1 holds the four tables in a row, from uplink attenuation (200, 199, ...) to downlink AGC
    // (ending at 71), with a comma after the last value.
    EXPECT_TRUE(lines.at(binary + 3).startsWith(QStringLiteral("CFG1=200,199,")));
    EXPECT_TRUE(lines.at(binary + 3).endsWith(QStringLiteral(",71,")));
    EXPECT_EQ(lines.at(binary + 4), QStringLiteral("CFG2=2,-3,-1,4"));
    EXPECT_EQ(lines.at(binary + 5), QStringLiteral("SN0=AB123456"));
    // The serial number line is the last line of the file.
    EXPECT_EQ(lines.size(), binary + 6);
}

TEST(PloverXConfigFile, LoadingWritesPageOnePageTwoSerialNumberPageZeroThenReads)
{
    const Sample s;
    // The writes go page 1, page 2, the serial number and page 0 last, then three reads of the
    // pages bring the device's values back.
    const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(s.Text());
    ASSERT_TRUE(plan.Complete);
    EXPECT_TRUE(plan.Problems.isEmpty()) << plan.Problems.join(' ').toStdString();
    using W = PloverX::TPlannedWrite;
    const QList<W> expected { W { 0x38, 1, PloverX::ConfigPage1Body(s.c) },
        W { 0x38, 2, PloverX::ConfigPage2Body(s.ul, s.dl) }, W { 0x57, 0, "AB123456" },
        W { 0x38, 0, PloverX::ConfigPage0Body(s.c) } };
    EXPECT_EQ(plan.Writes, expected);
    EXPECT_EQ(plan.Reads, (QList<TOrvoCmd> { { 0x39, 0 }, { 0x39, 1 }, { 0x39, 2 } }));

    // Queuing the plan puts its four writes and three reads on the task list: seven frames whose
    // byte 3 is the command.
    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    ASSERT_TRUE(QueueConfigurationLoadPlan(device, plan));
    QList<QByteArray> queued;
    device.Tasks().GetTaskList(queued);
    ASSERT_EQ(queued.size(), 7);
    EXPECT_EQ(uint8_t(queued[0].at(3)), 0x38);
    EXPECT_EQ(uint8_t(queued[2].at(3)), 0x57);
    EXPECT_EQ(uint8_t(queued[6].at(3)), 0x39);
}

// A file saved with an amplifier off must not switch it back on when it is loaded; files of
// earlier releases, which always held 5, still load and switch both on.
TEST(PloverXConfigFile, LoadingKeepsTheAmplifiersAsTheyWereSaved)
{
    // All four amplifier states pass through the text into the last byte of the page 0 write, in
    // PaByte's write form.
    for (const bool ul : { false, true }) {
        for (const bool dl : { false, true }) {
            Sample s;
            s.c.PaULon = ul;
            s.c.PaDLon = dl;
            const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(s.Text());
            ASSERT_TRUE(plan.Complete);
            const QByteArray page0 = plan.Writes.last().Body;
            ASSERT_EQ(page0.size(), PloverX::ConfigPage0Size);
            EXPECT_EQ(uint8_t(page0.back()), PloverX::PaByte(ul, dl)) << ul << dl;
        }
    }
    const Sample s;
    // A CFG0 line ending in 5, as older files held, is written unchanged; 5 is PaByte(true, true).
    const QString old = WithLine(s.Text(), QStringLiteral("CFG0="),
        QStringLiteral("CFG0=140,141,44,1,254,255,0,0,7,0,20,60,100,140,128,129,5"));
    const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(old);
    ASSERT_TRUE(plan.Complete);
    EXPECT_EQ(uint8_t(plan.Writes.last().Body.back()), 5);
}

struct BadFileCase
{
    const char* what;
    QString text;
    bool complete;
    QList<uint8_t> writtenPages; // 0x38 indexes, in order
    bool serialWritten;
};

TEST(PloverXConfigFile, DamagedFiles)
{
    const Sample s;
    const QString good = s.Text();
    const QString cfg0 = QStringLiteral("CFG0=") + Values(17);
    const QString cfg2 = QStringLiteral("CFG2=1,2,3,4");
    // Pages need 17 values for CFG0, 86 for CFG1 and 4 for CFG2. A page that is short, holds a bad
    // value, or a serial number that is not 8 characters is left out while the rest is written. A
    // missing, cut or out-of-order line leaves the plan incomplete, with nothing written.
    const BadFileCase cases[] = {
        { "page 1 with 85 values", WithLine(good, "CFG1=", "CFG1=" + Values(85) + ","), true,
            { 2, 0 }, true },
        { "page 1 with extra values", WithLine(good, "CFG1=", "CFG1=" + Values(90)), true,
            { 1, 2, 0 }, true },
        { "values after an empty field are not counted",
            WithLine(good, "CFG0=", "CFG0=" + Values(10) + ",," + Values(7)), true, { 1, 2 },
            true },
        { "a value that is not a number keeps its page out",
            WithLine(good, "CFG2=", "CFG2=1,x,3,4"), true, { 1, 0 }, true },
        { "a value beyond a byte keeps its page out",
            WithLine(good, "CFG0=", "CFG0=300," + Values(16)), true, { 1, 2 }, true },
        { "serial number of 7 characters", WithLine(good, "SN0=", "SN0=1234567"), true, { 1, 2, 0 },
            false },
        { "serial number of 9 characters", WithLine(good, "SN0=", "SN0=123456789"), true,
            { 1, 2, 0 }, false },
        { "missing page line", WithLine(good, "CFG2=", "CFG3=1,2,3,4"), false, {}, false },
        { "missing serial number", good.left(good.indexOf(QStringLiteral("SN0="))), false, {},
            false },
        { "cut inside page 1", good.left(good.indexOf(QStringLiteral("CFG1=")) + 40), false, {},
            false },
        { "pages out of order",
            QStringLiteral("CFG0=%1\nCFG2=1,2,3,4\nCFG1=%2\nSN0=12345678\n")
                .arg(Values(17), Values(86)),
            false, {}, false },
        { "lines with LF only", cfg0 + "\nCFG1=" + Values(86) + "\n" + cfg2 + "\nSN0=12345678\n",
            true, { 1, 2, 0 }, true },
        { "empty file", QString(), false, {}, false },
        { "report without machine section", good.left(good.indexOf(QStringLiteral("Binary"))),
            false, {}, false },
    };
    // Each case records which 0x38 page indexes appear in the plan and whether the 0x57 serial
    // write does.
    for (const BadFileCase& c : cases) {
        const PloverX::TConfigurationLoadPlan plan = PloverX::ConfigurationLoadPlan(c.text);
        EXPECT_EQ(plan.Complete, c.complete) << c.what;
        QList<uint8_t> pages;
        bool serial = false;
        for (const PloverX::TPlannedWrite& w : plan.Writes) {
            if (w.Cmd == 0x38)
                pages << w.Index;
            serial = serial || w.Cmd == 0x57;
        }
        EXPECT_EQ(pages, c.writtenPages) << c.what;
        EXPECT_EQ(serial, c.serialWritten) << c.what;
        // A problem is reported exactly when some page or the serial number was not written.
        const bool everythingWritten = pages.size() == 3 && serial;
        EXPECT_EQ(plan.Problems.isEmpty(), everythingWritten) << c.what;
        // An incomplete plan queues no reads either.
        if (!c.complete)
            EXPECT_TRUE(plan.Reads.isEmpty()) << c.what;
    }
}

TEST(PloverXConfigFile, ProblemsSayWhatWasNotWritten)
{
    const Sample s;
    // The trailing comma makes an empty 86th field, so page 1 counts 85 values.
    const auto plan
        = PloverX::ConfigurationLoadPlan(WithLine(s.Text(), "CFG1=", "CFG1=" + Values(85) + ","));
    EXPECT_EQ(plan.Problems,
        QStringList { QStringLiteral("Page CFG1 has 85 values where 86 are needed: it was not "
                                     "written.") });
    // A lone CFG0 line makes the plan incomplete, with a single problem.
    const auto incomplete = PloverX::ConfigurationLoadPlan(QStringLiteral("CFG0=1"));
    ASSERT_EQ(incomplete.Problems.size(), 1);
    EXPECT_TRUE(incomplete.Problems.first().endsWith(QStringLiteral("nothing was written.")));

    TClassOrvoDeviceInfoPloverX device;
    device.ClearAllTasks();
    // An incomplete plan is refused and leaves the task list empty.
    EXPECT_FALSE(QueueConfigurationLoadPlan(device, incomplete));
    EXPECT_EQ(device.Tasks().TaskCount(), 0);
}

TEST(PloverXConfigFile, ReadingRefusesFilesThatAreNotConfigurationText)
{
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary directory and returns its path.
    auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    QString error;
    EXPECT_FALSE(
        ReadConfigurationFileText(write("binary.txt", QByteArray("CFG0=\0\x01\x02", 8)), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a text file")));
    // 2 << 20 is 2,097,152 bytes, which is refused as too large.
    EXPECT_FALSE(ReadConfigurationFileText(write("huge.txt", QByteArray(2 << 20, 'x')), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too large")));
    EXPECT_FALSE(ReadConfigurationFileText(dir.filePath(QStringLiteral("absent.txt")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read")));

    const Sample s;
    // A Latin-1 file of the saved text reads back equal to that text.
    const auto text = ReadConfigurationFileText(write("good.txt", s.Text().toLatin1()), &error);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, s.Text());
}

} // namespace
