// Pages addressed per unit (a master and its slaves behind one connection) and production blocks
// read apart from the parameter table, on small definitions of their own: the requests the
// command cycle makes, written out by hand; where each reply is filed; and what the blocks keep.

#include "SampleTables.h"
#include "TestDevice.h"

#include "support/GoldenFrames.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A master and seven slaves; identity page 0 and status pages 0 and 1 are addressed per unit,
// information page 0 (the connection's own) is not.
constexpr TOrvoCmd UnitMeterReadOrder[] { { 0x1E, 0 }, { 0x32, 0 }, { 0x32, 1 } };
constexpr TOrvoPollPage UnitMeterPollPages[] { { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, 1 }, { TOrvoFrameKind::Info, 0 } };
constexpr TOrvoCmd UnitMeterUnitPages[] { { 0x1E, 0 }, { 0x32, 0 }, { 0x32, 1 } };
constexpr TOrvoDeviceDefinition UnitMeterDefinition { .ModelName = "UnitMeter",
    .ReadOrder = UnitMeterReadOrder,
    .PollPages = UnitMeterPollPages,
    .StartRates = { 1, 1, 1, 1, 1 },
    .ReadsParameterBlocks = false,
    .Units = { .UnitCount = 8, .Pages = UnitMeterUnitPages } };
// The same pages, addressed by their index alone, as every model before units was.
constexpr TOrvoDeviceDefinition UnitlessMeterDefinition { .ModelName = "UnitlessMeter",
    .ReadOrder = UnitMeterReadOrder,
    .PollPages = UnitMeterPollPages,
    .StartRates = { 1, 1, 1, 1, 1 },
    .ReadsParameterBlocks = false };

// Keeps the first data byte of each status page per unit, -1 where none came.
class TUnitMeterDevice : public TClassOrvoDeviceInfo
{
public:
    explicit TUnitMeterDevice(const TOrvoDeviceDefinition& definition = UnitMeterDefinition)
        : TClassOrvoDeviceInfo(definition, std::make_unique<TSampleParametersClass>())
    {
        for (auto& unit : Seen)
            unit.fill(-1);
    }

    void CompleteReading()
    {
        for (const TOrvoCmd& c : UnitMeterReadOrder)
            ProcessOrvoFrame(DeviceReply(c.Cmd, c.Index, "", {}));
        ClearAllTasks();
    }

    // The requests of one round of polls: the one handed out, then those left waiting.
    QList<QByteArray> PollRound()
    {
        ClearAllTasks();
        QList<QByteArray> frames { GetNextTask() };
        frames << QueuedFrames(*this);
        ClearAllTasks();
        return frames;
    }

    std::array<std::array<int, 2>, 16> Seen {};
    std::array<QByteArray, 16> IdentitySerial {};

protected:
    void DecodeReply(TOrvoReply& reply) override
    {
        const TOrvoUnitPage at = UnitPageOf(reply);
        uint8_t value = 0;
        if (reply.Cmd().Cmd == 0x32 && at.Page < 2 && reply.Reader().Read(value))
            Seen.at(at.Unit)[at.Page] = value;
        // Identity page 0: the serial number's length, three more lengths, the serial number.
        QByteArray serial;
        if (reply.Cmd().Cmd == 0x1E && at.Page == 0 && reply.Reader().Read(value)
            && reply.Reader().Skip(3) && reply.Reader().ReadBytes(value, serial))
            IdentitySerial.at(at.Unit) = serial;
    }
};

QStringList unitMeterLog(TClassOrvoDeviceInfo& device)
{
    QStringList lines;
    for (QString line = device.GetNextLog(); !line.isEmpty(); line = device.GetNextLog())
        lines << line;
    return lines;
}

TEST(UnitPages, PolledUnitsAreAskedWithTheUnitInTheHighNibble)
{
    TUnitMeterDevice meter;
    meter.CompleteReading();
    ASSERT_EQ(meter.FramesReadPercentage(), 100);

    // Until a slave is followed, the master alone.
    EXPECT_EQ(meter.PolledUnits(), 0x01);
    EXPECT_EQ(HexOf(meter.PollRound()),
        HexOf(QList<QByteArray> {
            GoldenRequest(0x32, 0x00), // status page 0 of the master
            GoldenRequest(0x32, 0x01), // status page 1 of the master
            GoldenRequest(0x15, 0x00), // information page 0, not addressed per unit
        }));

    meter.SetPolledUnits(0b1000'1001);
    EXPECT_EQ(meter.PolledUnits(), 0x89);
    EXPECT_EQ(HexOf(meter.PollRound()),
        HexOf(QList<QByteArray> {
            GoldenRequest(0x32, 0x00), // status page 0: the master,
            GoldenRequest(0x32, 0x30), // unit 3,
            GoldenRequest(0x32, 0x70), // unit 7
            GoldenRequest(0x32, 0x01), // status page 1: the master,
            GoldenRequest(0x32, 0x31), // unit 3,
            GoldenRequest(0x32, 0x71), // unit 7
            GoldenRequest(0x15, 0x00),
        }));

    // Units the model does not have are not asked for.
    meter.SetPolledUnits(0xFFFF);
    EXPECT_EQ(meter.PolledUnits(), 0xFF);
    EXPECT_EQ(meter.PollRound().size(), 2 * 8 + 1);
    meter.SetPolledUnits(0);
    EXPECT_EQ(HexOf(meter.PollRound()), HexOf(QList<QByteArray> { GoldenRequest(0x15, 0x00) }));
}

struct TUnitReplyCase
{
    const char* Name;
    uint8_t Index;
    // The unit and page it is filed under; -1 when it is not filed.
    int Unit;
    int Page;
};

TEST(UnitPages, RepliesAreFiledUnderTheirUnitAndCountForTheirPage)
{
    const TUnitReplyCase cases[] {
        { "the master's page 0", 0x00, 0, 0 },
        { "unit 3's page 0", 0x30, 3, 0 },
        { "unit 7's page 1", 0x71, 7, 1 },
        { "unit 1's page 1", 0x11, 1, 1 },
        { "unit 8, beyond the eight units", 0x80, -1, -1 },
        { "unit 15", 0xF1, -1, -1 },
    };
    for (const TUnitReplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TUnitMeterDevice meter;
        EXPECT_TRUE(meter.ProcessOrvoFrame(DeviceReply(0x32, c.Index, "UNIT", Octets({ 0x5A }))));
        const bool filed = c.Unit >= 0;
        EXPECT_EQ(meter.PageDecoded(0x32, c.Index), filed);
        // The reading counts the page, whichever unit answered it.
        EXPECT_EQ(meter.FramesReadOkCount(), filed ? 1 : 0);
        for (int unit = 0; unit < 16; ++unit) {
            for (int page = 0; page < 2; ++page)
                EXPECT_EQ(meter.Seen[std::size_t(unit)][std::size_t(page)],
                    unit == c.Unit && page == c.Page ? 0x5A : -1)
                    << "unit " << unit << " page " << page;
        }
        // The device's serial number is the master's; a slave may carry its own.
        EXPECT_EQ(meter.SerialNumber().trimmed(), c.Unit == 0 ? QStringLiteral("UNIT") : QString());
        const QStringList log = unitMeterLog(meter);
        EXPECT_EQ(log.filter(QStringLiteral("not filed")).size(), filed ? 0 : 1)
            << log.join(QLatin1Char('\n')).toStdString();
    }
}

// A slave's identity page 0 comes in identity page 0's own layout: four lengths, then the texts,
// with no serial number before them.
TEST(UnitPages, AUnitsIdentityPageHasTheIdentityLayout)
{
    TUnitMeterDevice meter;
    meter.ProcessOrvoFrame(GoldenFrame('i',
        Octets({ 0x1E, 0x30, // identity page 0 of unit 3
            4, 1, 1, 1 }) // the four lengths
            + "SLV3" + "T" + "C" + "M"));
    EXPECT_EQ(meter.IdentitySerial[3], QByteArray("SLV3"));
    EXPECT_TRUE(meter.PageDecoded(0x1E, 0x30));
    EXPECT_TRUE(meter.SerialNumber().trimmed().isEmpty());
}

TEST(UnitPages, AModelWithoutUnitsFilesTheWholeIndexAsItsPage)
{
    TUnitMeterDevice meter(UnitlessMeterDefinition);
    meter.ProcessOrvoFrame(DeviceReply(0x32, 0x30, "UNIT", Octets({ 0x5A })));
    EXPECT_TRUE(meter.PageDecoded(0x32, 0x30));
    EXPECT_FALSE(meter.PageDecoded(0x32, 0x00));
    EXPECT_EQ(meter.FramesReadOkCount(), 0);
    EXPECT_EQ(meter.SerialNumber().trimmed(), QStringLiteral("UNIT"));
    meter.CompleteReading();
    meter.SetPolledUnits(0xFF);
    EXPECT_EQ(meter.PolledUnits(), 0);
    EXPECT_EQ(HexOf(meter.PollRound()),
        HexOf(QList<QByteArray> {
            GoldenRequest(0x32, 0x00), GoldenRequest(0x32, 0x01), GoldenRequest(0x15, 0x00) }));
}

// A table of 128-byte blocks (read with 0xAE) and production blocks of 64 bytes read with 0x87;
// and a table of 64-byte blocks read with the production command itself.
constexpr TOrvoCmd ProductionReadOrder[] { { 0x1E, 0 } };
constexpr TOrvoDeviceDefinition ProductionApartDefinition { .ModelName = "ProductionApart",
    .ReadOrder = ProductionReadOrder,
    .BlockSize = 128,
    .ProductionBlocks = { .ReadCommand = 0x87, .BlockSize = 64, .BlockCount = 4 } };
constexpr TOrvoDeviceDefinition ProductionSharedDefinition { .ModelName = "ProductionShared",
    .ReadOrder = ProductionReadOrder,
    .ProductionBlocks = { .ReadCommand = 0x87, .BlockSize = 64, .BlockCount = 12 } };

class TProductionDevice : public TClassOrvoDeviceInfo
{
public:
    TProductionDevice()
        : TClassOrvoDeviceInfo(ProductionApartDefinition,
            std::make_unique<TOrvoParametersTable<TEvenFieldList, 128>>())
    {
    }
    explicit TProductionDevice(const TOrvoDeviceDefinition& definition)
        : TClassOrvoDeviceInfo(definition, std::make_unique<TEvenParametersClass>())
    {
    }
};

// A block of 64 bytes whose every byte tells the block and its place.
QByteArray productionBlockData(uint16_t block)
{
    QByteArray data;
    for (int i = 0; i < 64; ++i)
        data.append(char(block << 6 | i));
    return data;
}

QByteArray productionReply(uint16_t block, const QByteArray& data)
{
    return DeviceReply(0x87, 0, "SN", Octets({ block & 0xFF, block >> 8 }) + data);
}

TEST(ProductionBlocks, EveryBlockIsAskedForInOrder)
{
    TProductionDevice device;
    device.ClearAllTasks();
    ASSERT_TRUE(device.QueueProductionRead());
    EXPECT_EQ(HexOf(QueuedFrames(device)),
        HexOf(QList<QByteArray> {
            GoldenRequest(0x87, 0, Octets({ 0x00, 0x00 })), // block 0, low byte first
            GoldenRequest(0x87, 0, Octets({ 0x01, 0x00 })),
            GoldenRequest(0x87, 0, Octets({ 0x02, 0x00 })),
            GoldenRequest(0x87, 0, Octets({ 0x03, 0x00 })),
        }));

    TUnitMeterDevice without;
    without.ClearAllTasks();
    EXPECT_FALSE(without.QueueProductionRead());
    EXPECT_TRUE(QueuedFrames(without).isEmpty());
}

TEST(ProductionBlocks, RepliesAreKeptWholeAndApartFromTheTable)
{
    TProductionDevice device;
    const QByteArray block2 = productionBlockData(2);
    device.ProcessOrvoFrame(productionReply(2, block2));
    ASSERT_EQ(device.ProductionBlocks().size(), 1u);
    EXPECT_EQ(device.ProductionBlocks().at(2), block2);
    EXPECT_EQ(device.TakeProductionLine(),
        QStringLiteral("0200") + QString::fromLatin1(block2.toHex().toUpper()));
    EXPECT_TRUE(device.TakeProductionLine().isEmpty());
    // The table, read in blocks of its own size, is not touched.
    EXPECT_EQ(device.Parameters().FramesReadFromDeviceOkCount(), 0);
    EXPECT_TRUE(unitMeterLog(device).filter(QStringLiteral("does not match")).isEmpty());

    // A block cut short, or beyond the range, keeps nothing and gives no line.
    device.ProcessOrvoFrame(productionReply(1, productionBlockData(1).left(63)));
    device.ProcessOrvoFrame(productionReply(4, productionBlockData(4)));
    EXPECT_EQ(device.ProductionBlocks().size(), 1u);
    EXPECT_TRUE(device.TakeProductionLine().isEmpty());
    const QStringList log = unitMeterLog(device);
    EXPECT_EQ(log.filter(QStringLiteral("shorter than its lengths")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log.filter(QStringLiteral("beyond the 4 blocks")).size(), 1)
        << log.join(QLatin1Char('\n')).toStdString();

    // Lines nobody takes are kept for one whole range, the newest.
    for (uint16_t b = 0; b < 4; ++b)
        device.ProcessOrvoFrame(productionReply(b, productionBlockData(b)));
    device.ProcessOrvoFrame(productionReply(3, productionBlockData(3)));
    QStringList lines;
    for (QString line = device.TakeProductionLine(); !line.isEmpty();
         line = device.TakeProductionLine())
        lines << line.left(4);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("0100 0200 0300 0300"));
    EXPECT_EQ(device.ProductionBlocks().size(), 4u);
}

TEST(ProductionBlocks, ATableReadWithTheSameCommandIsFilledToo)
{
    TProductionDevice device(ProductionSharedDefinition);
    ASSERT_EQ(device.Parameters().BufferSize(), 64);
    device.ProcessOrvoFrame(productionReply(1, productionBlockData(1)));
    EXPECT_TRUE(device.Parameters().IsFramesReadFromDeviceOk(1));
    EXPECT_EQ(device.ProductionBlocks().size(), 1u);
    EXPECT_FALSE(device.TakeProductionLine().isEmpty());
}

} // namespace
