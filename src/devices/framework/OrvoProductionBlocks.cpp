/*
 * Stores production block replies: a complete reply within range replaces any earlier copy of its
 * block and queues a hex line, which TakeLine hands out oldest first.
 */
#include "devices/framework/OrvoProductionBlocks.h"

TOrvoProductionBlockStore::TResult TOrvoProductionBlockStore::Store(TOrvoByteReader& r)
{
    uint16_t block = 0;
    QByteArray data;
    if (!r.Read(block) || !r.ReadBytes(fRange.BlockSize, data))
        return TResult::Short;
    if (block >= fRange.BlockCount)
        return TResult::BeyondRange;
    fBlocks[block] = data;
    QByteArray line;
    // Block 3 with bytes AB 01 gives the line "0300AB01".
    OrvoAppendU16(line, block);
    line.append(data);
    fLines << QString::fromLatin1(line.toHex().toUpper());
    while (fLines.size() > fRange.BlockCount)
        fLines.removeFirst();
    return TResult::Stored;
}

QString TOrvoProductionBlockStore::TakeLine()
{
    return fLines.isEmpty() ? QString() : fLines.takeFirst();
}
