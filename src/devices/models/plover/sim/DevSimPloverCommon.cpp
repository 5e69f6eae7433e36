/*
 * Implements the request handling and the drifting readings that the simulated Plover and PloverX
 * share. The constructor seeds five drift generators from the serial number. AnswerModel answers
 * info page 0 and the 64-byte block reads and writes of the table, and hands every other request
 * to the member's AnswerMember. InfoPage0 builds the chain part of the version page from the live
 * table, so a block write that changes gains or ranges shows there on the next read. The templates
 * are instantiated explicitly for the two table types at the end.
 */
#include "devices/models/plover/sim/DevSimPloverCommon.h"

#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/models/plover/PloverFamilyPages.h"
#include "devices/models/plover/PloverParameters.h"
#include "devices/models/plover/PloverXParameters.h"

// Each drift starts from the serial's seed XORed with its own constant, so the five readings do
// not share a seed. The last argument is 2 for the output powers, 4 for the AGC values and 3 for
// the downlink power-out.
template <class TTable>
TDevSimPloverFamily<TTable>::TDevSimPloverFamily(const TDevSimIdentity& identity,
    const TTable& table, const TDevSimVersions& versions, const TDevSimPloverCentres& centres)
    : Base(identity.SerialNumber, table, PloverSerialNumberWriteSize)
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
    // Computed once from a default identity; only an identity that still carries that default
    // device type is reported as "BDA".
    static const QByteArray defaultDeviceType = TDevSimIdentity().DeviceType;
    DevSimSetText(table.DeviceType,
        identity.DeviceType == defaultDeviceType ? QByteArray("BDA") : identity.DeviceType);
    DevSimSetText(table.DeviceCustomerModel, identity.CustomerModel);
    DevSimSetText(table.DeviceDescription, identity.Description);
    DevSimSetText(table.DeviceClassName, className);
}

// A block read on any index but 0 gets nullopt without reaching AnswerMember. A block write is
// acknowledged for any index but applied only for index 0.
template <class TTable>
std::optional<QByteArray> TDevSimPloverFamily<TTable>::AnswerModel(
    uint8_t cmd, uint8_t index, const QByteArray& data)
{
    switch (cmd) {
    case OrvoCommand::Info:
        if (index == 0)
            return InfoPage0();
        break;
    case OrvoCommand::Block64Read:
        if (index == 0)
            return Base::BlockRead(cmd, data, 64);
        return std::nullopt;
    case OrvoCommand::Block64Write:
        if (index == 0)
            Base::ApplyBlockWrite(data);
        return Acknowledge(cmd, index);
    default:
        break;
    }
    return AnswerMember(cmd, index, data);
}

// Reads gain, power, attenuation range and AGC range from the current fTable, not the factory
// values, so a block write changes this page.
template <class TTable> QByteArray TDevSimPloverFamily<TTable>::InfoPage0() const
{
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
    return Base::InfoPage0(fVersions, OrvoEncodePage<PloverFamily::TChainInfoPage>(u, dl));
}

// The member definitions live in this file, so only these two table types can be used with the
// template without link errors.
template class TDevSimPloverFamily<TPloverParametersBinaryStruct>;
template class TDevSimPloverFamily<TPloverXParametersBinaryStruct>;
