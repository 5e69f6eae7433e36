// How catalogue definitions write numbers and tables.

#include "devices/catalogue/OrvoCatalogueNumber.h"

#include <gtest/gtest.h>

namespace {

// Checks, through tables of input and expected result, how OrvoCatalogueNumber reads catalogue
// text as a 32-bit value and how OrvoCatalogueList turns a comma-separated list into bytes.
TEST(CatalogueNumber, EveryValueForm)
{
    // Each case pairs a text with the value it must give. The lowest value is written -2147483647
    // - 1 because the literal 2147483648 does not fit an int.
    const struct
    {
        const char* text;
        int32_t value;
    } cases[] = {
        // Hexadecimal after an "x", wherever it stands, either case of letters.
        { "x1F", 31 }, { "0x10", 16 }, { "X1f", 31 }, { " x 7F ", 127 },
        { "xFFFFFFFF", 2147483647 }, { "x1FFFFFFFFF", 2147483647 }, { "x", 0 }, { "xG1", 0 },
        // Binary after a "b".
        { "b101", 5 }, { "0b11", 3 }, { "b102", 0 }, { "b", 0 },
        { "b"
          "111111111111111111111111111111111111",
            2147483647 },
        // Decimal otherwise.
        { " 12 ", 12 }, { "-7", -7 }, { "+7", 7 }, { "2147483647", 2147483647 },
        { "99999999999", 2147483647 }, { "-2147483648", -2147483647 - 1 },
        { "-99999999999", -2147483647 - 1 }, { "999999999999999999999999", 2147483647 },
        // Not a number.
        { "letters", 0 }, { "", 0 }, { "-", 0 }, { "12 34", 0 }, { "1.5", 0 },
        { "\xd9\xa3", 0 }, // a digit of another script
    };
    // The text streamed after the check names the failing case in the report.
    for (const auto& c : cases)
        EXPECT_EQ(OrvoCatalogueNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(CatalogueNumber, ListsKeepLowBytesAndStopAtTheFirstEmptyItem)
{
    const struct
    {
        const char* text;
        // The expected bytes are built with an explicit length, so zero bytes inside them, such as
        // the 0x00 for "abc", are compared too.
        QByteArray bytes;
    } cases[] = {
        { "1,2,,4", QByteArray("\x01\x02", 2) },
        { "x10, b11 ,300", QByteArray("\x10\x03\x2C", 3) },
        { "20,60,100,140", QByteArray("\x14\x3C\x64\x8C", 4) },
        { "-1,abc,5", QByteArray("\xFF\x00\x05", 3) },
        { "7, ,8", QByteArray("\x07", 1) },
        { "7,", QByteArray("\x07", 1) },
        { ",7", QByteArray() },
        { "", QByteArray() },
    };
    // Worked case: "x10, b11 ,300" gives 0x10, then 3, then 300 kept to its low byte, 300 - 256 =
    // 44 = 0x2C; "-1" likewise becomes 0xFF.
    for (const auto& c : cases)
        EXPECT_EQ(OrvoCatalogueList(QString::fromLatin1(c.text)), c.bytes) << c.text;
}

} // namespace
