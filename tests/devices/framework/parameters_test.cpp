/*
 * Tests cover how parameter tables move between a packed binary image and a normal record. The
 * image travels in numbered fixed-size blocks whose count follows a rule on the two sizes. Writing
 * a block stores only the bytes inside the image and marks the block as arrived, and the table is
 * complete once every counted block has arrived. The normal record is refreshed from the image by
 * writing blocks or by an explicit copy, and the way back rebuilds the image byte for byte.
 */
#include "SampleTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

namespace {

// Block bytes run seed, seed+1 and so on, wrapping past 255, so a misplaced byte shows by its
// value.
std::array<uint8_t, 64> pattern64(uint8_t seed)
{
    std::array<uint8_t, 64> a {};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = uint8_t(seed + i);
    return a;
}

// The image is read straight from the binary structure's memory, so comparisons cover every byte,
// padding included.
QByteArray imageOf(const TSampleParametersClass& table)
{
    return QByteArray(reinterpret_cast<const char*>(&table.DataInBinary()),
        sizeof(TSampleParametersBinaryStruct));
}

} // namespace

TEST(ParameterTableBlocks, CountFollowsTheDeviceRule)
{
    struct Case
    {
        std::size_t binary, normal;
        uint16_t block;
        uint8_t expected;
    };
    // The expected counts fit rounding the image size up to whole blocks, plus one block when the
    // image ends exactly on a block boundary but the normal size does not. For example, 853/64
    // rounds up to 14, 640 with 650 gives 10+1 = 11, and 640 with 640 gives 10.
    const Case cases[] = {
        { 853, 860, 64, 14 }, // image cut in the last block
        { 640, 650, 64, 11 }, // whole-block image, but the normal size is not: one block more
        { 640, 640, 64, 10 },
        { 4256, 4400, 128, 34 },
        { 6026, 6100, 512, 12 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvoDataBlockCount(c.binary, c.normal, c.block), c.expected)
            << c.binary << "/" << c.normal << "/" << c.block;
    // The sample table is the 853-byte, 64-byte-block case, so it counts 14 blocks, and its frame
    // count matches.
    EXPECT_EQ(TSampleParametersClass().DataBlockCount(), 14);
    EXPECT_EQ(TSampleParametersClass().FramesCount(), 14);
    EXPECT_EQ(TEvenParametersClass().DataBlockCount(), 11);
}

TEST(ParameterTableBlocks, LastBlockIsCutAtTheEndOfTheImage)
{
    TSampleParametersClass table;
    const QByteArray before = imageOf(table);
    table.WriteParameter64DataBlock(13, pattern64(0x40));
    const QByteArray after = imageOf(table);

    // Block 13 covers bytes 832..895 but the image ends at 853, so only its first 21 bytes are
    // stored and nothing before them changes.
    EXPECT_EQ(after.left(832), before.left(832));
    for (int i = 832; i < 853; ++i)
        EXPECT_EQ(uint8_t(after.at(i)), uint8_t(0x40 + i - 832)) << i;

    const QByteArray block = table.ReadParameter64DataBlock(13);
    ASSERT_EQ(block.size(), 64);
    EXPECT_EQ(block.left(21), after.mid(832, 21));
    // Reading the cut block pads the 43 bytes past the image with zeros.
    EXPECT_EQ(block.mid(21), QByteArray(43, '\0'));

    // A block past the count reads as all zeros rather than failing.
    EXPECT_EQ(table.ReadParameter64DataBlock(14), QByteArray(64, '\0'));
    EXPECT_EQ(table.ReadParameter64DataBlock(255), QByteArray(64, '\0'));
}

TEST(ParameterTableBlocks, FlagsCountArrivalsInAnyOrder)
{
    TSampleParametersClass table;
    EXPECT_EQ(table.FramesReadFromDeviceOkCount(), 0);
    EXPECT_FALSE(table.IsAllParametersRead());

    std::vector<uint8_t> order(14);
    std::iota(order.begin(), order.end(), uint8_t(0));
    // A fixed seed keeps the shuffled order the same on every run.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_FALSE(table.IsAllParametersRead());
        table.WriteParameter64DataBlock(order[i], pattern64(order[i]));
        EXPECT_TRUE(table.IsFramesReadFromDeviceOk(order[i]));
        EXPECT_EQ(table.FramesReadFromDeviceOkCount(), i + 1);
    }
    EXPECT_TRUE(table.IsAllParametersRead());

    // The same block twice still counts once.
    table.WriteParameter64DataBlock(3, pattern64(9));
    EXPECT_EQ(table.FramesReadFromDeviceOkCount(), 14);

    table.ClearParametersRead();
    EXPECT_EQ(table.FramesReadFromDeviceOkCount(), 0);
    EXPECT_FALSE(table.IsAllParametersRead());
}

TEST(ParameterTableBlocks, BlocksBeyondTheImageStoreNothing)
{
    TSampleParametersClass table;
    const QByteArray before = imageOf(table);
    for (uint8_t b : { uint8_t(14), uint8_t(99), uint8_t(100), uint8_t(255) }) {
        // Block 14 and up lie past the counted blocks, so they are neither stored nor marked.
        table.WriteParameter64DataBlock(b, pattern64(1));
        EXPECT_FALSE(table.IsFramesReadFromDeviceOk(b)) << int(b);
    }
    EXPECT_EQ(imageOf(table), before);
    EXPECT_EQ(table.FramesReadFromDeviceOkCount(), 0);
}

TEST(ParameterTableBlocks, CountedBlockWhollyBeyondTheImageStillArrives)
{
    // Otherwise a table whose last counted block carries no image byte never completes.
    TEvenParametersClass table;
    for (uint8_t b = 0; b < 10; ++b)
        table.WriteParameter64DataBlock(b, pattern64(b));
    EXPECT_FALSE(table.IsAllParametersRead());
    table.WriteParameter64DataBlock(10, pattern64(10));
    EXPECT_TRUE(table.IsAllParametersRead());
    // The counted block holds no image byte, so it still reads as zeros after arriving.
    EXPECT_EQ(table.ReadParameter64DataBlock(10), QByteArray(64, '\0'));
}

TEST(ParameterTableBlocks, StringFormIsCutAndDoesNotRefreshTheNormalRecord)
{
    TSampleParametersClass table;
    QByteArray longer(100, 'Z');
    longer[0] = 'A';
    // A write longer than a block keeps only its first 64 bytes; block 2 stays untouched.
    table.WriteParameter64DataBlock(1, longer); // bytes 64..127: inside DeviceCustomerModel
    EXPECT_TRUE(table.IsFramesReadFromDeviceOk(1));
    EXPECT_EQ(table.ReadParameter64DataBlock(1), longer.left(64));
    EXPECT_EQ(table.ReadParameter64DataBlock(2).left(1), QByteArray(1, '\0'));
    // Writing this block leaves the normal text empty; only the explicit copy below fills it, to
    // its full width of 24.
    EXPECT_EQ(table.Data().DeviceCustomerModel.Length, 0);

    table.CopyParametersFromBinaryToNormal();
    EXPECT_EQ(table.Data().DeviceCustomerModel.Length, 24);
}

TEST(ParameterTableConversion, TextsKeepEveryByteBothWays)
{
    TSampleParametersClass table;
    std::array<uint8_t, 64> block {};
    // DeviceCustomerModel starts at image byte 47: "AB" followed by 22 zero bytes.
    block[47] = 'A';
    block[48] = 'B';
    // Writing block 0 refreshes the normal record, unlike the block-1 write above.
    table.WriteParameter64DataBlock(0, block);

    const STR24& model = table.Data().DeviceCustomerModel;
    // The text keeps its full 24 bytes, trailing zeros included, instead of stopping at the first
    // zero.
    EXPECT_EQ(model.Length, 24);
    EXPECT_EQ(model.Bytes(), QByteArray("AB") + QByteArray(22, '\0'));

    TSampleParametersStruct data = table.Data();
    data.DeviceCustomerModel.Length = 2; // the length byte does not limit the way back
    table.SetData(data);
    table.CopyParametersFromNormalToBinary();
    EXPECT_EQ(
        QByteArray(
            reinterpret_cast<const char*>(table.DataInBinary().DeviceCustomerModel.data()), 24),
        QByteArray("AB") + QByteArray(22, '\0'));
}

TEST(ParameterTableConversion, WholeImageSurvivesTheRoundTrip)
{
    TSampleParametersClass table;
    std::mt19937 rng(42);
    for (uint8_t b = 0; b < table.DataBlockCount(); ++b) {
        std::array<uint8_t, 64> block {};
        for (uint8_t& x : block)
            x = uint8_t(rng());
        table.WriteParameter64DataBlock(b, block);
    }
    const QByteArray image = imageOf(table);
    EXPECT_EQ(
        table.Data().ADValorRefMV, uint16_t(uint8_t(image.at(300)) | uint8_t(image.at(301)) << 8));
    // The last image byte, 852, lands in the last filter row's seventh value.
    EXPECT_EQ(table.Data().FilterStructureParameters[3][6], uint8_t(image.at(852)));

    TSampleParametersClass copy;
    copy.SetData(table.Data());
    copy.CopyParametersFromNormalToBinary();
    // Copying the normal record into a fresh table must rebuild the random image exactly.
    EXPECT_EQ(imageOf(copy), image);
}

TEST(ParameterTableIdentity, NewTableReadsAsBlankType)
{
    TSampleParametersClass table;
    // A new table's five-character type reads as spaces both in the record and at bytes 2..6 of
    // block 0.
    EXPECT_EQ(table.Data().DeviceType.Text(), QStringLiteral("     "));
    EXPECT_EQ(table.ReadParameter64DataBlock(0).mid(2, 5), QByteArray("     "));
    EXPECT_EQ(table.Identity().DeviceType, QStringLiteral("     "));
}

TEST(ParameterTableIdentity, InitTextsArePaddedOrCutToTheirWidth)
{
    struct Case
    {
        QString type, model, className, description;
        QString expectType, expectModel, expectClass;
        int expectDescriptionLength;
    };
    const QString longText(130, QLatin1Char('x'));
    // Type is padded or cut to 5 and the customer model to 24. The class name is cut to 20 but not
    // padded. The description always comes back 100 long, starting with the text given.
    const Case cases[] = {
        { "XY", "Cust", "PloverX", "Short", "XY   ", "Cust" + QString(20, ' '), "PloverX", 100 },
        { "ABCDEFG", longText, longText, longText, "ABCDE", longText.left(24), longText.left(20),
            100 },
        { "", "", "", "", "     ", QString(24, ' '), "", 100 },
    };
    for (const Case& c : cases) {
        TSampleParametersClass table;
        table.SetDeviceInit0Parameters(c.type, c.model, c.className);
        table.SetDeviceInit1Parameters(c.description);
        const TOrvoParametersIdentity id = table.Identity();
        EXPECT_EQ(id.DeviceType, c.expectType);
        EXPECT_EQ(id.CustomerModel, c.expectModel);
        EXPECT_EQ(id.ClassName, c.expectClass);
        EXPECT_EQ(id.Description.size(), c.expectDescriptionLength);
        EXPECT_TRUE(id.Description.startsWith(c.description.left(100)));
    }
}
