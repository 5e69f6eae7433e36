#pragma once
// The connection parameter string: one ";"-separated text that carries the user's connection
// choice from the dialog and the settings file to the communication thread and the link.
//
//   COM;port;baud;flow-keyword;time-out (10 ms units, also the round pause in ms);retries[;FAST]
//   SMS;port;baud;ORVOCOMMSERIALPORTDIRECTFLOWCONTROL_RTSANDCTS;retries
//   USB;retries
//   UDPIP|TCPIP;address;port;retries
//
// The port field is a number on Windows (3 means COM3). On Linux it may instead hold a system
// location such as /dev/ttyUSB0; such a location never contains the separator.
//
// FAST, a seventh field of the serial form, switches fast mode on: a reply ends as soon as it is
// a complete frame by its own length field, and no pause is made between the rounds of a reading
// of the device. The field is written only when fast mode is on, so with it off the
// string is exactly the six fields every reader knows; readers that take six fields ignore it.

#include "common/OrvoTypesandConstants.h"

#include <QString>

struct TConnectionParameters
{
    QString Kind; // "COM", "SMS", "USB", "UDPIP", "TCPIP", or empty
    QString Port; // serial kinds: the port number, or a system location
    int32_t BaudRate = 0;
    TOrvoCommSerialPortDirectFlowControl FlowControl = FlowControl_None;
    int32_t TimeOut = 0; // serial reply time-out in 10 ms units
    int32_t Retries = 0;
    QString ServerAddress; // UDPIP/TCPIP
    int32_t ServerPort = 0; // UDPIP/TCPIP
    bool FastMode = false; // COM only

    bool operator==(const TConnectionParameters&) const = default;
};

inline const QString ConnectionFastModeKeyword = QStringLiteral("FAST");

QString FlowControlKeyword(TOrvoCommSerialPortDirectFlowControl flow);
// Any text that is not one of the three keywords reads as FlowControl_None.
TOrvoCommSerialPortDirectFlowControl FlowControlFromKeyword(const QString& keyword);

QString BuildConnectionString(const TConnectionParameters& p);
// Missing or non-numeric fields read as empty text or 0; never fails.
TConnectionParameters ParseConnectionString(const QString& text);
