#pragma once
// What a model's production blocks brought: each block by number, and one line of hexadecimal
// text per block reply (the block number as a word, low byte first, then the block's bytes) for
// a program or window to take in arrival order. A reply cut short or naming a block beyond the
// range changes nothing; lines nobody takes are kept for one whole range at most.

#include "devices/framework/OrvoByteReader.h"
#include "devices/framework/OrvoDeviceDefinition.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

class TOrvoProductionBlockStore
{
public:
    explicit TOrvoProductionBlockStore(const TOrvoProductionBlocks& range)
        : fRange(range)
    {
    }

    enum class TResult { Stored, Short, BeyondRange };
    // Reads the block number and the block's bytes from a reply's data.
    TResult Store(TOrvoByteReader& r);
    // The next line, or an empty text.
    QString TakeLine();
    const std::map<int, QByteArray>& Blocks() const { return fBlocks; }

private:
    TOrvoProductionBlocks fRange;
    std::map<int, QByteArray> fBlocks;
    QStringList fLines;
};
