// "Set Parameters" without a window: a catalogue definition through the model's catalogue
// target into the device's task list, and on into a simulated PloverX.

#include "devices/framework/OrvoDeviceFrames.h"
#include "devices/registry/OrvoCatalogueSetParameters.h"
#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXConfigDevice.h"
#include "devices/models/plover/PloverXDeviceInfo.h"
#include "devices/sim/SimulatedSerialPort.h"
#include "support/DeviceConversation.h"
#include "support/QStringPrinter.h"
#include "support/WaitFor.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives OrvoQueueCatalogueDefinition, which turns catalogue definition lines into writes queued
// on a device, and checks what reaches the task list. The helpers read queued frames at fixed
// offsets: the command byte at 3, the index at 4 and data from 5. A 64-byte block write carries
// its block number in the first two data bytes, low byte first. The fixture marks a PloverX as
// fully read, with known block contents, so that tests can tell bytes from the definition apart
// from the device's own. The cases cover the queue order behind a user's write, which table bytes
// change, refusals that leave the queue as it was, and a run through a simulated device.
constexpr int CommandAt = 3;
constexpr int IndexAt = 4;
constexpr int DataAt = 5;

uint8_t commandOf(const QByteArray& frame)
{
    // A frame too short to hold a command byte gives 0.
    return frame.size() > CommandAt ? uint8_t(frame.at(CommandAt)) : 0;
}

// Only these four commands count as writes; reads and polls do not.
bool isWrite(const QByteArray& frame)
{
    const uint8_t c = commandOf(frame);
    return c == OrvoCommand::ConfigWrite || c == OrvoCommand::StatusWrite
        || c == OrvoCommand::Block64Write || c == OrvoCommand::SerialNumberWrite;
}

// "38/0", "29/0", "88/b3": a write as the device receives it, the block number for a block.
QString nameOf(const QByteArray& frame)
{
    QString name = QStringLiteral("%1/%2")
                       .arg(int(commandOf(frame)), 2, 16, QLatin1Char('0'))
                       .arg(int(uint8_t(frame.at(IndexAt))));
    if (commandOf(frame) == OrvoCommand::Block64Write)
        name += QStringLiteral("b%1").arg(
            int(uint8_t(frame.at(DataAt)) | uint8_t(frame.at(DataAt + 1)) << 8));
    return name;
}

QStringList expectedWrites()
{
    // The writes a definition is expected to produce, in order: configuration pages 0 and 1 by 38,
    // then 29/0, then blocks 0 to 13 by 88 with index 0, 17 writes in all.
    QStringList names { QStringLiteral("38/0"), QStringLiteral("38/1"), QStringLiteral("29/0") };
    for (int b = 0; b < 14; ++b)
        names << QStringLiteral("88/0b%1").arg(b);
    return names;
}

// A complete PloverX definition: identity, four synthesizers and a partial AGC table.
QStringList definition(const QString& customerModel)
{
    // Synthesizers 1 and 2 are chain U at 806012500, and 3 and 4 chain D at 851012500. In
    // SETTABLEAGCUL=7,8,,9 the empty third item ends the list, so only 7 and 8 are meant to land.
    QStringList lines { QStringLiteral("DEVICETYPE=BDA"),
        QStringLiteral("DEVICECUSTOMERMODEL=") + customerModel,
        QStringLiteral("DEVICEDESCRIPTION=Written from the catalogue"),
        QStringLiteral("DEVICEFILTERSDESCRIPTION=Catalogue filters"),
        QStringLiteral("DEVICEUPLINKPOWER=15"), QStringLiteral("DEVICEDOWNLINKPOWER=33"),
        QStringLiteral("DEVICESYNTHESIZERSCOUNT=4"), QStringLiteral("SETTABLEAGCUL=7,8,,9"),
        QStringLiteral("SETATTENUATIONUPLINKDB=4") };
    for (int n = 1; n <= 4; ++n) {
        const QString k = QStringLiteral("SYNTH0%1").arg(n);
        lines << k + QStringLiteral("TYPE=4153")
              << k
                + (n <= 2 ? QStringLiteral("STARTFREQUENCY=806012500")
                          : QStringLiteral("STARTFREQUENCY=851012500"))
              << k + QStringLiteral("STEPSIZE=12500") << k + QStringLiteral("CHMIN=1")
              << k + QStringLiteral("CHMAX=1440")
              << k + (n <= 2 ? QStringLiteral("CHAIN=U") : QStringLiteral("CHAIN=D"));
    }
    return lines;
}

// Every page of the reading in, and every block of the table holding its own number plus 0x11
// in each byte, as if the device had sent it.
void readCompletely(TClassOrvoDeviceInfo& device)
{
    // Marks each request of the reading order as answered; the refusals test expects
    // FramesReadPercentage to be 100 after this.
    for (const TOrvoCmd& c : device.Definition().ReadOrder)
        device.WriteFrameReadOk(c.Cmd, c.Index);
    TQuintarOrvoDeviceParametersClass& table = device.Parameters();
    // Block b gets 0x11 + b in every byte, so block 0 holds 0x11 and block 13 holds 0x1E, and any
    // byte of a written table can be traced to its block by its offset.
    for (uint8_t b = 0; b < table.DataBlockCount(); ++b)
        table.WriteParameter64DataBlock(b, QByteArray(64, char(0x11 + b)));
}

// What waits to be sent, writes still outside the list included.
QList<QByteArray> queued(TClassOrvoDeviceInfo& device)
{
    device.Tasks().SortList();
    QList<QByteArray> tasks;
    // A failed GetTaskList is reported as a test failure, and the list returned is then whatever
    // it holds.
    EXPECT_TRUE(device.Tasks().GetTaskList(tasks));
    return tasks;
}

QList<QByteArray> writesOf(const QList<QByteArray>& tasks)
{
    QList<QByteArray> out;
    for (const QByteArray& t : tasks) {
        if (isWrite(t))
            out << t;
    }
    return out;
}

class CatalogueSetParameters : public ::testing::Test
{
protected:
    // Each case starts from an empty queue and a fully read device, since a definition is refused
    // for a device not yet read.
    void SetUp() override
    {
        device.ClearAllTasks();
        readCompletely(device);
    }
    TClassOrvoDeviceInfoPloverX device;
};

TEST_F(CatalogueSetParameters, QueuesTheConfigurationThenEveryBlockBehindTheUsersWrites)
{
    // A write the user accepted a moment ago, its read-back, and polls.
    TPloverConfigurableInformation user;
    user.AGCVRCON_UL = 99;
    // The user's write queues both configuration pages ahead of the definition.
    ASSERT_TRUE(device.QueueConfigurationWrite(user));
    device.AddCommandToTaskList(OrvoCommand::Status, 0);
    device.AddCommandToTaskList(OrvoCommand::Info, 0);

    ASSERT_EQ(OrvoQueueCatalogueDefinition(
                  device, QStringLiteral(" PLX-TEST-1 "), definition(QStringLiteral("PLX-TEST-1"))),
        QString());
    device.GetNextTask(); // moves the writes in; may add the reading's first request
    QList<QByteArray> tasks = queued(device);

    QStringList names;
    for (const QByteArray& t : writesOf(tasks))
        names << nameOf(t);
    // 18 writes are expected: the user's remaining page, then the 17 from expectedWrites.
    EXPECT_EQ(names, QStringList({ QStringLiteral("38/1") }) + expectedWrites())
        << "the user's page 0 went out first, page 1 is next";
    // The polls and read-backs are gone: nothing but writes until the new reading's requests.
    const qsizetype firstRead = std::find_if(tasks.begin(), tasks.end(), [](const QByteArray& t) {
        return !isWrite(t);
    }) - tasks.begin();
    EXPECT_GE(firstRead, 17);
    for (qsizetype i = firstRead; i < tasks.size(); ++i)
        EXPECT_FALSE(isWrite(tasks.at(i))) << "a write behind a read at " << i;
    EXPECT_LT(device.FramesReadPercentage(), 100) << "the device is read again";
    // Queuing a definition restarts the reading and switches the status poll to the definition's
    // TableWriteRate.
    EXPECT_EQ(device.FramesRate().Status, device.Definition().TableWriteRate);
}

TEST_F(CatalogueSetParameters, TheNewTableKeepsTheDevicesBytesWhereTheDefinitionIsSilent)
{
    ASSERT_EQ(OrvoQueueCatalogueDefinition(
                  device, QStringLiteral("PLX-TEST-1"), definition(QStringLiteral("PLX-NEW"))),
        QString());
    QByteArray image;
    // Joins the 64 data bytes of each block write, skipping the header and the two block-number
    // bytes, into the 14 × 64 = 896-byte table image.
    for (const QByteArray& t : writesOf(queued(device))) {
        if (commandOf(t) == OrvoCommand::Block64Write)
            image += t.mid(DataAt + 2, 64);
    }
    ASSERT_EQ(image.size(), 14 * 64);
    // The device's byte at an offset: block offset / 64 filled with 0x11 plus its number. Offset
    // 191 is in block 2, so 0x13.
    auto deviceByte = [](int offset) { return char(0x11 + offset / 64); };
    // The CIU argument, not DEVICECUSTOMERMODEL, fills offset 7; PLX-NEW at 47 comes from
    // DEVICECUSTOMERMODEL.
    EXPECT_EQ(image.mid(7, 11), QByteArray("PLX-TEST-1\0", 11)) << "CIU";
    EXPECT_EQ(image.mid(47, 8), QByteArray("PLX-NEW\0", 8)) << "customer model";
    EXPECT_EQ(image.at(191), deviceByte(191)) << "icon number: not in the definition";
    EXPECT_EQ(image.at(292), deviceByte(292)) << "uplink gain: not in the definition";
    // DEVICEUPLINKPOWER=15 lands at offset 294.
    EXPECT_EQ(uint8_t(image.at(294)), 15) << "uplink power";
    EXPECT_EQ(image.mid(300, 4), QByteArray(4, deviceByte(300))) << "A/D reference and maximum";
    // Offsets 825 to 852 span blocks 12 and 13, so they must keep 0x1D and 0x1E.
    for (int offset = 825; offset < 853; ++offset)
        EXPECT_EQ(image.at(offset), deviceByte(offset)) << "filter records at " << offset;
}

TEST_F(CatalogueSetParameters, RefusalsWriteNothingAndSayWhy)
{
    // tooMany raises the count to 9, noCount drops the count line, and holes drops three
    // synthesizer lines and adds back SYNTH03CHMIN with an empty value, which must count as
    // missing.
    QStringList tooMany = definition(QStringLiteral("X"));
    tooMany.replaceInStrings(
        QStringLiteral("DEVICESYNTHESIZERSCOUNT=4"), QStringLiteral("DEVICESYNTHESIZERSCOUNT=9"));
    QStringList noCount
        = definition(QStringLiteral("X"))
              .filter(QRegularExpression(QStringLiteral("^(?!DEVICESYNTHESIZERSCOUNT)")));
    QStringList holes = definition(QStringLiteral("X"))
                            .filter(QRegularExpression(
                                QStringLiteral("^(?!SYNTH02CHMAX|SYNTH03CHMIN|SYNTH04TYPE)")));
    holes << QStringLiteral("SYNTH03CHMIN=");
    const struct
    {
        const char* name;
        QStringList lines;
        QStringList saying;
    } cases[] = {
        { "no parameters", {}, { "PLX-TEST-1", "no parameters" } },
        { "no synthesizer count", noCount, { "DEVICESYNTHESIZERSCOUNT" } },
        { "missing and empty synthesizer values", holes,
            { "SYNTH02CHMAX", "SYNTH03CHMIN", "SYNTH04TYPE" } },
        { "more synthesizers than a PloverX has", tooMany, { "DEVICESYNTHESIZERSCOUNT", "9" } },
    };
    TPloverConfigurableInformation user;
    ASSERT_TRUE(device.QueueConfigurationWrite(user));
    // The user's pending write makes the queue non-empty, so an unchanged queue shows that a
    // refusal neither added nor removed anything.
    const QList<QByteArray> before = queued(device);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString refusal
            = OrvoQueueCatalogueDefinition(device, QStringLiteral("PLX-TEST-1"), c.lines);
        for (const QString& word : c.saying)
            EXPECT_TRUE(refusal.contains(word)) << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("Nothing was written to the device.")));
        EXPECT_EQ(queued(device), before);
        // A refusal does not start a new reading either.
        EXPECT_EQ(device.FramesReadPercentage(), 100);
    }

    // A device not yet read has no table to start from.
    TClassOrvoDeviceInfoPloverX fresh;
    fresh.ClearAllTasks();
    EXPECT_TRUE(OrvoQueueCatalogueDefinition(
        fresh, QStringLiteral("PLX-TEST-1"), definition(QStringLiteral("X")))
                    .contains(QStringLiteral("not been read completely")));
    EXPECT_TRUE(queued(fresh).isEmpty());
    // Once written, the device must be read again before a second definition.
    ASSERT_EQ(OrvoQueueCatalogueDefinition(
                  device, QStringLiteral("PLX-TEST-1"), definition(QStringLiteral("X"))),
        QString());
    // Still refused, although the first definition succeeded, because no new reading has finished.
    EXPECT_FALSE(OrvoQueueCatalogueDefinition(
        device, QStringLiteral("PLX-TEST-2"), definition(QStringLiteral("Y")))
                     .isEmpty());
}

TEST(CatalogueSetParametersPlover, ARefusedTargetWritesNothing)
{
    TClassOrvoDeviceInfoPlover plover;
    plover.ClearAllTasks();
    readCompletely(plover);
    // A Plover has no catalogue target while a PloverX has one, and the refusal names the model.
    EXPECT_FALSE(OrvoHasCatalogueTarget(plover));
    QList<QByteArray> before;
    ASSERT_TRUE(plover.Tasks().GetTaskList(before));
    const QString refusal = OrvoQueueCatalogueDefinition(
        plover, QStringLiteral("PLV-1"), definition(QStringLiteral("PLV")));
    EXPECT_EQ(refusal,
        QStringLiteral("Catalogue definitions cannot be written into a Plover. Nothing was "
                       "written to the device."));
    QList<QByteArray> after;
    ASSERT_TRUE(plover.Tasks().GetTaskList(after));
    EXPECT_EQ(after, before);
    // No writes wait outside the task list either.
    EXPECT_EQ(plover.PendingWritesCount(), 0);
    TClassOrvoDeviceInfoPloverX ploverX;
    EXPECT_TRUE(OrvoHasCatalogueTarget(ploverX));
}

// The reading rules make 0 of a word, cut a long list or text and wrap a large number into a
// smaller field. That is fine for showing a definition, but a device must never get it: each such
// value is refused by name and nothing is queued.
TEST_F(CatalogueSetParameters, GarbageValuesAndOverlongListsAreRefusedByName)
{
    // 500 items, each 0 to 199 followed by a comma, far more than the table of 22.
    QString longList;
    for (int i = 0; i < 500; ++i)
        longList += QString::number(i % 200) + QLatin1Char(',');
    const struct
    {
        // The text the refusal must contain is the value as given, then the reason in brackets;
        // long values are cut and end in "...".
        QString line;
        const char* why;
    } cases[] = {
        { QStringLiteral("SYNTH01CHMAX=70000"), "SYNTH01CHMAX=70000 (outside 0 to 65535)" },
        { QStringLiteral("SYNTH01STEPSIZE=twelve"), "SYNTH01STEPSIZE=twelve (not a number)" },
        { QStringLiteral("SYNTH02STEPSIZE=0"), "SYNTH02STEPSIZE=0 (outside 1 to 2147483647)" },
        { QStringLiteral("SYNTH01CHMIN=1500"), "SYNTH01CHMIN=1500 (above SYNTH01CHMAX=1440)" },
        { QStringLiteral("SETSYNTHESIZER03CHANNEL=2000"),
            "SETSYNTHESIZER03CHANNEL=2000 (outside SYNTH03CHMIN to SYNTH03CHMAX, 1 to 1440)" },
        { QStringLiteral("DEVICEICONNUMBER=x"), "DEVICEICONNUMBER=x (not a number)" },
        { QStringLiteral("SETAGCVRCONUL=bxx"), "SETAGCVRCONUL=bxx (not a number)" },
        { QStringLiteral("SETAGCVRCONDL=--7"), "SETAGCVRCONDL=--7 (not a number)" },
        { QStringLiteral("SYNTH01NSTART=1e9"), "SYNTH01NSTART=1e9 (not a number)" },
        { QStringLiteral("SYNTH01BWMAX=99999999999999999999"),
            "SYNTH01BWMAX=99999999999999999999 (outside 0 to 2147483647)" },
        { QStringLiteral("SYNTH01TEMPERATURESINTNSHIFT=-129"),
            "SYNTH01TEMPERATURESINTNSHIFT=-129 (outside -128 to 127)" },
        { QStringLiteral("SYNTH01CHAIN=X"), "SYNTH01CHAIN=X (not one of U, D)" },
        { QStringLiteral("SETPAUL=yes"), "SETPAUL=yes (not one of ON, OFF)" },
        { QStringLiteral("FILTER01KIND=256"), "FILTER01KIND=256 (outside 0 to 255)" },
        { QStringLiteral("SETTABLEAGCDL=") + longList,
            "SETTABLEAGCDL=0,1,2,3,4,5,6,7,8,9,10,11,12,13,... (500 items for a table of 22)" },
        { QStringLiteral("SETTABLEADPOWEROUT=1,2,300"),
            "SETTABLEADPOWEROUT=1,2,300 (item 3 is not a number from 0 to 255)" },
        { QStringLiteral("SETSERIALNUMBER=") + QString(40, QLatin1Char('S')),
            "SETSERIALNUMBER=SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS... (longer than 8 characters)" },
        { QStringLiteral("DEVICEDESCRIPTION=") + QString(101, QLatin1Char('D')),
            "(longer than 100 characters)" },
    };
    for (const auto& c : cases) {
        QStringList lines = definition(QStringLiteral("G"));
        const QString name = c.line.left(c.line.indexOf(QLatin1Char('=')));
        // Removes the definition's own line of that name, so the case's line is the only fault.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                        [&name](const QString& l) { return l.startsWith(name + u'='); }),
            lines.end());
        lines << c.line;
        // With the queue cleared first, an empty queue afterwards proves that the refusal queued
        // nothing.
        device.ClearAllTasks();
        const QString refusal
            = OrvoQueueCatalogueDefinition(device, QStringLiteral("PLX-G"), lines);
        EXPECT_TRUE(refusal.contains(QLatin1String(c.why))) << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("Nothing was written to the device.")));
        EXPECT_TRUE(queued(device).isEmpty()) << c.why;
    }

    // Every refused value is named at once; the reading rules still show what the text says.
    QStringList lines = definition(QStringLiteral("G"));
    lines << QStringLiteral("DEVICEICONNUMBER=x") << QStringLiteral("SETAGCVRCONUL=300");
    const QString refusal = OrvoQueueCatalogueDefinition(device, QStringLiteral("PLX-G"), lines);
    EXPECT_TRUE(refusal.contains(QStringLiteral("DEVICEICONNUMBER=x")));
    EXPECT_TRUE(refusal.contains(QStringLiteral("SETAGCVRCONUL=300")));
    // The summary, which only shows a definition, reads DEVICEUPLINKGAIN=x as 0 instead of
    // refusing it.
    EXPECT_EQ(
        OrvoCatalogueSummaryOf(QStringLiteral("PLX-G"),
            { QStringLiteral("DEVICEUPLINKGAIN=x"), QStringLiteral("DEVICEDOWNLINKGAIN=300") })
            .Nominal[0],
        0);

    // What the rules allow at the edges is written: a full table, the widest values, an empty
    // item ending a list early, and the channel at either end of its range.
    lines = definition(QStringLiteral("G"));
    // Edge values that must pass: 22 items of 255, the int32 maximum, the int16 minimum, channels
    // 1 and 1440 equal to CHMIN and CHMAX, a lowercase "off", and an 8-character serial number.
    lines << QStringLiteral("SETTABLEAGCDL=") + QStringList(22, QStringLiteral("255")).join(u',')
          << QStringLiteral("SYNTH01BWMAX=2147483647") << QStringLiteral("SYNTH01NOFFSET=-32768")
          << QStringLiteral("SETSYNTHESIZER01CHANNEL=1")
          << QStringLiteral("SETSYNTHESIZER04CHANNEL=1440") << QStringLiteral("SETPADL=off")
          << QStringLiteral("SETSERIALNUMBER=") + QString(8, QLatin1Char('S'));
    EXPECT_EQ(OrvoQueueCatalogueDefinition(device, QStringLiteral("PLX-G"), lines), QString());
}

// The console's link and communication thread against a simulated PloverX: the definition's
// writes reach the device in order, and the reading that follows shows the new identity, while
// what the definition does not name stays as the device had it.
TEST(CatalogueSetParametersOnADevice, TheNextReadShowsTheNewIdentity)
{
    TDevSimIdentity identity;
    identity.ModelName = "PloverX";
    identity.SerialNumber = "CAT00001";
    // The simulated device starts with customer model Before, so PLX-TEST-1 can only come from the
    // definition.
    identity.CustomerModel = "Before";
    const auto simulated = TSimulatedDevice::Create(identity);
    DeviceConversation conversation;
    ASSERT_TRUE(
        conversation.ConnectTo(QStringLiteral("simulated"), simulated->PortFactory(), 8000));
    ASSERT_TRUE(conversation.WaitReadComplete(30000));
    auto& device = conversation.Device<TClassOrvoDeviceInfoPloverX>();
    const TPloverConfigurableInformation before = device.DeviceConfigurableInformation();
    // A nonzero duty cycle makes the later comparison show the value was kept, not cleared.
    ASSERT_NE(before.PWMUplinkDutyCycle, 0);

    // Tasks recorded from here on are the ones the definition caused.
    const qsizetype from = conversation.Tasks().size();
    ASSERT_EQ(OrvoQueueCatalogueDefinition(
                  device, QStringLiteral("PLX-TEST-1"), definition(QStringLiteral("PLX-TEST-1"))),
        QString());
    EXPECT_TRUE(WaitFor(
        [&] {
            // Waits for the reading after the writes; the texts are trimmed before they are
            // compared.
            return conversation.Headless().ReadComplete()
                && device.CustomerModel().trimmed() == QStringLiteral("PLX-TEST-1")
                && device.Description().trimmed() == QStringLiteral("Written from the catalogue");
        },
        30000))
        << device.CustomerModel().toStdString();

    QStringList sent;
    for (const QByteArray& t : conversation.Tasks().mid(from)) {
        if (isWrite(t))
            sent << nameOf(t);
    }
    EXPECT_EQ(sent, expectedWrites());
    // Held while the tables are read below, since the communication thread works on the same
    // records.
    const auto lock = device.LockRecords();
    const TOrvoParametersIdentity table = device.Parameters().Identity();
    // The table's texts are padded with zero bytes.
    EXPECT_EQ(table.CIU.section(QChar(u'\0'), 0, 0), QStringLiteral("PLX-TEST-1"));
    EXPECT_EQ(table.CustomerModel.section(QChar(u'\0'), 0, 0), QStringLiteral("PLX-TEST-1"));
    const TPloverConfigurableInformation after = device.DeviceConfigurableInformation();
    EXPECT_EQ(after.PWMUplinkDutyCycle, before.PWMUplinkDutyCycle) << "not in the definition";
    // 7 and 8 come from SETTABLEAGCUL=7,8,,9; the list ends at the empty item, so item 2 keeps the
    // device's value and 9 is never written.
    EXPECT_EQ(after.AGCUplinkTable[0], 7);
    EXPECT_EQ(after.AGCUplinkTable[1], 8);
    EXPECT_EQ(after.AGCUplinkTable[2], before.AGCUplinkTable[2]) << "after the list's end";
    // From SETATTENUATIONUPLINKDB=4.
    EXPECT_EQ(after.AttenuationUplink, 4);
}

} // namespace
