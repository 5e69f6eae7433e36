#pragma once
// Fixtures of the Heron tests: replies framed with a HeronN serial number, and the pages of a
// HeronN written out by hand from the device's documented layout (offsets in the comments count
// from the first byte after the serial number).

#include "devices/models/heron/HeronRecords.h"
#include "support/GoldenFrames.h"

#include <QByteArray>

inline QByteArray HeronReply(
    uint8_t cmd, uint8_t index, const QByteArray& data, const QByteArray& serial = "12345678KR")
{
    return GoldenReplyFrame(cmd, index, data, serial);
}

// n bytes of `value`.
inline QByteArray Repeat(int n, int value)
{
    return QByteArray(n, char(value));
}

// Status page 0 of a HeronN (135 bytes).
inline QByteArray GoldenStatusPage0N()
{
    QByteArray p = Octets({
        0x81, // p general: normal, uplink power saving on
        0x03, // +1 AGC attenuation UL 3 dB
        0x05, // +2 AGC attenuation DL 5 dB
        0x01, // +3 isolation OK
        0x03, // +4 PA UL: normal, on
        0x09, // +5 PA DL: normal, overload, off
        0x12, // +6 external PA UL: on, over temperature
        0x00, // +7 external PA DL
        0x02, // +8 RF voltage low: failure
        0x01, // +9 battery OK
        0x01, // +10 door OK
        0x02, // +11 temperature failure
        0x5A, // +12 alarms: PAUL, PAEXUL, PAEXDL, Battery
        0x02, // +13 alarms: Temperature
        0x03, 0x64, 0x00, // +14 synthesizer 1: on, OK, channel 100
        0x06, 0x2C, 0x01, // +17 synthesizer 2: off, OK, lock-detect failure, channel 300
        0x09, 0x34, 0x12, // +20 synthesizer 3: on, communication failure, channel 0x1234
    });
    for (int i = 4; i <= 28; ++i)
        p += Octets({ 0x02, 0x00, 0x00 }); // +23 .. +95 synthesizers 4-28: off, channel 0
    for (int i = 1; i <= 28; ++i)
        p += Octets({ 9 + i }); // +98 attenuators 1-28: 10 .. 37 dB
    p += Octets({ 0xFD, 0x1B }); // +126 PowerOutdbm UL -3, DL 27
    p += Repeat(7, 0); // +128 not interpreted
    return p;
}

// Configuration page 0 of a HeronN (65 bytes).
inline QByteArray GoldenConfigPage0N()
{
    QByteArray p = Octets({
        0x01, 0x00, // p synthesizer 1 offset 1
        0xFD, 0xFF, // +2 synthesizer 2 offset -3
        0x02, 0x01, // +4 synthesizer 3 offset 0x0102
        0x00, 0x80, // +6 synthesizer 4 offset -32768
    });
    p += Repeat(48, 0); // +8 synthesizers 5-28 offset 0
    p += Octets({
        0xFE, // +56 attenuation offset UL -2
        0x03, // +57 attenuation offset DL 3
        0xFF, // +58 isolation offset UL -1
        0x01, // +59 isolation offset DL 1
        0x8C, // +60 AGC UL DAC reference 140
        0x8D, // +61 AGC DL DAC reference 141
        0x60, // +62 door DAC reference 96
        0xFD, // +63 PA UL temperature coefficient -3
        0x02, // +64 PA DL temperature coefficient 2
    });
    return p;
}

// Configuration page 1 (122 bytes): attenuation table 200, 199 .. 161; AGC table 0x0100 + row.
inline QByteArray GoldenConfigPage1()
{
    QByteArray p;
    for (int i = 0; i < 40; ++i)
        p += Octets({ 200 - i });
    for (int i = 0; i < 41; ++i)
        p += Octets({ i, 0x01 });
    return p;
}

// Configuration page 2 of a HeronN up to p+85 (86 bytes).
inline QByteArray GoldenConfigPage2Head()
{
    QByteArray p;
    for (int i = 0; i < 60; ++i)
        p += Octets({ i + 1 }); // p power table 1 .. 60
    p += Octets({
        0x14, // +60 offset UL 20
        0x18, // +61 offset DL 24
        0x0F, // +62 UL power off 15
        0x05, // +63 UL power on 5
        0x01, // +64 power saving enabled
        0x19, // +65 time to reactivate 2.5 s
        0xC8, // +66 overload init 200
        0xB4, // +67 overload reconnect 180
        0xBC, 0x02, // +68 battery A/D OK 700
        0x8A, 0x02, // +70 temperature A/D OK 650
        0x00, 0xC2, 0x01, // +72 RS232 115200
        0x40, 0x38, 0x00, // +75 RS485 14400 (not one of the window's rates)
        0x01, // +78 RS485 slave
        0x00, // +79 temperature sensor
        0x01, // +80 offset driven by temperature
        0x01, // +81 isolation check
        0x00, // +82 overload check
        0x01, // +83 overload only AGC
        0x01, // +84 power amplifiers
        0x00, // +85 power-saving information
    });
    return p;
}

// The whole configuration page 2 a HeronN reports (93 bytes).
inline QByteArray GoldenConfigPage2N()
{
    return GoldenConfigPage2Head()
        + Octets({
            0x07, // +86 slave address 7
            0x00, 0x00, 0x00, 0x00, // +87 not interpreted
            0x01, // +91 PA status shown
            0x00, // +92 PA power not shown
        });
}
