#include "devices/models/plover/sim/DevSimPloverCommon.h"

#include "devices/sim/DevSimModel.h"

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/plover/PloverFamilyPages.h"
#include "devices/models/plover/PloverParameters.h"
#include "devices/models/plover/PloverXParameters.h"

#include <algorithm>
#include <cstring>

template <class TTable>
TDevSimPloverFamily<TTable>::TDevSimPloverFamily(const TDevSimIdentity& identity,
    const TTable& table, const TDevSimVersions& versions, const TDevSimPloverCentres& centres)
    : fSerialNumber(identity.SerialNumber.left(255))
    , fTable(table)
    , fOutputPowerUplink(DevSimSeed(identity.SerialNumber) ^ 0x11, centres.OutputPowerUplink, 2)
    , fOutputPowerDownlink(DevSimSeed(identity.SerialNumber) ^ 0x22, centres.OutputPowerDownlink, 2)
    , fAGCADUplink(DevSimSeed(identity.SerialNumber) ^ 0x33, centres.AGCADUplink, 4)
    , fAGCADDownlink(DevSimSeed(identity.SerialNumber) ^ 0x44, centres.AGCADDownlink, 4)
    , fPowerOutADDownlink(DevSimSeed(identity.SerialNumber) ^ 0x55, centres.PowerOutADDownlink, 3)
    , fVersions(versions)
{
}

template <class TTable>
void TDevSimPloverFamily<TTable>::SetIdentityTexts(
    TTable& table, const TDevSimIdentity& identity, const QByteArray& className)
{
    static const QByteArray defaultDeviceType = TDevSimIdentity().DeviceType;
    DevSimSetText(table.DeviceType,
        identity.DeviceType == defaultDeviceType ? QByteArray("BDA") : identity.DeviceType);
    DevSimSetText(table.DeviceCustomerModel, identity.CustomerModel);
    DevSimSetText(table.DeviceDescription, identity.Description);
    DevSimSetText(table.DeviceClassName, className);
}

template <class TTable>
QByteArray TDevSimPloverFamily<TTable>::Reply(char cmd, char index, const QByteArray& data) const
{
    return DevSimReply(cmd, index, fSerialNumber, data);
}

template <class TTable>
QByteArray TDevSimPloverFamily<TTable>::Acknowledge(uint8_t cmd, uint8_t index) const
{
    return Reply(char(cmd), char(index), {});
}

template <class TTable>
std::optional<QByteArray> TDevSimPloverFamily<TTable>::Answer(const QByteArray& request)
{
    if (request.size() < 2)
        return std::nullopt;
    const uint8_t cmd = uint8_t(request.at(0));
    const uint8_t index = uint8_t(request.at(1));
    const QByteArray data = request.mid(2);
    switch (cmd) {
    case OrvoCommand::Init:
        if (index == 0)
            return InitPage0();
        if (index == 1)
            return InitPage1();
        return std::nullopt;
    case OrvoCommand::Info:
        if (index == 0)
            return InfoPage0();
        break;
    case OrvoCommand::SerialNumberWrite:
        // Both models ignore a serial number of any other length.
        if (index == 0 && data.size() == PloverSerialNumberWriteSize)
            fSerialNumber = data;
        return Acknowledge(cmd, index);
    case OrvoCommand::Block64Read:
        if (index == 0)
            return BlockRead(data);
        return std::nullopt;
    case OrvoCommand::Block64Write:
        if (index == 0)
            ApplyBlockWrite(data);
        return Acknowledge(cmd, index);
    default:
        break;
    }
    return AnswerModel(cmd, index, data);
}

template <class TTable> QByteArray TDevSimPloverFamily<TTable>::InitPage0() const
{
    return DevSimIdentityPage0(fSerialNumber, DevSimTextOf(fTable.DeviceType),
        DevSimTextOf(fTable.DeviceCustomerModel), DevSimTextOf(fTable.DeviceClassName));
}

template <class TTable> QByteArray TDevSimPloverFamily<TTable>::InitPage1() const
{
    const QByteArray description = DevSimTextOf(fTable.DeviceDescription);
    return Reply(OrvoCommand::Init, 1, char(description.size()) + description);
}

template <class TTable> QByteArray TDevSimPloverFamily<TTable>::InfoPage0() const
{
    QByteArray d = QByteArray(fVersions.Firmware).leftJustified(16, ' ');
    d.append(char(fVersions.FirmwareMajor)).append(char(fVersions.FirmwareMinor));
    d += QByteArray(fVersions.Hardware).leftJustified(16, ' ');
    d.append(char(fVersions.HardwareMajor)).append(char(fVersions.HardwareMinor));
    const TTable& t = fTable;
    TPloverXDeviceInfo u;
    TPloverXDeviceInfo dl;
    u.Gain = t.DeviceUplinkGaindb;
    dl.Gain = t.DeviceDownlinkGaindb;
    u.Power = t.DeviceUplinkPowerdbm;
    dl.Power = t.DeviceDownlinkPowerdbm;
    u.AttenuationRange = t.DeviceUplinkAttenuationRangedb;
    dl.AttenuationRange = t.DeviceDownlinkAttenuationRangedb;
    u.AGCRange = t.DeviceUplinkAGCAttenuationRangedb;
    dl.AGCRange = t.DeviceDownlinkAGCAttenuationRangedb;
    d += OrvoEncodePage<PloverFamily::TChainInfoPage>(u, dl);
    return Reply(OrvoCommand::Info, 0, d);
}

template <class TTable>
std::optional<QByteArray> TDevSimPloverFamily<TTable>::BlockRead(const QByteArray& data) const
{
    if (data.size() < 2)
        return std::nullopt;
    const int block = uint8_t(data.at(0)) | uint8_t(data.at(1)) << 8;
    if (block * BlockSize >= ImageSize)
        return std::nullopt;
    const QByteArray image(reinterpret_cast<const char*>(&fTable), ImageSize);
    QByteArray bytes = image.mid(block * BlockSize, BlockSize);
    bytes.append(QByteArray(BlockSize - bytes.size(), '\0'));
    return Reply(OrvoCommand::Block64Read, 0, data.left(2) + bytes);
}

template <class TTable> void TDevSimPloverFamily<TTable>::ApplyBlockWrite(const QByteArray& data)
{
    if (data.size() < 2 + BlockSize)
        return;
    const int block = uint8_t(data.at(0)) | uint8_t(data.at(1)) << 8;
    const int start = block * BlockSize;
    if (start >= ImageSize)
        return;
    const int count = std::min(BlockSize, ImageSize - start);
    std::memcpy(reinterpret_cast<char*>(&fTable) + start, data.constData() + 2, std::size_t(count));
}

template class TDevSimPloverFamily<TPloverParametersBinaryStruct>;
template class TDevSimPloverFamily<TPloverXParametersBinaryStruct>;
