#pragma once
// A simulated device kept as its parameter table: what every such model answers alike. The
// request is split into command, index and data; identity pages 0 and 1 come from the table's
// texts; the serial number write of the model's length is kept; the table is read and written
// in blocks. The model answers everything else in AnswerModel.

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/sim/DevSimModel.h"
#include "devices/sim/DevSimParts.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

template <class TTable> class TDevSimTableModel : public TDevSimModel
{
public:
    std::optional<QByteArray> Answer(const QByteArray& request) final
    {
        if (request.size() < 2)
            return std::nullopt;
        const uint8_t cmd = uint8_t(request.at(0));
        const uint8_t index = uint8_t(request.at(1));
        const QByteArray data = request.mid(2);
        switch (cmd) {
        case OrvoCommand::Init:
            if (index == 0)
                return DevSimIdentityPage0(fSerialNumber, DevSimTextOf(fTable.DeviceType),
                    DevSimTextOf(fTable.DeviceCustomerModel), DevSimTextOf(fTable.DeviceClassName));
            if (index == 1) {
                const QByteArray description = DevSimTextOf(fTable.DeviceDescription);
                return Reply(cmd, index, char(description.size()) + description);
            }
            return std::nullopt;
        case OrvoCommand::SerialNumberWrite:
            // A device ignores a serial number of any other length than its own.
            if (index == 0 && TakesSerialNumberOfSize(data.size()))
                fSerialNumber = StoredSerialNumber(data);
            return Acknowledge(cmd, index);
        default:
            return AnswerModel(cmd, index, data);
        }
    }

protected:
    static constexpr int ImageSize = int(sizeof(TTable));

    TDevSimTableModel(
        const QByteArray& serialNumber, const TTable& table, int serialNumberWriteSize)
        : fSerialNumber(serialNumber.left(255))
        , fTable(table)
        , fSerialNumberWriteSize(serialNumberWriteSize)
    {
    }

    // The reply to a request not answered above, or nothing.
    virtual std::optional<QByteArray> AnswerModel(
        uint8_t cmd, uint8_t index, const QByteArray& data)
        = 0;
    // The serial number kept from a write of the model's length.
    virtual QByteArray StoredSerialNumber(const QByteArray& written) const { return written; }
    // Whether the device takes a serial-number write of `size` characters.
    virtual bool TakesSerialNumberOfSize(qsizetype size) const
    {
        return size == fSerialNumberWriteSize;
    }

    QByteArray Reply(uint8_t cmd, uint8_t index, const QByteArray& data) const
    {
        return DevSimReply(char(cmd), char(index), fSerialNumber, data);
    }
    // The empty reply that confirms a write.
    QByteArray Acknowledge(uint8_t cmd, uint8_t index) const { return Reply(cmd, index, {}); }

    // Version page 0: the firmware and hardware texts and numbers, then what the model adds.
    QByteArray InfoPage0(const TDevSimVersions& v, const QByteArray& extra = {}) const
    {
        QByteArray d = QByteArray(v.Firmware).leftJustified(16, ' ');
        d.append(char(v.FirmwareMajor)).append(char(v.FirmwareMinor));
        d += QByteArray(v.Hardware).leftJustified(16, ' ');
        d.append(char(v.HardwareMajor)).append(char(v.HardwareMinor));
        return Reply(OrvoCommand::Info, 0, d + extra);
    }

    // A block read: the request's two-byte block number, then `size` bytes of the table from
    // that block on, the end of the last block padded with zeros; nothing past the table.
    std::optional<QByteArray> BlockRead(uint8_t cmd, const QByteArray& data, int size) const
    {
        if (data.size() < 2)
            return std::nullopt;
        const int block = uint8_t(data.at(0)) | uint8_t(data.at(1)) << 8;
        if (block * size >= ImageSize)
            return std::nullopt;
        QByteArray bytes
            = QByteArray(reinterpret_cast<const char*>(&fTable), ImageSize).mid(block * size, size);
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        return Reply(cmd, 0, data.left(2) + bytes);
    }

    // A 64-byte block write: the block number, then the bytes, of which those past the table
    // are dropped.
    void ApplyBlockWrite(const QByteArray& data)
    {
        constexpr int size = 64;
        if (data.size() < 2 + size)
            return;
        const int block = uint8_t(data.at(0)) | uint8_t(data.at(1)) << 8;
        const int start = block * size;
        if (start >= ImageSize)
            return;
        std::memcpy(reinterpret_cast<char*>(&fTable) + start, data.constData() + 2,
            std::size_t(std::min(size, ImageSize - start)));
    }

    QByteArray fSerialNumber;
    TTable fTable;

private:
    int fSerialNumberWriteSize;
};
