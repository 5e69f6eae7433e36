// The Heron catalogue targets: a sample definition of the catalogue made by the tree's script,
// written over a device's own table; refusals that write nothing; and "Set Parameters" against a
// simulated HeronN.

#include "devices/framework/OrvoDeviceFrames.h"
#include "devices/catalogue/OrvoCatalogue.h"
#include "devices/registry/OrvoCatalogueSetParameters.h"
#include "devices/models/heron/HeronCatalogueTarget.h"
#include "devices/models/heron/HeronDeviceInfo.h"
#include "devices/models/heron/gui/HeronWindows.h"
#include "devices/sim/SimulatedSerialPort.h"
#include "support/DeviceConversation.h"
#include "support/QStringPrinter.h"
#include "support/SampleCatalogue.h"
#include "support/WaitFor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int CommandAt = 3;
constexpr int DataAt = 5;

// A device table whose every byte differs from its neighbours', every block arrived as in a
// complete reading: a byte the definition does not give shows up as the device's.
void fillWithPattern(TQuintarOrvoDeviceParametersClass& table)
{
    for (uint8_t b = 0; b < table.DataBlockCount(); ++b) {
        QByteArray block(table.BufferSize(), '\0');
        for (int i = 0; i < block.size(); ++i)
            block[i] = char((b * table.BufferSize() + i) * 7 + 3);
        table.WriteParameter128DataBlock(b, block);
    }
    table.CopyParametersFromBinaryToNormal();
}

QByteArray imageOf(const TQuintarOrvoDeviceParametersClass& table)
{
    QByteArray image;
    for (uint8_t b = 0; b < table.DataBlockCount(); ++b)
        image += table.ReadParameter128DataBlock(b);
    return image.left(qsizetype(table.BinarySize()));
}

// The image the block writes carry, each write one 64-byte unit after its unit number.
QByteArray imageWritten(const TOrvoCatalogueImage& image, qsizetype size)
{
    QByteArray out(size, '\0');
    for (const TOrvoCatalogueWrite& w : image.Writes) {
        const int unit = uint8_t(w.Body.at(0)) | uint8_t(w.Body.at(1)) << 8;
        const QByteArray bytes = w.Body.mid(2);
        for (qsizetype i = 0; i < bytes.size() && unit * 64 + i < size; ++i)
            out[unit * 64 + i] = bytes.at(i);
    }
    return out;
}

QByteArray text(const char* s, int width)
{
    return QByteArray(s).leftJustified(width, '\0');
}

class HeronCatalogue : public ::testing::Test
{
protected:
    // One catalogue for the program: the engine takes a noticeable part of a second to make one.
    static void SetUpTestSuite()
    {
        QString file;
        MakeSampleCatalogueIn(dir, file);
        if (HasFatalFailure())
            return;
        TOrvoCatalogueSettings s;
        s.Database = file;
        TOrvoCatalogue catalogue(s);
        ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("HRN-900-33"), heronN));
        ASSERT_TRUE(catalogue.LoadDefinition(QStringLiteral("HRL-700-27"), heronL));
        ASSERT_FALSE(heronN.isEmpty());
        ASSERT_FALSE(heronL.isEmpty());
    }
    static void TearDownTestSuite() { dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QStringList heronN;
    static inline QStringList heronL;
};

TEST_F(HeronCatalogue, TheSampleDefinitionFillsTheHeronNTableAndKeepsTheRest)
{
    TClassOrvoDeviceInfoHeronN device;
    fillWithPattern(device.Parameters());
    const QByteArray before = imageOf(device.Parameters());
    const TOrvoCatalogueImage image
        = Heron::CatalogueTarget(THeronMember::N)(QStringLiteral("HRN-900-33"), heronN, device);
    ASSERT_EQ(image.Refusal, QString());

    // The whole 4256-byte table in 64-byte units, in order, each one block write.
    ASSERT_EQ(image.Writes.size(), 67);
    for (int i = 0; i < image.Writes.size(); ++i) {
        const TOrvoCatalogueWrite& w = image.Writes.at(i);
        EXPECT_EQ(w.Cmd, OrvoCommand::Block64Write);
        EXPECT_EQ(w.Body.size(), 66);
        EXPECT_EQ(uint8_t(w.Body.at(0)) | uint8_t(w.Body.at(1)) << 8, i);
    }

    // Offsets in the image and the bytes the definition puts there; everything else is the
    // device's.
    const struct
    {
        int offset;
        QByteArray bytes;
        const char* what;
    } fields[] = {
        { 0, QByteArray::fromHex("0100"), "PARAMETERCOUNT" },
        { 2, text("CSR", 5), "DEVICETYPE" },
        { 7, text("HRN-900-33", 40), "CIU" },
        { 47, text("HRN-900-33", 24), "DEVICECUSTOMERMODEL" },
        { 71, text("SAMPLE HeronN 900 MHz channel selective repeater", 100), "DEVICEDESCRIPTION" },
        { 171, text("HeronN", 20), "class name" },
        { 191, QByteArray::fromHex("04"), "DEVICEICONNUMBER" },
        { 192, text("UL and DL 900 MHz channel filters", 100), "DEVICEFILTERSDESCRIPTION" },
        { 292, QByteArray::fromHex("5050142112121e1e"), "nominal values" },
        { 300, QByteArray::fromHex("e40cff03"), "ADREFVALUEMV, ADMAXVALUE" },
        { 363, QByteArray::fromHex("02"), "DEVICESYNTHESIZERSCOUNT" },
        // Synthesizer 1 at 364: type, main configuration, phase detector, R divider, register
        // to program, N start, N offset, chain "U", the three flags, bandwidths, channel range,
        // guard band, SAW bandwidth, start frequency, step, channel jump, temperature shift.
        { 364,
            QByteArray::fromHex("3910"
                                "24810f"
                                "a20000"
                                "1004"
                                "01"
                                "011801"
                                "0000"
                                "55"
                                "000000"
                                "f8240100"
                                "404b4c00"
                                "0100"
                                "a005"
                                "a8610000"
                                "80a81201"
                                "d4106835"
                                "d4300000"
                                "01"
                                "00"),
            "SYNTH01 numbers" },
        { 414, text("Uplink channel", 40), "SYNTH01DESCRIPTION" },
        { 454, text("900 MHz", 20), "SYNTH01BAND" },
        { 474, text("SF0896B", 20), "SYNTH01MODELNAME" },
        // Synthesizer 2 at 494, chain "D".
        { 494,
            QByteArray::fromHex("3910"
                                "24810f"
                                "a20000"
                                "1004"
                                "01"
                                "312401"
                                "0000"
                                "44"
                                "000000"
                                "f8240100"
                                "404b4c00"
                                "0100"
                                "a005"
                                "a8610000"
                                "80a81201"
                                "9428bb37"
                                "d4300000"
                                "01"
                                "00"),
            "SYNTH02 numbers" },
        { 544, text("Downlink channel", 40), "SYNTH02DESCRIPTION" },
        { 584, text("900 MHz", 20), "SYNTH02BAND" },
        { 604, text("SF0935B", 20), "SYNTH02MODELNAME" },
        // The filter records' first five bytes; their per-chain AGC and attenuator numbers are
        // not named by the definition and stay the device's.
        { 4004, QByteArray::fromHex("0101000000"), "FILTER01" },
        { 4013, QByteArray::fromHex("0102000000"), "FILTER02" },
    };
    QByteArray expected = before;
    for (const auto& f : fields)
        expected.replace(f.offset, f.bytes.size(), f.bytes);
    const QByteArray written = imageWritten(image, expected.size());
    for (const auto& f : fields)
        EXPECT_EQ(written.mid(f.offset, f.bytes.size()).toHex(' '), f.bytes.toHex(' ')) << f.what;
    // The parts a slip would show in: synthesizer 3 and later, the filters' chain numbers and
    // the records of filters 3 and later.
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ(uint8_t(written.at(i)), uint8_t(expected.at(i))) << "image byte " << i;
    // The device's own table is untouched until the writes come back from it.
    EXPECT_EQ(imageOf(device.Parameters()), before);
}

TEST_F(HeronCatalogue, HeronLAndHeronMTablesInTheirOwnLayouts)
{
    {
        TClassOrvoDeviceInfoHeronL device;
        fillWithPattern(device.Parameters());
        const QByteArray before = imageOf(device.Parameters());
        const TOrvoCatalogueImage image
            = Heron::CatalogueTarget(THeronMember::L)(QStringLiteral("HRL-700-27"), heronL, device);
        ASSERT_EQ(image.Refusal, QString());
        // 2556 bytes: 40 units of 64.
        ASSERT_EQ(image.Writes.size(), 40);
        const QByteArray written = imageWritten(image, before.size());
        EXPECT_EQ(written.mid(171, 20), text("HeronL", 20));
        // The 7-byte filter records (at 2444) carry the definition's AGC and attenuator numbers.
        EXPECT_EQ(written.mid(2444, 14).toHex(' '),
            QByteArray::fromHex("01010000000101"
                                "01020000000202")
                .toHex(' '));
        EXPECT_EQ(written.mid(2458), before.mid(2458)) << "filters 3 to 16";
    }
    {
        TClassOrvoDeviceInfoHeronM device;
        fillWithPattern(device.Parameters());
        QStringList lines = heronN;
        const TOrvoCatalogueImage image
            = Heron::CatalogueTarget(THeronMember::M)(QStringLiteral("HRM-X"), lines, device);
        ASSERT_EQ(image.Refusal, QString());
        ASSERT_EQ(image.Writes.size(), 67);
        const QByteArray written = imageWritten(image, 4256);
        EXPECT_EQ(written.mid(171, 20), text("HeronM", 20));
        EXPECT_EQ(written.mid(7, 40), text("HRM-X", 40));
    }
    EXPECT_FALSE(Heron::CatalogueTarget(THeronMember::K));
    EXPECT_FALSE(Heron::CatalogueTarget(THeronMember::Q_T));
}

TEST_F(HeronCatalogue, RefusalsWriteNothingAndNameWhatIsMissing)
{
    auto without = [](QStringList lines, const QString& name) {
        lines.removeIf([&](const QString& l) { return l.startsWith(name + QLatin1Char('=')); });
        return lines;
    };
    auto withCount = [&](const QStringList& lines, int count) {
        return without(lines, QStringLiteral("DEVICESYNTHESIZERSCOUNT"))
            << QStringLiteral("DEVICESYNTHESIZERSCOUNT=%1").arg(count);
    };
    const struct
    {
        const char* what;
        THeronMember member;
        QStringList lines;
        QStringList mentions;
    } cases[] = {
        { "no synthesizer count", THeronMember::N,
            without(heronN, QStringLiteral("DEVICESYNTHESIZERSCOUNT")),
            { "DEVICESYNTHESIZERSCOUNT" } },
        { "a counted synthesizer's channel range and step", THeronMember::N,
            without(
                without(heronN, QStringLiteral("SYNTH02CHMAX")), QStringLiteral("SYNTH02STEPSIZE")),
            { "SYNTH02CHMAX", "SYNTH02STEPSIZE" } },
        { "a third synthesizer counted but not given", THeronMember::N, withCount(heronN, 3),
            { "SYNTH03TYPE", "SYNTH03STARTFREQUENCY", "SYNTH03CHMAX" } },
        { "more synthesizers than a HeronN has", THeronMember::N, withCount(heronN, 29),
            { "DEVICESYNTHESIZERSCOUNT", "29", "28" } },
        { "more synthesizers than a HeronL has", THeronMember::L, withCount(heronL, 17),
            { "DEVICESYNTHESIZERSCOUNT", "17", "16" } },
    };
    for (const auto& c : cases) {
        std::unique_ptr<TClassOrvoDeviceInfoHeron> device;
        if (c.member == THeronMember::N)
            device = std::make_unique<TClassOrvoDeviceInfoHeronN>();
        else
            device = std::make_unique<TClassOrvoDeviceInfoHeronL>();
        fillWithPattern(device->Parameters());
        device->ClearAllTasks();
        const QString refusal
            = OrvoQueueCatalogueDefinition(*device, QStringLiteral("HRN-900-33"), c.lines);
        for (const QString& m : c.mentions)
            EXPECT_TRUE(refusal.contains(m)) << c.what << ": " << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("Nothing was written"))) << c.what;
        QList<QByteArray> tasks;
        device->Tasks().GetTaskList(tasks);
        for (const QByteArray& t : tasks)
            EXPECT_NE(uint8_t(t.at(CommandAt)), OrvoCommand::Block64Write) << c.what;
    }
    // The members without a Device Model tab take no definition at all.
    TClassOrvoDeviceInfoHeronK k;
    EXPECT_TRUE(OrvoQueueCatalogueDefinition(k, QStringLiteral("HRN-900-33"), heronN)
                    .contains(QStringLiteral("cannot be written into a HeronK")));
}

// The console's link and communication thread against a simulated HeronN: the definition's
// units reach the device in order, and the reading that follows shows the new table.
// A Heron target writes the table alone: the question before it says so, and does not promise
// a configuration it leaves as it is.
TEST_F(HeronCatalogue, TheConfirmationSaysOnlyTheTableIsReplaced)
{
    TfrmHeronN window;
    TClassOrvoDeviceInfo& device = *window.OrvoDeviceInfo();
    for (const TOrvoCmd& c : device.Definition().ReadOrder)
        device.WriteFrameReadOk(c.Cmd, c.Index);
    fillWithPattern(device.Parameters());
    device.SetSerialNumber(QStringLiteral("12345678KR"));
    QStringList questions;
    window.SetConfirm([&questions](const QString& q) {
        questions << q;
        return false;
    });
    QStringList errors;
    window.SetErrorReporter([&errors](const QString& e) { errors << e; });
    EXPECT_FALSE(window.SetParametersFromCatalogue(QStringLiteral("HRN-900-33"), heronN));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.at(0),
        QStringLiteral("Write the catalogue definition HRN-900-33 into the device HeronN, serial "
                       "number 12345678KR? Its parameter table will be replaced; its "
                       "configuration stays as it is."));
}

TEST_F(HeronCatalogue, SetParametersOnASimulatedHeronN)
{
    TDevSimIdentity identity;
    identity.ModelName = "HeronN";
    identity.SerialNumber = "12345678KR";
    identity.CustomerModel = "Before";
    const auto simulated = TSimulatedDevice::Create(identity);
    DeviceConversation conversation;
    ASSERT_TRUE(
        conversation.ConnectTo(QStringLiteral("simulated"), simulated->PortFactory(), 8000));
    ASSERT_TRUE(conversation.WaitReadComplete(30000));
    auto& device = conversation.Device<TClassOrvoDeviceInfoHeronN>();
    QByteArray before;
    {
        const auto lock = device.LockRecords();
        before = imageOf(device.Parameters());
    }

    const qsizetype from = conversation.Tasks().size();
    ASSERT_EQ(
        OrvoQueueCatalogueDefinition(device, QStringLiteral("HRN-900-33"), heronN), QString());
    EXPECT_TRUE(WaitFor(
        [&] {
            return conversation.Headless().ReadComplete()
                && device.CustomerModel().trimmed() == QStringLiteral("HRN-900-33");
        },
        30000))
        << device.CustomerModel().toStdString();

    QList<int> units;
    for (const QByteArray& t : conversation.Tasks().mid(from)) {
        if (t.size() > DataAt + 1 && uint8_t(t.at(CommandAt)) == OrvoCommand::Block64Write)
            units << (uint8_t(t.at(DataAt)) | uint8_t(t.at(DataAt + 1)) << 8);
    }
    QList<int> expectedUnits;
    for (int u = 0; u < 67; ++u)
        expectedUnits << u;
    EXPECT_EQ(units, expectedUnits);

    const auto lock = device.LockRecords();
    const QByteArray after = imageOf(device.Parameters());
    EXPECT_EQ(after.mid(7, 40), text("HRN-900-33", 40)) << "CIU";
    EXPECT_EQ(after.mid(363, 1).toHex(), QByteArray("02"));
    EXPECT_EQ(after.mid(364 + 40, 4).toHex(' '), QByteArray("d4 10 68 35"))
        << "synthesizer 1 start frequency";
    EXPECT_EQ(after.mid(494 + 130, 130), before.mid(494 + 130, 130)) << "synthesizer 3";
    EXPECT_EQ(after.mid(4004 + 5, 4), before.mid(4004 + 5, 4)) << "filter 1 chain numbers";
}

} // namespace
