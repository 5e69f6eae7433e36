/*
 * Keeps a parameter table's block bookkeeping over the binary image a subclass exposes through
 * BinaryImage: an arriving block is copied in at block number times block size and flagged, and
 * outgoing bodies are cut from the same image with zeros past its end. The array write forms then
 * call CopyParametersFromBinaryToNormal, so the subclass's record follows each device block.
 * OrvoTableWriteBodies slices the image in units that may differ from the block size.
 */
#include "devices/framework/QuintarOrvoDeviceParametersClass.h"

#include <algorithm>
#include <cstring>

TQuintarOrvoDeviceParametersClass::TQuintarOrvoDeviceParametersClass(
    uint16_t bufferSize, std::size_t binarySize, std::size_t normalSize)
    : fBufferSize(bufferSize == 0 ? 64 : bufferSize)
{
    // A zero size falls back to 64 before counting. Example: binary 300, normal 290, blocks of 64
    // give 300 / 64 = 4, plus 1 because 290 % 64 = 34, so 5 blocks.
    SetDataBlockCount(OrvoDataBlockCount(binarySize, normalSize, fBufferSize));
}

void TQuintarOrvoDeviceParametersClass::SetDataBlockCount(uint8_t count)
{
    // The flags cover 100 blocks; a longer table could never be read completely.
    fDataBlockCount = uint8_t(std::min<int>(count, MaxBlocks));
    ClearParametersRead();
}

bool TQuintarOrvoDeviceParametersClass::IsFramesReadFromDeviceOk(uint8_t block) const
{
    return block < MaxBlocks && fFramesReadFromDeviceOk[block];
}

uint8_t TQuintarOrvoDeviceParametersClass::GetFramesReadFromDeviceOkCount() const
{
    // Counts only the first DataBlockCount flags, so a flag set for a block beyond the count does
    // not count here.
    return uint8_t(std::count(
        fFramesReadFromDeviceOk.begin(), fFramesReadFromDeviceOk.begin() + fDataBlockCount, true));
}

bool TQuintarOrvoDeviceParametersClass::IsAllParametersRead() const
{
    return GetFramesReadFromDeviceOkCount() == fDataBlockCount;
}

void TQuintarOrvoDeviceParametersClass::ClearParametersRead()
{
    fFramesReadFromDeviceOk.fill(false);
}

void TQuintarOrvoDeviceParametersClass::StoreBlock(
    uint8_t block, const uint8_t* data, std::size_t size)
{
    if (block >= MaxBlocks)
        return;
    const std::span<uint8_t> image = BinaryImage();
    const std::size_t start = std::size_t(block) * fBufferSize;
    if (start >= image.size()) {
        // A block the device counts but that lies wholly beyond the image carries nothing to
        // keep; it still has arrived, or the read phase would ask for it for ever.
        if (block < fDataBlockCount)
            fFramesReadFromDeviceOk[block] = true;
        return;
    }
    // Block 4 of a 300-byte image in 64-byte blocks starts at 256 and copies min(64, 64, 44) = 44
    // bytes; its flag is set just as for a full block.
    const std::size_t count = std::min({ size, std::size_t(fBufferSize), image.size() - start });
    std::memcpy(image.data() + start, data, count);
    fFramesReadFromDeviceOk[block] = true;
}

QByteArray TQuintarOrvoDeviceParametersClass::ReadBlock(uint8_t block, std::size_t size) const
{
    // Zero-filled first, so a block partly or wholly beyond the image comes back padded to the
    // size asked; the start always uses the table's own block size.
    QByteArray result(qsizetype(size), '\0');
    const std::span<const uint8_t> image = BinaryImage();
    const std::size_t start = std::size_t(block) * fBufferSize;
    if (start < image.size()) {
        const std::size_t count = std::min(size, image.size() - start);
        std::memcpy(result.data(), image.data() + start, count);
    }
    return result;
}

void TQuintarOrvoDeviceParametersClass::WriteParameter64DataBlock(
    uint8_t block, const QByteArray& buffer)
{
    StoreBlock(
        block, reinterpret_cast<const uint8_t*>(buffer.constData()), std::size_t(buffer.size()));
}

void TQuintarOrvoDeviceParametersClass::WriteParameter64DataBlock(
    uint8_t block, const std::array<uint8_t, 64>& buffer)
{
    StoreBlock(block, buffer.data(), buffer.size());
    CopyParametersFromBinaryToNormal();
}

void TQuintarOrvoDeviceParametersClass::WriteParameter128DataBlock(
    uint8_t block, const QByteArray& buffer)
{
    WriteParameter64DataBlock(block, buffer);
}

void TQuintarOrvoDeviceParametersClass::WriteParameter128DataBlock(
    uint8_t block, const std::array<uint8_t, 128>& buffer)
{
    StoreBlock(block, buffer.data(), buffer.size());
    CopyParametersFromBinaryToNormal();
}

void TQuintarOrvoDeviceParametersClass::WriteParameter512DataBlock(
    uint8_t block, const QByteArray& buffer)
{
    WriteParameter64DataBlock(block, buffer);
}

void TQuintarOrvoDeviceParametersClass::WriteParameter512DataBlock(
    uint8_t block, const std::array<uint8_t, 512>& buffer)
{
    StoreBlock(block, buffer.data(), buffer.size());
    CopyParametersFromBinaryToNormal();
}

QByteArray TQuintarOrvoDeviceParametersClass::ReadParameter64DataBlock(uint8_t block) const
{
    return ReadBlock(block, 64);
}

QByteArray TQuintarOrvoDeviceParametersClass::ReadParameter128DataBlock(uint8_t block) const
{
    return ReadBlock(block, 128);
}

QByteArray TQuintarOrvoDeviceParametersClass::ReadParameter512DataBlock(uint8_t block) const
{
    return ReadBlock(block, 512);
}

QByteArray OrvoBlockWriteBody(const TQuintarOrvoDeviceParametersClass& table, uint8_t block)
{
    QByteArray body;
    // The block number as a word whose high byte is 0, since the block here fits in one byte.
    body.append(char(block)).append(char(0));
    // Any block size other than 128 or 512 takes the 64-byte read.
    switch (table.BufferSize()) {
    case 128:
        return body + table.ReadParameter128DataBlock(block);
    case 512:
        return body + table.ReadParameter512DataBlock(block);
    default:
        return body + table.ReadParameter64DataBlock(block);
    }
}

QList<QByteArray> OrvoTableWriteBodies(
    const TQuintarOrvoDeviceParametersClass& table, uint16_t unit)
{
    // Example: a 300-byte image in units of 32 with 64-byte blocks gives (300 + 31) / 32 = 10
    // bodies.
    const std::size_t size = unit == 0 ? table.BufferSize() : unit;
    QList<QByteArray> bodies;
    const std::size_t units = (table.BinarySize() + size - 1) / size;
    for (std::size_t u = 0; u < units; ++u) {
        // The unit lies within one block of the table's own size when it is not larger.
        const std::size_t start = u * size;
        // Unit 9 starts at 288, in block 4 at offset 32; that block's read holds image bytes 256
        // to 299 and then zeros, so the unit carries 12 image bytes and 20 zeros.
        const uint8_t block = uint8_t(start / table.BufferSize());
        QByteArray whole;
        switch (table.BufferSize()) {
        case 128:
            whole = table.ReadParameter128DataBlock(block);
            break;
        case 512:
            whole = table.ReadParameter512DataBlock(block);
            break;
        default:
            whole = table.ReadParameter64DataBlock(block);
            break;
        }
        QByteArray body;
        // Unit number 300 goes out as 0x2C, 0x01.
        body.append(char(u & 0xFF)).append(char((u >> 8) & 0xFF));
        QByteArray bytes = whole.mid(qsizetype(start % table.BufferSize()), qsizetype(size));
        // Pads with zeros when the unit runs past the end of the block read, so every body has
        // exactly the unit's size after its number.
        bytes.append(QByteArray(qsizetype(size) - bytes.size(), '\0'));
        bodies << body + bytes;
    }
    return bodies;
}
