/*
 * Keeps the Plover's console-side records: replies are decoded page by page into locked records
 * and the parameter table, while fArrived marks which pairs of PloverReadOrder have come back,
 * beside the base class's frame count. Pages in PloverCountedWhenQueued count as read once they
 * are queued. Filter type codes become synthesizer definitions through the built-in tables. Writes
 * are queued as command sets, and a change of model reads the identity blocks first, then writes
 * them back with the new identity.
 */
#include "devices/models/plover/PloverDeviceInfo.h"

#include "devices/framework/OrvoLockedAccessors.h"
#include "devices/models/plover/PloverBuiltInTables.h"
#include "devices/models/plover/PloverFamilyPages.h"
#include "devices/models/plover/PloverOutputPower.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// True when the pair is listed in PloverCountedWhenQueued; such pages are marked read when queued
// rather than when their reply is decoded.
bool readWhenQueued(const TOrvoCmd& c)
{
    return std::find(std::begin(PloverCountedWhenQueued), std::end(PloverCountedWhenQueued), c)
        != std::end(PloverCountedWhenQueued);
}

// Chain letter per slot: slot 0 (synthesizer 1) is 'D' and slot 1 (synthesizer 2) is 'U'.
constexpr char SynthesizerChains[PloverSynthesizerSlots] = { 'D', 'U' };

} // namespace

TClassOrvoDeviceInfoPlover::TClassOrvoDeviceInfoPlover()
    : TClassOrvoDeviceInfoPloverFamily(PloverDefinition, std::make_unique<TPloverParametersClass>())
{
    // The constructor queued every page of the reading.
    for (const TOrvoCmd& c : PloverReadOrder) {
        // Marks them for the first reading; after ClearFramesReadOk drops the marks, GetNextTask
        // marks each one again when it comes up.
        if (readWhenQueued(c))
            WriteFrameReadOk(c.Cmd, c.Index);
    }
}

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoPlover, TPloverConfiguration, Configuration, fConfiguration)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPlover, bool, FilterInformationFoundOK, fFilterInformationFoundOK)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoPlover, TPloverFilterTypeCodes, FilterTypeCodes, fFilterTypeCodes)

TPloverParametersStruct TClassOrvoDeviceInfoPlover::ParametersData() const
{
    return ParametersDataOf<TPloverParametersClass>();
}

// Read under one lock so the attenuations, on flags and channel come from the same state; the
// channel is synthesizer 1's alone.
TPloverStatusSetting TClassOrvoDeviceInfoPlover::StatusSetting() const
{
    const TRecordsLock lock = LockRecords();
    const TClassSynthesizer41xxOrvoInfo* s1 = Synthesizer(1);
    const TClassSynthesizer41xxOrvoInfo* s2 = Synthesizer(2);
    return { fStatusChainUplink.Attenuation, fStatusChainDownlink.Attenuation, s1->SynthOn(),
        s2->SynthOn(), s1->Channel() };
}

int8_t TClassOrvoDeviceInfoPlover::DownlinkCompositeOutputPower() const
{
    const TRecordsLock lock = LockRecords();
    // Only the first four AD power points take part, together with the downlink's measured AD
    // value and its rated power and gain.
    const std::array<uint8_t, 4> points { fConfiguration.ADPowerOutTable[0],
        fConfiguration.ADPowerOutTable[1], fConfiguration.ADPowerOutTable[2],
        fConfiguration.ADPowerOutTable[3] };
    return PloverDownlinkOutputPower(points, fStatusChainDownlink.PowerOut_ADvalue,
        fInfoChainDownlink.Power, fInfoChainDownlink.Gain);
}

// The pointer refers into PloverReadOrder, not into the locked records, so it can still be used
// after the lock is released.
const TOrvoCmd* TClassOrvoDeviceInfoPlover::FirstMissingPair() const
{
    const TRecordsLock lock = LockRecords();
    for (std::size_t i = 0; i < fArrived.size(); ++i) {
        if (!fArrived[i])
            return &PloverReadOrder[i];
    }
    return nullptr;
}

void TClassOrvoDeviceInfoPlover::WriteFrameReadOk(uint8_t cmd, uint8_t index)
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfo::WriteFrameReadOk(cmd, index);
    const TOrvoCmd pair { cmd, index };
    // Every position holding the pair is marked, so a pair listed twice in the read order counts
    // as arrived in both places.
    for (std::size_t i = 0; i < fArrived.size(); ++i) {
        if (PloverReadOrder[i] == pair)
            fArrived[i] = true;
    }
}

void TClassOrvoDeviceInfoPlover::ClearFramesReadOk()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfo::ClearFramesReadOk();
    fArrived.fill(false);
}

// The next unread pair is looked up before the base class hands out the task, and it is marked
// afterwards only if it counts when queued; once every frame is read, nothing is marked. Each call
// also counts one task against a pending change of model.
QByteArray TClassOrvoDeviceInfoPlover::GetNextTask()
{
    const bool complete = GetFramesReadOkCount() == GetFramesTotalCount();
    CountChangeModelTask();
    const TOrvoCmd* asked = complete ? nullptr : FirstMissingPair();
    QByteArray task = TClassOrvoDeviceInfo::GetNextTask();
    if (asked && readWhenQueued(*asked))
        WriteFrameReadOk(asked->Cmd, asked->Index);
    return task;
}

// Dispatches on command and page; a reply for any other page is ignored.
void TClassOrvoDeviceInfoPlover::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    TPloverParametersClass& table = PloverParameters();
    if (reply.Is(OrvoCommand::Init, 0)) {
        DecodeInitPage0(r);
        table.SetDeviceInit0Parameters(DeviceType(), CustomerModel(), DeviceClassName());
        // The binary form is refreshed after each edit of the normal fields so the two forms
        // agree.
        table.CopyParametersFromNormalToBinary();
    } else if (reply.Is(OrvoCommand::Init, 1)) {
        DecodeInitPage1(r);
        table.SetDeviceInit1Parameters(Description());
        table.CopyParametersFromNormalToBinary();
    } else if (reply.Is(OrvoCommand::Info, 0)) {
        DecodeInfoPage0(r);
        DecodeInfoPage0Chain(r);
    } else if (reply.Is(OrvoCommand::Info, 1)) {
        DecodeInfoPage1(r);
    } else if (reply.Is(OrvoCommand::Status, 0)) {
        DecodeStatusPage0(r);
    } else if (reply.Is(OrvoCommand::Status, 1)) {
        DecodeStatusPage1(r, reply.Frame().size());
    } else if (reply.Is(OrvoCommand::Status, 2)) {
        DecodeStatusPage2(r);
    } else if (reply.Is(OrvoCommand::Vars, 0)) {
        DecodeVarsPage0(r);
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        DecodeConfigPage0(r);
    } else if (reply.Is(OrvoCommand::Block64Read, 0)) {
        DecodeChangeModelBlock(r);
    }
}

TOrvoCmd TClassOrvoDeviceInfoPlover::ContentPageOf(const TOrvoReply& reply) const
{
    // A short Status 1 frame is reported as Status 2, the page that DecodeStatusPage1 decodes it
    // as.
    if (reply.Is(OrvoCommand::Status, 1)
        && reply.Frame().size() == Plover::ShortStatusPage1FrameSize)
        return { OrvoCommand::Status, 2 };
    return reply.Cmd();
}

void TClassOrvoDeviceInfoPlover::DecodeInfoPage0Chain(TOrvoByteReader& r)
{
    TPloverChainData c = PloverParameters().DeviceInfo0Parameters();
    TPloverXDeviceInfo u;
    TPloverXDeviceInfo d;
    // The table takes the chain data only whole.
    if (!OrvoDecodePage<PloverFamily::TChainInfoPage>(r, u, d))
        return;
    // Each pair is listed uplink first, then downlink: gain, power, attenuation range and AGC
    // range.
    c = { u.Gain, d.Gain, u.Power, d.Power, u.AttenuationRange, d.AttenuationRange, u.AGCRange,
        d.AGCRange };
    PloverParameters().SetDeviceInfo0Parameters(c);
    PloverParameters().CopyParametersFromNormalToBinary();
    UpdateChainsFromParameters(PloverParameters().Data());
}

// An unknown code is logged with its 1-based synthesizer number and leaves that slot's definition
// as it was. Example: if the slot 1 code is unknown, slot 0 is rewritten with chain 'D', slot 1 is
// kept, synthesizer 2 is logged and FilterInformationFoundOK becomes false.
void TClassOrvoDeviceInfoPlover::DecodeInfoPage1(TOrvoByteReader& r)
{
    TPloverFilterTypeCodes codes {};
    if (!OrvoDecodePage<Plover::TInfoPage1>(r, codes))
        return;
    fFilterTypeCodes = codes;
    TPloverParametersStruct& data = PloverParameters().Data();
    bool found = true;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const TPloverFilterType* type = FindPloverFilterType(codes[i]);
        if (!type) {
            found = false;
            Log(QStringLiteral("Filter type %1 of synthesizer %2 is not in the built-in table")
                    .arg(codes[i])
                    .arg(i + 1));
            continue;
        }
        data.SynthesizerParameters[i] = PloverSynthesizerRecord(*type, SynthesizerChains[i]);
    }
    fFilterInformationFoundOK = found;
    PloverParameters().CopyParametersFromNormalToBinary();
}

void TClassOrvoDeviceInfoPlover::DecodeStatusPage0(TOrvoByteReader& r)
{
    TPloverChainStatus& u = fStatusChainUplink;
    TPloverChainStatus& d = fStatusChainDownlink;
    OrvoDecodePage<Plover::TStatusPage0Chains>(r, fStatusGral, fStatusPAUplink, u, d);
    // The page carries one PA status, which is copied to both chains and to the downlink PA
    // record.
    u.StatusPA = d.StatusPA = fStatusPADownlink = fStatusPAUplink;
    UpdateEffectiveGains();
    // While the status tab is being edited, the synthesizer part is left unread and the
    // synthesizers keep their values; the chain part above is still decoded.
    if (LogicalInformationEditingStatusTab())
        return;
    Plover::TSynthesizerPair synthesizers { *Synthesizer(1), *Synthesizer(2) };
    OrvoDecodePage<Plover::TStatusPage0Synthesizers>(r, synthesizers);
}

void TClassOrvoDeviceInfoPlover::DecodeStatusPage1(TOrvoByteReader& r, qsizetype frameSize)
{
    // The two forms differ by the frame's length, which stays the same whatever the length of
    // the serial number before the data: a shorter serial number leaves padding behind the PWM
    // bytes of the short form.
    if (frameSize == Plover::ShortStatusPage1FrameSize) {
        WriteFrameReadOk(OrvoCommand::Status, 2);
        DecodeStatusPage2(r);
        return;
    }
    OrvoDecodePage<Plover::TStatusPage1>(r, fStatusChainUplink, fStatusChainDownlink);
    UpdateEffectiveGains();
}

void TClassOrvoDeviceInfoPlover::DecodeStatusPage2(TOrvoByteReader& r)
{
    // The configuration's PWM duty cycle follows the uplink chain's value, and only after a whole
    // decode.
    if (OrvoDecodePage<Plover::TStatusPage2>(r, fStatusChainUplink, fStatusChainDownlink))
        fConfiguration.PWMDutyCycle = fStatusChainUplink.Pwm_dutycycle;
}

void TClassOrvoDeviceInfoPlover::DecodeVarsPage0(TOrvoByteReader& r)
{
    OrvoDecodePage<Plover::TVarsPage0>(r, fStatusChainUplink, fStatusChainDownlink);
}

void TClassOrvoDeviceInfoPlover::DecodeConfigPage0(TOrvoByteReader& r)
{
    OrvoDecodePage<Plover::TConfigPage0>(r, fConfiguration);
}

void TClassOrvoDeviceInfoPlover::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    // The base class updates first; then come the chains, the synthesizers with the count the
    // table gives, and the single filter structure wrapped as a one-element array.
    TClassOrvoDeviceInfo::UpdateDeviceInformationFromParameters();
    const TPloverParametersStruct& data = PloverParameters().Data();
    UpdateChainsFromParameters(data);
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(std::array { data.FilterStructureParameters });
}

bool TClassOrvoDeviceInfoPlover::QueueStatusWrite(const TPloverStatusSetting& s)
{
    for (const QString& line : Plover::StatusWriteLogLines(s))
        Log(line);
    return AddCommandSetToTaskList(OrvoCommand::StatusWrite, 0, Plover::StatusWriteBody(s));
}

bool TClassOrvoDeviceInfoPlover::QueueConfigurationWrite(const TPloverConfiguration& c)
{
    Log(Plover::ConfigWriteLogLine(c));
    const bool page0
        = AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 0, Plover::ConfigWriteBody(c));
    // Because page0 comes after &&, this second write is queued even when the first one failed;
    // the result is true only if both were queued.
    return AddCommandSetToTaskList(OrvoCommand::StatusWrite, 2, Plover::ConfigExtraWriteBody(c))
        && page0;
}

bool TClassOrvoDeviceInfoPlover::QueueSerialNumberWrite(const QString& serialNumber)
{
    return AddCommandSetToTaskList(
        OrvoCommand::SerialNumberWrite, 0, Plover::SerialNumberBody(serialNumber));
}

bool TClassOrvoDeviceInfoPlover::QueueChangeModel(const TPloverTargetModel& model)
{
    {
        const TRecordsLock lock = LockRecords();
        TPendingChangeModel change;
        change.CustomerModel = QString::fromLatin1(model.CustomerModel);
        change.Description = QString::fromLatin1(model.Description);
        change.Chain.UplinkGain = model.UplinkGain;
        change.Chain.DownlinkGain = model.DownlinkGain;
        change.Chain.UplinkPower = model.UplinkPower;
        change.Chain.DownlinkPower = model.DownlinkPower;
        fChangeModel = change;
        fChangeModelFailure.clear();
    }
    Log(QStringLiteral("Change of model to %1: reading blocks 0 to %2 first")
            .arg(QString::fromLatin1(model.CustomerModel))
            .arg(Plover::IdentityBlockCount - 1));
    bool ok = true;
    for (uint16_t b = 0; b < Plover::IdentityBlockCount; ++b) {
        QByteArray number;
        OrvoAppendU16(number, b);
        // The call comes first so every block is still queued after an earlier one failed; any
        // failure cancels the whole change below.
        ok = AddReadBackToTaskList(OrvoCommand::Block64Read, 0, number) && ok;
    }
    if (!ok) {
        const TRecordsLock lock = LockRecords();
        fChangeModel.reset();
    }
    return ok;
}

QString TClassOrvoDeviceInfoPlover::TakeChangeModelFailure()
{
    const TRecordsLock lock = LockRecords();
    // The message is cleared as it is taken, so each failure is reported once.
    return std::exchange(fChangeModelFailure, QString());
}

bool TClassOrvoDeviceInfoPlover::ChangeModelPending() const
{
    const TRecordsLock lock = LockRecords();
    return fChangeModel.has_value();
}

void TClassOrvoDeviceInfoPlover::CountChangeModelTask()
{
    const TRecordsLock lock = LockRecords();
    // Each task handed out while a change is pending lowers TasksLeft, and the change fails at the
    // call that brings it to zero. Example: with TasksLeft 3 it fails on the third call, unless
    // all blocks arrived first.
    if (!fChangeModel || --fChangeModel->TasksLeft > 0)
        return;
    fChangeModel.reset();
    fChangeModelFailure = Plover::ChangeModelNotReadMessage;
    Log(fChangeModelFailure);
}

void TClassOrvoDeviceInfoPlover::DecodeChangeModelBlock(TOrvoByteReader& r)
{
    uint16_t block = 0;
    std::array<uint8_t, 64> data {};
    // Replies are ignored when no change is pending, when the block number is IdentityBlockCount
    // or higher, or when the number or the 64 bytes can't be read; a repeated block replaces the
    // stored one.
    if (!fChangeModel || !r.Read(block) || block >= Plover::IdentityBlockCount || !r.Read(data))
        return;
    fChangeModel->Blocks[block] = QByteArray(reinterpret_cast<const char*>(data.data()), 64);
    for (const QByteArray& b : fChangeModel->Blocks) {
        if (b.isEmpty())
            return;
    }
    QueueChangedIdentityBlocks();
}

void TClassOrvoDeviceInfoPlover::QueueChangedIdentityBlocks()
{
    const TPendingChangeModel change = *fChangeModel;
    // The pending change is cleared first, so later block replies are ignored and no further tasks
    // are counted against it.
    fChangeModel.reset();
    // The device's blocks in a table of their own: the console's table keeps what the pages
    // report, and only the fields the change concerns move from it into the blocks.
    TPloverParametersClass image;
    image.Data() = PloverParameters().Data();
    image.CopyParametersFromNormalToBinary();
    for (uint8_t b = 0; b < Plover::IdentityBlockCount; ++b)
        image.WriteParameter64DataBlock(b, change.Blocks[b]);
    image.CopyParametersFromBinaryToNormal();
    // Type and model string stay; the chain's ranges stay as the device reports them.
    const QString type = PloverParameters().Data().DeviceType.Text();
    const QString className = PloverParameters().Data().DeviceClassName.Text();
    TPloverChainData chain = PloverParameters().DeviceInfo0Parameters();
    chain.UplinkGain = change.Chain.UplinkGain;
    chain.DownlinkGain = change.Chain.DownlinkGain;
    chain.UplinkPower = change.Chain.UplinkPower;
    chain.DownlinkPower = change.Chain.DownlinkPower;
    const auto applyIdentity = [&](TPloverParametersClass& table) {
        table.SetDeviceInit0Parameters(type, change.CustomerModel, className);
        table.SetDeviceInit1Parameters(change.Description);
        table.SetDeviceInfo0Parameters(chain);
        table.CopyParametersFromNormalToBinary();
    };
    applyIdentity(image);
    // The bodies are taken after applyIdentity, so they carry the new identity on top of the
    // device's bytes.
    QueueBlockWrites(IdentityBlockBodies(image, Plover::IdentityBlockCount));
    // The console shows the new identity at once; the polls confirm it.
    applyIdentity(PloverParameters());
    Log(QStringLiteral("Change of model to %1: blocks 0 to %2 written with the device's own bytes "
                       "around the new identity")
            .arg(change.CustomerModel)
            .arg(Plover::IdentityBlockCount - 1));
}
