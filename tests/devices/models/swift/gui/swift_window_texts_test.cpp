// How the alarm boards' Status and Configuration tabs word the communication counter, the
// low-power timer and the slave timeout.

#include "devices/models/swift/gui/SwiftWindowTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(SwiftWindowTexts, CommunicationFieldByBoardType)
{
    struct TCase
    {
        int BoardType, Counter, Retries;
        bool Shown;
        const char* Label;
        const char* Text;
        QColor Background, Foreground;
    };
    const QColor paleYellow(255, 255, 215);
    const TCase cases[] {
        // A master counts retries: none yet, some, and as many as allowed.
        { 1, 0, 3, true, "Master Comm. retries", " 0 / 3", Qt::white, Qt::black },
        { 1, 2, 3, true, "Master Comm. retries", " 2 / 3", paleYellow, Qt::black },
        { 1, 3, 3, true, "Master Comm. retries", " 3 / 3", Qt::red, Qt::white },
        // A slave counts 200 ms without its master; the top bit of the counter is not time.
        { 4, 7, 3, true, "Time without Master Communication", " 1.4 seg", Qt::white, Qt::black },
        { 2, 0x80 | 7, 0, true, "Time without Master Communication", " 1.4 seg", Qt::white,
            Qt::black },
        { 0, 5, 3, false, "", "", Qt::white, Qt::black },
    };
    for (const TCase& c : cases) {
        const TSwiftCommunicationField f
            = SwiftCommunicationField(c.BoardType, c.Counter, c.Retries);
        const std::string at
            = "board " + std::to_string(c.BoardType) + " counter " + std::to_string(c.Counter);
        EXPECT_EQ(f.Shown, c.Shown) << at;
        EXPECT_EQ(f.Label, QString::fromLatin1(c.Label)) << at;
        EXPECT_EQ(f.Text, QString::fromLatin1(c.Text)) << at;
        EXPECT_EQ(f.Background, c.Background) << at;
        EXPECT_EQ(f.Foreground, c.Foreground) << at;
    }
}

TEST(SwiftWindowTexts, TimesInTheirUnits)
{
    // A slave timeout byte of 12 is 2.4 s.
    EXPECT_EQ(SwiftTwoHundredMs(12), QStringLiteral("2.4 seg"));
    EXPECT_EQ(SwiftTwoHundredMs(0), QStringLiteral("0.0 seg"));
    EXPECT_EQ(SwiftHoursMinutesSeconds(3630), QStringLiteral("1h 00m 30s"));
    EXPECT_EQ(SwiftHoursMinutesSeconds(59), QStringLiteral("0h 00m 59s"));
    EXPECT_EQ(
        SwiftHoursMinutesSeconds(2000 * 3600 + 59 * 60 + 59), QStringLiteral("2000h 59m 59s"));
}

} // namespace
