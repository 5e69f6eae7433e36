/*
 * Building blocks shared by simulated models: a seeded random walk for measured values, a seed
 * hash, conversions for fixed-size text fields, and reply framing.
 */
#include "devices/sim/DevSimParts.h"

#include "devices/sim/DevSimModel.h"

#include <algorithm>
#include <cstring>

TDevSimDrift::TDevSimDrift(uint32_t seed, int centre, int spread, int every)
    : fState(seed | 1)
    , fCentre(centre)
    , fSpread(spread)
    , fEvery(std::max(1, every))
    , fValue(centre)
{
}

int TDevSimDrift::Next()
{
    // With Every 4, readings 1 to 3 return the held value and reading 4 may step.
    if (++fReadings % fEvery != 0)
        return fValue;
    // xorshift32: cheap, and good enough to look like a measurement.
    fState ^= fState << 13;
    fState ^= fState >> 17;
    fState ^= fState << 5;
    // The step is -1, 0 or +1, then clamped: with centre 100 and spread 2, the value stays within
    // 98 to 102.
    const int step = int(fState % 3) - 1;
    fValue = std::clamp(fValue + step, fCentre - fSpread, fCentre + fSpread);
    return fValue;
}

void TDevSimDrift::Recentre(int centre)
{
    fCentre = centre;
    fValue = centre;
}

uint32_t DevSimSeed(const QByteArray& serialNumber)
{
    // FNV-1a
    uint32_t h = 2166136261u;
    for (char c : serialNumber) {
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

QByteArray DevSimFieldText(const uint8_t* bytes, int size)
{
    const auto* end = static_cast<const uint8_t*>(std::memchr(bytes, 0, std::size_t(size)));
    // For example, 'AB  ' followed by a zero byte in a field of 8 gives 'AB'.
    QByteArray text(reinterpret_cast<const char*>(bytes), end ? int(end - bytes) : size);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QByteArray DevSimFieldBytes(const QByteArray& text, int size)
{
    // 'ABCDE' in 3 bytes gives 'ABC'; 'AB' in 4 bytes gives 'AB' and two zero bytes.
    QByteArray b = text.left(size);
    b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

QByteArray DevSimReply(char cmd, char index, const QByteArray& serialNumber, const QByteArray& data)
{
    QByteArray reply;
    reply.append(cmd);
    reply.append(index);
    reply += SerialNumberPrefix(serialNumber);
    reply += data;
    return reply;
}

QByteArray DevSimIdentityPage0(const QByteArray& serialNumber, const QByteArray& type,
    const QByteArray& customerModel, const QByteArray& modelName)
{
    QByteArray reply("\x1E\x00", 2);
    // leftJustified pads but does not cut, so a longer name is sent whole.
    const QByteArray model = modelName.leftJustified(20, ' ');
    for (const QByteArray* t : { &serialNumber, &type, &customerModel, &model })
        reply.append(char(t->size()));
    reply += serialNumber + type + customerModel + model;
    return reply;
}
