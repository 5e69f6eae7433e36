#pragma once
// The parameter table every device model keeps: the device's image cut into numbered blocks that
// travel one request each, the arrival flag of every block, and the identity texts the device
// information class copies out of the table once it has been read completely.
//
// The block logic lives here once; a model only supplies its records (TOrvoParametersTable).

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The identity texts of a table, as stored (the windows trim them when they display them).
// A model whose table lacks one of the fields leaves it empty.
struct TOrvoParametersIdentity
{
    uint32_t ParametersCount = 0;
    QString DeviceType;
    QString CustomerModel;
    QString CIU;
    QString Description;
    QString ClassName;
};

// The count of blocks a complete table takes. The device counts one block more than the image
// needs when the normal record's size is not a multiple of the block size, and the console must
// ask for exactly the blocks the device serves.
constexpr uint8_t OrvoDataBlockCount(
    std::size_t binarySize, std::size_t normalSize, uint16_t bufferSize)
{
    const std::size_t count = binarySize / bufferSize + (normalSize % bufferSize != 0 ? 1 : 0);
    return count > 255 ? 255 : uint8_t(count);
}

class TQuintarOrvoDeviceParametersClass
{
public:
    static constexpr int MaxBlocks = 100;

    virtual ~TQuintarOrvoDeviceParametersClass() = default;
    TQuintarOrvoDeviceParametersClass(const TQuintarOrvoDeviceParametersClass&) = delete;
    TQuintarOrvoDeviceParametersClass& operator=(const TQuintarOrvoDeviceParametersClass&) = delete;

    uint16_t BufferSize() const { return fBufferSize; }
    uint8_t DataBlockCount() const { return fDataBlockCount; }
    uint8_t FramesCount() const { return fDataBlockCount; }
    uint8_t FramesReadFromDeviceOkCount() const { return GetFramesReadFromDeviceOkCount(); }
    bool IsFramesReadFromDeviceOk(uint8_t block) const;
    std::size_t BinarySize() const { return BinaryImage().size(); }

    // Blocks among 0 .. DataBlockCount-1 that have arrived.
    virtual uint8_t GetFramesReadFromDeviceOkCount() const;
    virtual bool IsAllParametersRead() const;
    virtual void ClearParametersRead();

    // Block b covers image bytes b*BufferSize .. b*BufferSize+BufferSize-1, cut at the image's end.
    // The array forms store what the device sent and refresh the normal record; the string forms
    // store (a string longer than the block is cut) without refreshing it.
    virtual void WriteParameter64DataBlock(uint8_t block, const QByteArray& buffer);
    virtual void WriteParameter64DataBlock(uint8_t block, const std::array<uint8_t, 64>& buffer);
    virtual void WriteParameter128DataBlock(uint8_t block, const QByteArray& buffer);
    virtual void WriteParameter128DataBlock(uint8_t block, const std::array<uint8_t, 128>& buffer);
    virtual void WriteParameter512DataBlock(uint8_t block, const QByteArray& buffer);
    virtual void WriteParameter512DataBlock(uint8_t block, const std::array<uint8_t, 512>& buffer);

    // Always exactly 64 (128, 512) bytes: image bytes where the block lies within the image,
    // zeros elsewhere, so a block write always carries a whole block.
    virtual QByteArray ReadParameter64DataBlock(uint8_t block) const;
    virtual QByteArray ReadParameter128DataBlock(uint8_t block) const;
    virtual QByteArray ReadParameter512DataBlock(uint8_t block) const;

    virtual void CopyParametersFromBinaryToNormal() = 0;
    virtual void CopyParametersFromNormalToBinary() = 0;
    virtual TOrvoParametersIdentity Identity() const = 0;

protected:
    TQuintarOrvoDeviceParametersClass(
        uint16_t bufferSize, std::size_t binarySize, std::size_t normalSize);
    // For models whose count is not given by the rule of OrvoDataBlockCount.
    void SetDataBlockCount(uint8_t count);

    virtual std::span<uint8_t> BinaryImage() = 0;
    virtual std::span<const uint8_t> BinaryImage() const = 0;

private:
    void StoreBlock(uint8_t block, const uint8_t* data, std::size_t size);
    QByteArray ReadBlock(uint8_t block, std::size_t size) const;

    uint16_t fBufferSize = 64;
    uint8_t fDataBlockCount = 0;
    std::array<bool, MaxBlocks> fFramesReadFromDeviceOk {};
};

// The body of a block write (0x88 index 0): the block number (two bytes, low first) and that
// block of the table's binary image, of the table's own block size (zeros beyond the image).
QByteArray OrvoBlockWriteBody(const TQuintarOrvoDeviceParametersClass& table, uint8_t block);

// The block write bodies that write the whole image in units of `unit` bytes (0: the table's
// block size): the unit's number (two bytes, low first; unit n starts at n * unit) and its
// bytes, zeros beyond the image. Every byte of the image is in exactly one of them.
QList<QByteArray> OrvoTableWriteBodies(
    const TQuintarOrvoDeviceParametersClass& table, uint16_t unit = 0);
