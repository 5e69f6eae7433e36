/*
 * Turns raw board counts into the texts and colours of the Swift family Status tabs: 200 ms
 * periods as seconds, seconds as hours, minutes and seconds, and alarm 4's counter as a
 * communication field whose wording and colours follow the board type.
 */
#include "devices/models/swift/gui/SwiftWindowTexts.h"

#include "devices/models/swift/SwiftRequests.h"

// Each period is a fifth of a second, so n / 5 gives whole seconds and n % 5 * 2 the tenths: n = 7
// gives 1 and 4, "1.4 seg".
QString SwiftTwoHundredMs(int n)
{
    return QString::number(n / 5) + QLatin1Char('.') + QString::number(n % 5 * 2)
        + QStringLiteral(" seg");
}

QString SwiftHoursMinutesSeconds(uint32_t seconds)
{
    // Hours are not wrapped at 24; minutes and seconds are padded to two digits: 3723 gives "1h
    // 02m 03s".
    return QString::number(seconds / 3600) + QStringLiteral("h ")
        + QStringLiteral("%1").arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        + QStringLiteral("m ") + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'))
        + QLatin1Char('s');
}

TSwiftCommunicationField SwiftCommunicationField(int boardType, int counter, int retries)
{
    TSwiftCommunicationField f;
    const int n = Swift::CommunicationCount(uint8_t(counter));
    if (Swift::SlaveBoardType(boardType)) {
        // A slave board counts the time since its master last spoke, in 200 ms.
        f.Shown = true;
        f.Label = QStringLiteral("Time without Master Communication");
        f.Text = QLatin1Char(' ') + SwiftTwoHundredMs(n);
    } else if (boardType == Swift::MasterBoardType) {
        // A master counts the retries of the slave it is polling.
        f.Shown = true;
        f.Label = QStringLiteral("Master Comm. retries");
        f.Text = QLatin1Char(' ') + QString::number(n) + QStringLiteral(" / ")
            + QString::number(retries);
        // With retries = 3, n = 3 or more is white on red, n = 1 or 2 is pale yellow, and n = 0
        // keeps the default white.
        if (n >= retries) {
            f.Background = Qt::red;
            f.Foreground = Qt::white;
        } else if (n > 0)
            f.Background = QColor(255, 255, 215);
    }
    // A board type that is neither slave nor master gets the default field, with Shown false.
    return f;
}
