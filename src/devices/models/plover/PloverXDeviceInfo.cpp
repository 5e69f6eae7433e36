/*
 * Turns PloverX replies into the device record and builds the write commands the window queues.
 * DecodeReply routes each reply by command and page to a page decoder. Each decoder fills the
 * chain status, the chain info and the configurable information through the page layouts of
 * PloverXRequests.h. Effective gains are recomputed after every page that can change them. The
 * Queue... methods encode bodies from a configurable-information record and add them to the task
 * list; status and configuration writes also queue read-backs of the pages they touch.
 */
#include "devices/models/plover/PloverXDeviceInfo.h"

#include "devices/framework/OrvoLockedAccessors.h"
#include "devices/models/plover/PloverOutputPower.h"
#include "devices/models/plover/PloverXRequests.h"

// Gives the base the PloverX definition (read order, poll pages, rates, block size) and passes it
// ownership of a new parameter table.
TClassOrvoDeviceInfoPloverX::TClassOrvoDeviceInfoPloverX()
    : TClassOrvoDeviceInfoPloverFamily(
        PloverXDefinition, std::make_unique<TPloverXParametersClass>())
{
}

// Each getter returns its field by value, so a caller gets a copy rather than a reference into
// fields the decoders rewrite.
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
    // The lock keeps all four inputs from one moment, since decoding rewrites the status,
    // configuration and info fields they come from.
    const TRecordsLock lock = LockRecords();
    return PloverXDownlinkOutputPower(fDeviceConfigurableInformation.ADPowerOutTable,
        fStatusChainDownlink.PowerOut_ADvalue, fInfoChainUplink.Power,
        fInfoChainDownlink.PowerOffset);
}

void TClassOrvoDeviceInfoPloverX::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    // Info page 0 carries the common info fields followed by the chain info, so both decoders
    // consume the same reader in turn.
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
        // Any other command or page falls to the common decoder.
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}

void TClassOrvoDeviceInfoPloverX::DecodeChainInfo(TOrvoByteReader& r)
{
    OrvoDecodePage<PloverFamily::TChainInfoPage>(r, fInfoChainUplink, fInfoChainDownlink);
    // Effective gains depend on the chain info, so they are recomputed here, after configuration
    // page 2 and after status page 0.
    UpdateEffectiveGains();
}

std::array<PloverX::TSynthesizerReport, PloverXSynthesizerSlots>
TClassOrvoDeviceInfoPloverX::SynthesizerReports()
{
    // Synthesizer(n) counts slots from 1 and the settings array from 0, hence n - 1: slot 1 pairs
    // with Synthesizer[0], slot 4 with Synthesizer[3].
    auto report = [this](int n) -> PloverX::TSynthesizerReport {
        return { *Synthesizer(n), fDeviceConfigurableInformation.Synthesizer[std::size_t(n - 1)] };
    };
    return { report(1), report(2), report(3), report(4) };
}

void TClassOrvoDeviceInfoPloverX::DecodeStatusPage0(TOrvoByteReader& r)
{
    TPloverChainStatus& u = fStatusChainUplink;
    TPloverChainStatus& d = fStatusChainDownlink;
    const bool chains = OrvoDecodePage<PloverX::TStatusPage0Chains>(r, fStatusGral, u, d);
    // The amplifier statuses are copied whether or not the chain part was complete.
    fStatusPAUplink = u.StatusPA;
    fStatusPADownlink = d.StatusPA;
    // The configuration follows the attenuations only from a page that reached the output powers.
    if (chains) {
        fDeviceConfigurableInformation.AttenuationUplink = u.Attenuation;
        fDeviceConfigurableInformation.AttenuationDownlink = d.Attenuation;
    }
    UpdateEffectiveGains();
    // While the user edits the status tab, the synthesizers keep what the user set.
    const bool editing = LogicalInformationEditingStatusTab();
    // The rest of the page continues from where TStatusPage0Chains stopped in the same reader, so
    // the two decodes must stay in this order.
    std::array<PloverX::TSynthesizerReport, PloverXSynthesizerSlots> synthesizers
        = SynthesizerReports();
    // With editing set, the synthesizer fields are not applied, so pending user settings survive;
    // the AD readings and PWM duty cycles still update.
    OrvoDecodePage<PloverX::TStatusPage0Rest>(r, u, d, synthesizers, editing);
}

void TClassOrvoDeviceInfoPloverX::DecodeConfigPage0(TOrvoByteReader& r)
{
    std::array<PloverX::TSynthesizerReport, PloverXSynthesizerSlots> synthesizers
        = SynthesizerReports();
    // The reply layout reads the PA byte with the downlink switch in bit 3, unlike the written
    // form.
    OrvoDecodePage<PloverX::TConfigPage0Reply>(r, fDeviceConfigurableInformation, synthesizers);
}

void TClassOrvoDeviceInfoPloverX::DecodeConfigPage1(TOrvoByteReader& r)
{
    OrvoDecodePage<PloverX::TConfigPage1>(r, fDeviceConfigurableInformation);
}

void TClassOrvoDeviceInfoPloverX::DecodeConfigPage2(TOrvoByteReader& r)
{
    // Page 2 carries the power and gain offsets, which feed the effective gains.
    OrvoDecodePage<PloverX::TConfigPage2>(r, fInfoChainUplink, fInfoChainDownlink);
    UpdateEffectiveGains();
}

void TClassOrvoDeviceInfoPloverX::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfo::UpdateDeviceInformationFromParameters();
    const TPloverXParametersStruct& data = PloverXParameters().Data();
    // The count is stored before the synthesizers are updated, and both come from the same table
    // data read under this lock.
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
    // QueueReadBacks sits left of && so the read-back is queued even when the write was not; the
    // result is false if either failed.
    return QueueReadBacks({ { OrvoCommand::Status, 0 } }) && written;
}

bool TClassOrvoDeviceInfoPloverX::QueueConfigPage0Write(const TPloverConfigurableInformation& c)
{
    return AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 0, PloverX::ConfigPage0Body(c));
}

bool TClassOrvoDeviceInfoPloverX::QueueConfigurationWrite(const TPloverConfigurableInformation& c)
{
    bool ok = QueueConfigPage0Write(c);
    // ok is on the right so page 1 is still queued after page 0 failed to queue.
    ok = AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 1, PloverX::ConfigPage1Body(c)) && ok;
    // Page 2 is read back too, although only pages 0 and 1 are written.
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
        // Type and class name are taken back from the table, so only the customer model changes in
        // the first identity block.
        table.SetDeviceInit0Parameters(
            table.Data().DeviceType.Text(), customerModel, table.Data().DeviceClassName.Text());
        table.SetDeviceInit1Parameters(description);
        // The binary image must be refreshed from the edited record before blocks are cut from it;
        // otherwise the old texts would be written.
        table.CopyParametersFromNormalToBinary();
        // Three 64-byte blocks cover image bytes 0 to 191.
        blocks = IdentityBlockBodies(table, PloverX::IdentityBlockCount);
    }
    // The block writes are queued after the lock is released.
    return QueueBlockWrites(blocks) && ok;
}

bool TClassOrvoDeviceInfoPloverX::QueueCatalogueConfiguration(
    const TPloverConfigurableInformation& c)
{
    bool ok = QueueConfigPage0Write(c);
    ok = AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 1, PloverX::ConfigPage1Body(c)) && ok;
    // Unlike QueueConfigurationWrite, this queues no read-backs, and it ends with the status
    // write.
    return AddCommandSetToTaskList(OrvoCommand::StatusWrite, 0, PloverX::StatusWriteBody(c)) && ok;
}
