#include "link/OrvoIdentityReply.h"

#include <algorithm>

namespace {

constexpr int FirstLength = 5; // serial-number length, counted from the start byte at 0
constexpr int FirstText = 9;
constexpr int ModelNameBytes = 20;

// Bytes of the data, which ends before the CRC and the end byte.
QByteArray dataBytes(const QByteArray& frame, qsizetype from, qsizetype count)
{
    const qsizetype end = frame.size() - 3;
    if (from >= end || count <= 0)
        return {};
    return frame.mid(from, std::min(count, end - from));
}

int lengthAt(const QByteArray& frame, int index)
{
    const QByteArray b = dataBytes(frame, FirstLength + index, 1);
    return b.isEmpty() ? 0 : uint8_t(b.at(0));
}

QString text(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// Blanks, and the zero bytes some firmware pads with, are not part of a name.
QString withoutPadding(const QByteArray& bytes)
{
    QString s = text(bytes);
    s.replace(QChar(0), QLatin1Char(' '));
    return s.trimmed();
}

} // namespace

QString IdentityModelName(const QByteArray& frame)
{
    const qsizetype at = FirstText + lengthAt(frame, 0) + lengthAt(frame, 1) + lengthAt(frame, 2);
    return withoutPadding(dataBytes(frame, at, ModelNameBytes));
}

TOrvoIdentity DecodeIdentityReply(const QByteArray& frame)
{
    TOrvoIdentity id;
    QString* fields[] = { &id.SerialNumber, &id.DeviceType, &id.CustomerModel, &id.ModelString };
    qsizetype at = FirstText;
    for (int i = 0; i < 4; ++i) {
        const int length = lengthAt(frame, i);
        *fields[i] = text(dataBytes(frame, at, length));
        at += length;
    }
    return id;
}
