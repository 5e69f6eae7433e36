#pragma once
// What a program may do with a model's production mode (orvo-cli production): the image read
// in blocks, shown one line of hexadecimal text a block (the block number as a word, low byte
// first, then the block's bytes), blocks written from such lines, and the image written over the
// identity ("Fix"). The model does each exactly as its window's production mode does, with the
// same checks, through the operations its window calls.

#include "devices/configfile/OrvoModelConfigurationFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TClassOrvoDeviceInfo;

// What a write of the production mode queued, in order; nothing when Problems says why not.
struct TOrvoProductionWrites
{
    QList<TOrvoPlannedWrite> Writes;
    QStringList Problems;
};

struct TOrvoProductionMode
{
    // The lines (blocks) one read brings.
    int ReadLines = 0;
    // Queues the read of every block; false when a request could not be queued.
    std::function<bool(TClassOrvoDeviceInfo&)> QueueRead;
    // The next line a read brought, or an empty text.
    std::function<QString(TClassOrvoDeviceInfo&)> NextLine;
    // Queues a block write for each line (empty lines left out); nothing unless every line is
    // sound.
    std::function<TOrvoProductionWrites(TClassOrvoDeviceInfo&, const QStringList&)> QueueWrite;
    // Queues the writes of `image` over the identity, or of the image the device was read with
    // when there is none; nothing when the image is not the device's model's.
    std::function<TOrvoProductionWrites(TClassOrvoDeviceInfo&, const std::optional<QByteArray>&)>
        QueueFix;

    bool Available() const { return ReadLines > 0 && QueueRead && QueueWrite && QueueFix; }
};
