// The serial-number box the device windows share: typing is held to the form the write
// carries, while a serial number of any other form or length shows as it is.

#include "devices/views/OrvoSerialNumberBox.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SerialNumberBox, ShowsAnyReportedSerialNumberUnchanged)
{
    for (const char* serial : { "SW000001", "12345678FU", "SN1234567890", "1234-56" }) {
        QLineEdit box;
        OrvoSetUpSerialNumberBox(&box);
        box.setText(QString::fromLatin1(serial));
        EXPECT_EQ(box.text(), QString::fromLatin1(serial));
    }
}

TEST(SerialNumberBox, TypingFollowsTheWrittenForm)
{
    struct TCase
    {
        const char* Start;
        const char* Typed;
        const char* Result;
    };
    const TCase cases[] {
        // Eight digits and a region of two; nothing more.
        { "", "12345678FUX", "12345678FU" },
        { "", "1234567800", "1234567800" },
        // A letter ends the digits.
        { "", "12AB3", "12AB" },
        // A longer number from the board can still be shortened.
        { "SN1234567890", "\b\b", "SN12345678" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        QLineEdit box;
        OrvoSetUpSerialNumberBox(&box);
        box.setText(QString::fromLatin1(c.Start));
        box.end(false);
        for (const char ch : std::string(c.Typed)) {
            if (ch == '\b')
                QTest::keyClick(&box, Qt::Key_Backspace);
            else
                QTest::keyClicks(&box, QString(QLatin1Char(ch)));
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.Result));
    }
}

} // namespace
