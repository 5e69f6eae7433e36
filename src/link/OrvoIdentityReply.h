#pragma once
// Reading the identity reply (command 0x1E, page 0). After the start byte, the length, the
// command and the page come four lengths (serial number, device type, customer model, model
// string) and then the four texts back to back. Nothing here reads past the frame's data.

#include <QByteArray>
#include <QString>

struct TOrvoIdentity
{
    QString SerialNumber;
    QString DeviceType;
    QString CustomerModel;
    QString ModelString;
};

// The model name the console opens a window for: the 20 bytes after the first three texts,
// without surrounding blanks (devices pad it to 20 whatever its own length byte says).
QString IdentityModelName(const QByteArray& frame);
// The four texts as their lengths say, each cut where the data ends.
TOrvoIdentity DecodeIdentityReply(const QByteArray& frame);
