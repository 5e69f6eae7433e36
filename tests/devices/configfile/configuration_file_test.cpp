/*
 * Tests the configuration text file: the report header and page lines it writes, and Parse, which
 * reads the CFG pages and the serial number back against a page list. A file helper builds a whole
 * text with pages CFG0 to CFG2 and a serial line. The cases vary the value count, the serial
 * length and the line ending, and they remove tags to show which pages are kept and when nothing
 * at all is loaded.
 */
#include "devices/configfile/OrvoConfigurationFile.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvoConfigurationFile;

// Page 0 expects 17 values, page 1 expects 86 and page 2 expects 4; Parse checks each CFG line
// against these counts.
const QList<TPageSpec> ploverLikePages = { { 0, 17 }, { 1, 86 }, { 2, 4 } };

// Values wrap at 256 so that each one stays a byte; with first set to 3, page 1's first byte is 3,
// which a later test checks.
QString values(int count, int first = 0)
{
    QStringList v;
    for (int i = 0; i < count; ++i)
        v << QString::number((first + i) % 256);
    return v.join(QLatin1Char(','));
}

// CFG1 gets cfg1Values values starting at 3, and CFG2 always gets four; the padded model and
// serial exercise the header's trimming.
QString file(int cfg1Values, const QString& serial, const QString& separator = QStringLiteral("\n"))
{
    QStringList lines = ReportHeader(QStringLiteral(" PX-850 "), QStringLiteral("AB123456  "));
    lines << QStringLiteral(" Configuration ");
    lines << MachineSectionHeader();
    lines << QStringLiteral("CFG0=") + values(17) << QStringLiteral("CFG1=") + values(cfg1Values, 3)
          << QStringLiteral("CFG2=1,2,3,4") << SerialNumberLine(serial);
    return lines.join(separator) + separator;
}

TEST(ConfigurationFile, WritesTheReportHeaderAndPages)
{
    const QStringList header = ReportHeader(QStringLiteral(" PX-850 "), QStringLiteral(" AB1 "));
    ASSERT_EQ(header.size(), 7);
    EXPECT_EQ(header[0], QString(53, QLatin1Char('-')));
    EXPECT_EQ(header[1], QStringLiteral("  Quintar Repeater - Configuration Information"));
    EXPECT_EQ(header[4], QStringLiteral(" Device Model: PX-850"));
    EXPECT_EQ(header[5], QStringLiteral(" SerialNumber: AB1"));
    EXPECT_EQ(MachineSectionHeader(),
        (QStringList { QString(55, QLatin1Char('-')), QStringLiteral("Binary"),
            QString(55, QLatin1Char('-')) }));
    EXPECT_EQ(PageLine(2, QByteArray::fromHex("00ff05")), QStringLiteral("CFG2=0,255,5"));
    // With both flags set, 255 is written as -1 and a trailing comma follows.
    EXPECT_EQ(
        PageLine(1, QByteArray::fromHex("00ff05"), true, true), QStringLiteral("CFG1=0,-1,5,"));
    // The spaces are trimmed and the slash becomes an underscore.
    EXPECT_EQ(DefaultFileName(QStringLiteral(" PX/850 "), QStringLiteral("AB123456")),
        QStringLiteral("PX_850_SNAB123456.txt"));
}

TEST(ConfigurationFile, LoadsCompletePagesOnly)
{
    struct Case
    {
        const char* name;
        int cfg1Values;
        const char* serial;
        QList<int> pagesWritten;
        bool serialWritten;
    };
    // A short CFG1 drops only that page and still counts as Complete, while a serial must be
    // exactly 8 characters to be written.
    const Case cases[] = {
        { "all pages and an 8-character serial", 86, "AB123456", { 0, 1, 2 }, true },
        { "CFG1 with 85 values is skipped", 85, "AB123456", { 0, 2 }, true },
        { "extra values are ignored", 90, "AB123456", { 0, 1, 2 }, true },
        { "7-character serial not written", 86, "AB12345", { 0, 1, 2 }, false },
        { "9-character serial not written", 86, "AB1234567", { 0, 1, 2 }, false },
    };
    for (const auto& c : cases) {
        const TLoadedConfiguration r
            = Parse(file(c.cfg1Values, QString::fromLatin1(c.serial)), ploverLikePages);
        EXPECT_TRUE(r.Complete) << c.name;
        QList<int> written;
        for (const auto& p : r.Pages)
            written << p.first;
        EXPECT_EQ(written, c.pagesWritten) << c.name;
        EXPECT_EQ(r.SerialNumber.has_value(), c.serialWritten) << c.name;
    }
}

TEST(ConfigurationFile, ValuesBecomeBytes)
{
    const TLoadedConfiguration r
        = Parse(file(86, QStringLiteral("AB123456"), QStringLiteral("\r\n")), ploverLikePages);
    ASSERT_TRUE(r.Complete);
    ASSERT_EQ(r.Pages.size(), 3);
    EXPECT_EQ(r.Pages[2].second, QByteArray::fromHex("01020304"));
    EXPECT_EQ(r.Pages[1].second.size(), 86);
    EXPECT_EQ(uint8_t(r.Pages[1].second.at(0)), 3);
    EXPECT_EQ(*r.SerialNumber, QStringLiteral("AB123456"));
    // The x becomes 0 and the empty field ends the list, so the 7 is never read.
    EXPECT_EQ(LineValues(QStringLiteral("CFG0=1,-1,x,,7")), (QList<int> { 1, -1, 0 }));
    EXPECT_EQ(LineValues(QStringLiteral("no equals sign")), QList<int>());
}

TEST(ConfigurationFile, MissingTagWritesNothing)
{
    const QString good = file(86, QStringLiteral("AB123456"));
    // Renaming any one tag fails the whole load, unlike a short value count, which only drops its
    // own page.
    const char* broken[] = { "CFG1=", "CFG2=", "SN0=", "CFG0=" };
    for (const char* tag : broken) {
        QString text = good;
        text.replace(QString::fromLatin1(tag), QStringLiteral("XXX="));
        const TLoadedConfiguration r = Parse(text, ploverLikePages);
        EXPECT_FALSE(r.Complete) << tag;
        EXPECT_TRUE(r.Pages.isEmpty()) << tag;
        EXPECT_FALSE(r.SerialNumber.has_value()) << tag;
    }
    EXPECT_FALSE(Parse(QString(), ploverLikePages).Complete);
    EXPECT_FALSE(Parse(QString::fromLatin1("\x01\x02\xff garbage"), ploverLikePages).Complete);
    // A truncated file that stops after CFG1.
    EXPECT_FALSE(Parse(good.left(good.indexOf(QStringLiteral("CFG2"))), ploverLikePages).Complete);
}

} // namespace
