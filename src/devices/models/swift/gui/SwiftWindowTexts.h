#pragma once
// How the Swift family windows word and colour a few of the board's values, apart from the
// widgets so that the rules can be checked on their own.

#include <QColor>
#include <QString>

#include <cstdint>

// A count of 200 ms periods as seconds: " 1.4 seg" reads 7.
QString SwiftTwoHundredMs(int n);
// Seconds as "1h 02m 03s".
QString SwiftHoursMinutesSeconds(uint32_t seconds);

// The communication field of the alarm boards' Status tab.
struct TSwiftCommunicationField
{
    bool Shown = false; // to technical users; never for a board without communication
    QString Label;
    QString Text;
    QColor Background = Qt::white;
    QColor Foreground = Qt::black;
};
// `counter` is alarm 4's counter (its low seven bits count), `retries` the master's retries.
TSwiftCommunicationField SwiftCommunicationField(int boardType, int counter, int retries);
