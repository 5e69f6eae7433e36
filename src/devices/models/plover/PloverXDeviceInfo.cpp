#include "devices/models/plover/PloverXDeviceInfo.h"

#include "devices/framework/OrvoLockedAccessors.h"
#include "devices/models/plover/PloverOutputPower.h"
#include "devices/models/plover/PloverXRequests.h"

namespace {

TPloverPAStatus paStatusOf(uint8_t b)
{
    return { (b & 0x01) != 0, (b & 0x02) != 0, (b & 0x04) != 0 };
}

} // namespace

TClassOrvoDeviceInfoPloverX::TClassOrvoDeviceInfoPloverX()
    : TClassOrvoDeviceInfoPloverFamily(
        PloverXDefinition, std::make_unique<TPloverXParametersClass>())
{
}

ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverX, uint8_t, DeviceSynthesizersCount, fSynthesizersCount)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPloverX, QString, DeviceFilterDescription, fDeviceFilterDescription)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoPloverX, TPloverConfigurableInformation,
    DeviceConfigurableInformation, fDeviceConfigurableInformation)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoPloverX, TPloverConfigurableInformation,
    ToSetDeviceConfigurableInformation, fToSetDeviceConfigurableInformation)

TPloverXParametersStruct TClassOrvoDeviceInfoPloverX::ParametersData() const
{
    return ParametersDataOf<TPloverXParametersClass>();
}

void TClassOrvoDeviceInfoPloverX::SetToSetDeviceConfigurableInformation(
    const TPloverConfigurableInformation& value)
{
    const TRecordsLock lock = LockRecords();
    fToSetDeviceConfigurableInformation = value;
}

int8_t TClassOrvoDeviceInfoPloverX::DownlinkCompositeOutputPower() const
{
    const TRecordsLock lock = LockRecords();
    return PloverXDownlinkOutputPower(fDeviceConfigurableInformation.ADPowerOutTable,
        fStatusChainDownlink.PowerOut_ADvalue, fInfoChainUplink.Power,
        fInfoChainDownlink.PowerOffset);
}

void TClassOrvoDeviceInfoPloverX::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    if (reply.Is(OrvoCommand::Info, 0)) {
        DecodeInfoPage0(r);
        DecodeChainInfo(r);
    } else if (reply.Is(OrvoCommand::Status, 0)) {
        DecodeStatusPage0(r);
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        DecodeConfigPage0(r);
    } else if (reply.Is(OrvoCommand::Config, 1)) {
        DecodeConfigPage1(r);
    } else if (reply.Is(OrvoCommand::Config, 2)) {
        DecodeConfigPage2(r);
    } else {
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}

void TClassOrvoDeviceInfoPloverX::DecodeChainInfo(TOrvoByteReader& r)
{
    TPloverXDeviceInfo& u = fInfoChainUplink;
    TPloverXDeviceInfo& d = fInfoChainDownlink;
    r.Read(u.Gain) && r.Read(d.Gain) && r.Read(u.Power) && r.Read(d.Power)
        && r.Read(u.AttenuationRange) && r.Read(d.AttenuationRange) && r.Read(u.AGCRange)
        && r.Read(d.AGCRange);
    UpdateEffectiveGains();
}

void TClassOrvoDeviceInfoPloverX::DecodeStatusPage0(TOrvoByteReader& r)
{
    TPloverChainStatus& u = fStatusChainUplink;
    TPloverChainStatus& d = fStatusChainDownlink;
    uint8_t b = 0;
    if (r.Read(b))
        fStatusGral = { (b & 0x01) != 0, (b & 0x02) != 0 };
    if (r.Read(b))
        u.StatusPA = fStatusPAUplink = paStatusOf(b);
    if (r.Read(b))
        d.StatusPA = fStatusPADownlink = paStatusOf(b);
    r.Read(u.Attenuation) && r.Read(d.Attenuation) && r.Read(u.Attenuation_Minimum)
        && r.Read(d.Attenuation_Minimum) && r.Read(u.AGCAttenuation) && r.Read(d.AGCAttenuation)
        && r.Read(u.OutputPower) && r.Read(d.OutputPower);
    if (r.Ok()) {
        fDeviceConfigurableInformation.AttenuationUplink = u.Attenuation;
        fDeviceConfigurableInformation.AttenuationDownlink = d.Attenuation;
    }
    UpdateEffectiveGains();
    // While the user edits the status tab, the synthesizers keep what the user set.
    if (LogicalInformationEditingStatusTab()) {
        r.Skip(3 * PloverXSynthesizerSlots);
    } else {
        for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
            uint8_t flags = 0;
            uint16_t channel = 0;
            if (!(r.Read(flags) && r.Read(channel)))
                break;
            TClassSynthesizer41xxOrvoInfo* synth = Synthesizer(n);
            synth->ApplyStatusReply(flags, channel);
            TPloverSynthesizerSetting& s = fDeviceConfigurableInformation.Synthesizer[n - 1];
            s.On = synth->SynthOn();
            s.Channel = channel;
        }
    }
    r.Read(u.AGC_ADvalue) && r.Read(d.AGC_ADvalue) && r.Read(u.PowerOut_ADvalue)
        && r.Read(d.PowerOut_ADvalue) && r.Read(u.Pwm_dutycycle) && r.Read(d.Pwm_dutycycle);
}

void TClassOrvoDeviceInfoPloverX::DecodeConfigPage0(TOrvoByteReader& r)
{
    TPloverConfigurableInformation& c = fDeviceConfigurableInformation;
    if (!(r.Read(c.AGCVRCON_UL) && r.Read(c.AGCVRCON_DL)))
        return;
    for (int n = 1; n <= PloverXSynthesizerSlots; ++n) {
        int16_t offset = 0;
        if (!r.Read(offset))
            return;
        Synthesizer(n)->Status().SetNUserOffset(offset);
        c.Synthesizer[n - 1].UserOffset = offset;
    }
    uint8_t pa = 0;
    if (r.Read(c.ADPowerOutTable) && r.Read(c.PWMUplinkDutyCycle) && r.Read(c.PWMDownlinkDutyCycle)
        && r.Read(pa)) {
        // The device reports the downlink amplifier in bit 3, not in bit 2 as it is written.
        c.PaULon = (pa & 0x01) != 0;
        c.PaDLon = (pa & 0x08) != 0;
    }
}

void TClassOrvoDeviceInfoPloverX::DecodeConfigPage1(TOrvoByteReader& r)
{
    OrvoDecodePage<PloverX::TConfigPage1>(r, fDeviceConfigurableInformation);
}

void TClassOrvoDeviceInfoPloverX::DecodeConfigPage2(TOrvoByteReader& r)
{
    OrvoDecodePage<PloverX::TConfigPage2>(r, fInfoChainUplink, fInfoChainDownlink);
    UpdateEffectiveGains();
}

void TClassOrvoDeviceInfoPloverX::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfo::UpdateDeviceInformationFromParameters();
    const TPloverXParametersStruct& data = PloverXParameters().Data();
    UpdateChainsFromParameters(data);
    fDeviceFilterDescription = data.DeviceFilterDescription.Text();
    fSynthesizersCount = data.DeviceSynthesizersCount;
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
}

bool TClassOrvoDeviceInfoPloverX::QueueStatusWrite(const TPloverConfigurableInformation& c)
{
    const bool written
        = AddCommandSetToTaskList(OrvoCommand::StatusWrite, 0, PloverX::StatusWriteBody(c));
    return QueueReadBacks({ { OrvoCommand::Status, 0 } }) && written;
}

bool TClassOrvoDeviceInfoPloverX::QueueConfigPage0Write(const TPloverConfigurableInformation& c)
{
    return AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 0, PloverX::ConfigPage0Body(c));
}

bool TClassOrvoDeviceInfoPloverX::QueueConfigurationWrite(const TPloverConfigurableInformation& c)
{
    bool ok = QueueConfigPage0Write(c);
    ok = AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 1, PloverX::ConfigPage1Body(c)) && ok;
    return QueueReadBacks({ { OrvoCommand::Config, 0 }, { OrvoCommand::Config, 1 },
               { OrvoCommand::Config, 2 } })
        && ok;
}

bool TClassOrvoDeviceInfoPloverX::QueueSerialNumberWrite(const QString& serialNumber)
{
    return AddCommandSetToTaskList(
        OrvoCommand::SerialNumberWrite, 0, PloverX::SerialNumberBody(serialNumber));
}

bool TClassOrvoDeviceInfoPloverX::QueueChangeModel(const QString& customerModel,
    const QString& description, const TPloverXDeviceInfo& uplinkOffsets,
    const TPloverXDeviceInfo& downlinkOffsets)
{
    bool ok = AddCommandSetToTaskList(
        OrvoCommand::ConfigWrite, 2, PloverX::ConfigPage2Body(uplinkOffsets, downlinkOffsets));
    QList<QByteArray> blocks;
    {
        const TRecordsLock lock = LockRecords();
        TPloverXParametersClass& table = PloverXParameters();
        table.SetDeviceInit0Parameters(
            table.Data().DeviceType.Text(), customerModel, table.Data().DeviceClassName.Text());
        table.SetDeviceInit1Parameters(description);
        table.CopyParametersFromNormalToBinary();
        blocks = IdentityBlockBodies(table, PloverX::IdentityBlockCount);
    }
    return QueueBlockWrites(blocks) && ok;
}

bool TClassOrvoDeviceInfoPloverX::QueueCatalogueConfiguration(
    const TPloverConfigurableInformation& c)
{
    bool ok = QueueConfigPage0Write(c);
    ok = AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 1, PloverX::ConfigPage1Body(c)) && ok;
    return AddCommandSetToTaskList(OrvoCommand::StatusWrite, 0, PloverX::StatusWriteBody(c)) && ok;
}
