/*
 * Holds a Heron device's decoded state: status, chain information, configurable information,
 * production blocks and gain blocks, with locked getters for other threads. DecodeReply routes
 * each reply by command, page and member to the page decoder for that member's layout. It then
 * mirrors some values into the status records and the AGC and attenuator blocks. The Queue…
 * methods put write commands and their read-backs on the task list; every one keeps queuing after
 * a failed add and reports the combined result. The member subclasses only pick their definition
 * and table type, and refresh chains, synthesizers, filters and, for some members, gain blocks
 * from the table.
 */
#include "devices/models/heron/HeronDeviceInfo.h"

#include "devices/framework/OrvoLockedAccessors.h"
#include "devices/framework/OrvoSerialNumber.h"

#include <algorithm>

using namespace Heron;

using THeronDac = std::array<uint8_t, 16>;

TClassOrvoDeviceInfoHeron::TClassOrvoDeviceInfoHeron(const TOrvoDeviceDefinition& definition,
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> parameters, THeronMember member)
    : TClassOrvoDeviceInfo(definition, std::move(parameters))
    , fTraits(Heron::Traits(member))
{
    // Blocks are made for the maximum synthesizer count whatever the member. Attenuator and AGC
    // below only expose the first StatusSlots of them.
    for (int i = 1; i <= HeronMaxSynthesizers; ++i) {
        fAttenuator.push_back(std::make_unique<TClassOrvoAttenuator_v2>(uint8_t(i)));
        fAGC.push_back(std::make_unique<TClassOrvoAGC_v2>(uint8_t(i)));
    }
}

ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, Heron::TStatusRecords, Status, fStatus)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronNStatusGral, StatusGral, fStatus.Gral)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNChainStatus, StatusChainUplink, fStatus.ChainUplink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNChainStatus, StatusChainDownlink, fStatus.ChainDownlink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNOkStatus, IsolationControlStatus, fStatus.IsolationControl)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronNOkStatus, VoltRFLowStatus, fStatus.VoltRFLow)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronNBatteryStatus, BatteryStatus, fStatus.Battery)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNDoorSensorStatus, DoorSensorStatus, fStatus.DoorSensor)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNTemperatureStatus, TemperatureStatus, fStatus.Temperature)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronKModemStatus, ModemStatus, fStatus.Modem)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNAlarmsEnabled, AlarmsEnabled, fStatus.AlarmsEnabled)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronNDeviceInfo, InfoChainUplink, fInfoChainUplink)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, THeronNDeviceInfo, InfoChainDownlink, fInfoChainDownlink)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronDac, HwDAC, fhwDAC)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, uint8_t, DeviceSynthesizersCount, fSynthesizersCount)
ORVO_LOCKED_GETTER(
    TClassOrvoDeviceInfoHeron, QString, DeviceFilterDescription, fDeviceFilterDescription)
ORVO_LOCKED_GETTER(TClassOrvoDeviceInfoHeron, THeronNConfigurableInformation,
    DeviceConfigurableInformation, fDeviceConfigurableInformation)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfoHeron, THeronNConfigurableInformation,
    ToSetDeviceConfigurableInformation, fToSetDeviceConfigurableInformation)

std::map<int, QByteArray> TClassOrvoDeviceInfoHeron::ProductionBlocks() const
{
    // Returns a copy of the map taken under the records lock, so the caller never sees it change.
    const TRecordsLock lock = LockRecords();
    return fProductionBlocks;
}

// The gain blocks are as many as the status page reports and the status write carries, not as
// many as the synthesizers: HeronQ_T's four synthesizers may use any of its 28 attenuators.
TClassOrvoAttenuator_v2* TClassOrvoDeviceInfoHeron::Attenuator(int n)
{
    // n counts from 1; 0 or anything above StatusSlots gives nullptr, which every caller here
    // tests.
    return n >= 1 && n <= fTraits.StatusSlots ? fAttenuator[std::size_t(n - 1)].get() : nullptr;
}

TClassOrvoAGC_v2* TClassOrvoDeviceInfoHeron::AGC(int n)
{
    return n >= 1 && n <= fTraits.StatusSlots ? fAGC[std::size_t(n - 1)].get() : nullptr;
}

template <std::size_t N>
std::array<TSynthesizerReport, N> TClassOrvoDeviceInfoHeron::SynthesizerReports()
{
    // Pairs synthesizer n with configurable record n − 1. N is 28 for HeronN, HeronM and HeronQ_T
    // and 16 for HeronL and HeronK, matching their status and offset pages.
    std::array<TSynthesizerReport, N> reports {};
    for (std::size_t i = 0; i < N; ++i)
        reports[i] = { Synthesizer(int(i + 1)), &fDeviceConfigurableInformation.Synthesizer[i] };
    return reports;
}

void TClassOrvoDeviceInfoHeron::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    const THeronMember m = fTraits.Member;
    const bool editing = LogicalInformationEditingStatusTab();
    TStatusRecords& s = fStatus;
    THeronNConfigurableInformation& c = fDeviceConfigurableInformation;
    const uint8_t cmd = reply.Cmd().Cmd;
    const uint8_t index = reply.Cmd().Index;

    // A 64-byte block read on a table whose buffer size is not 64 cannot be a table block, so it
    // only feeds production mode.
    if (cmd == OrvoCommand::Block64Read && Parameters().BufferSize() != 64) {
        DecodeProductionBlock(r, reply.Frame());
        return;
    }
    // This branch is reached only when the table does use 64-byte blocks.
    if (cmd == OrvoCommand::Block64Read && index == 0) {
        // HeronK's table is read in 64-byte blocks: the block goes into the table, and
        // production mode shows it too.
        const QByteArray frame = reply.Frame();
        // The production decode reads from a copy, so the base class still decodes the same block
        // from the reader's untouched position.
        TOrvoByteReader copy = r;
        DecodeProductionBlock(copy, frame);
        TClassOrvoDeviceInfo::DecodeReply(reply);
        return;
    }
    if (reply.Is(OrvoCommand::Info, 0)) {
        DecodeInfoPage0(r);
        // Page 0 of the information command carries the device part, then the uplink and downlink
        // chain parts in that order.
        OrvoDecodePage<TChainInfoPage>(r, fInfoChainUplink, fInfoChainDownlink);
    } else if (reply.Is(OrvoCommand::Status, 0)) {
        switch (m) {
        case THeronMember::N:
        case THeronMember::M: {
            auto reports = SynthesizerReports<28>();
            OrvoDecodePage<TStatusPage0N>(r, s, c, reports, editing);
            break;
        }
        case THeronMember::Q_T: {
            auto reports = SynthesizerReports<28>();
            OrvoDecodePage<TStatusPage0Q_T>(r, s, c, reports, editing);
            break;
        }
        case THeronMember::L: {
            auto reports = SynthesizerReports<16>();
            OrvoDecodePage<TStatusPage0L>(r, s, c, reports, editing);
            break;
        }
        case THeronMember::K:
            OrvoDecodePage<TStatusPage0K>(r, s, c, editing);
            break;
        }
        // Runs after every member's page 0, so the gain blocks follow the status just read.
        AfterStatusPage0();
    } else if (reply.Is(OrvoCommand::Status, 1) && m == THeronMember::K) {
        auto reports = SynthesizerReports<16>();
        OrvoDecodePage<TStatusPage1K>(r, reports, editing);
    } else if (reply.Is(OrvoCommand::Status, 2) && m != THeronMember::K && m != THeronMember::L) {
        // The page 2 layout depends on whether the member's status carries state machines.
        if (fTraits.StatusStateMachines)
            OrvoDecodePage<TStatusPage2<true>>(r, s);
        else
            OrvoDecodePage<TStatusPage2<false>>(r, s);
    } else if (reply.Is(OrvoCommand::Vars, 0)) {
        if (m == THeronMember::K)
            OrvoDecodePage<TVarsPage0<true>>(r, s);
        else
            OrvoDecodePage<TVarsPage0<false>>(r, s);
        // The AGC blocks show the A/D values of the chains they belong to.
        if (TClassOrvoAGC_v2* agc = AGC(1))
            agc->SetAD(s.ChainUplink.AGC_ADvalue);
        if (TClassOrvoAGC_v2* agc = AGC(2))
            agc->SetAD(s.ChainDownlink.AGC_ADvalue);
    } else if (reply.Is(OrvoCommand::Vars, 1) && m != THeronMember::K && m != THeronMember::L) {
        OrvoDecodePage<TVarsPage1>(r, fhwDAC);
    } else if (reply.Is(OrvoCommand::Config, 0)) {
        if (m == THeronMember::K) {
            OrvoDecodePage<TConfigPage0K>(r, c);
            // HeronK's offsets and DAC references arrive on config page 0, and are copied into the
            // chain status so the status view shows them.
            s.ChainUplink.AttenuatorOffset = c.AttenuationUplinkOffset;
            s.ChainDownlink.AttenuatorOffset = c.AttenuationDownlinkOffset;
            s.ChainUplink.AttIsoControlOffset = c.AttenuationIsoCtrlUplinkOffset;
            s.ChainDownlink.AttIsoControlOffset = c.AttenuationIsoCtrlDownlinkOffset;
            s.ChainUplink.AGCDacReference = c.AGCUplink_DACReference;
            s.ChainDownlink.AGCDacReference = c.AGCDownlink_DACReference;
        } else if (m == THeronMember::L) {
            auto reports = SynthesizerReports<16>();
            OrvoDecodePage<TOffsetsPage>(r, c, reports);
        } else {
            auto reports = SynthesizerReports<28>();
            OrvoDecodePage<TOffsetsPage>(r, c, reports);
        }
    } else if (reply.Is(OrvoCommand::Config, 1)) {
        if (m == THeronMember::K)
            OrvoDecodePage<TConfigPage1K>(r, c);
        else
            OrvoDecodePage<TConfigPage1>(r, c);
    } else if (reply.Is(OrvoCommand::Config, 2) && m != THeronMember::K) {
        if (m == THeronMember::L)
            OrvoDecodePage<TConfigPage2L>(r, c);
        else if (fTraits.ShowInformation)
            OrvoDecodePage<TConfigPage2Reply<true>>(r, c);
        else
            OrvoDecodePage<TConfigPage2Reply<false>>(r, c);
    } else if (reply.Is(OrvoCommand::Config, 3) && m == THeronMember::K) {
        auto reports = SynthesizerReports<16>();
        OrvoDecodePage<TOffsetsPage>(r, c, reports);
    } else if (reply.Is(OrvoCommand::Config, 15) && m != THeronMember::K && m != THeronMember::L) {
        OrvoDecodePage<TConfigPage15>(r, c);
    } else {
        // Anything not matched here, including pages that a member does not have, goes to the
        // generic device decoder.
        TClassOrvoDeviceInfo::DecodeReply(reply);
    }
}

void TClassOrvoDeviceInfoHeron::AfterStatusPage0()
{
    TStatusRecords& s = fStatus;
    const THeronNConfigurableInformation& c = fDeviceConfigurableInformation;
    if (TClassOrvoAGC_v2* agc = AGC(1))
        agc->Setdb(s.ChainUplink.AGCAttenuation);
    if (TClassOrvoAGC_v2* agc = AGC(2))
        agc->Setdb(s.ChainDownlink.AGCAttenuation);
    // HeronK and HeronL report their chain attenuation only as the first two attenuator settings.
    if (fTraits.Member == THeronMember::K || fTraits.Member == THeronMember::L) {
        s.ChainUplink.Attenuation = c.Attenuator[0];
        s.ChainDownlink.Attenuation = c.Attenuator[1];
    }
    // While the user edits the status tab the attenuators keep what the user set.
    if (LogicalInformationEditingStatusTab())
        return;
    // Each attenuator block shows the configured value for its slot.
    for (int n = 1; n <= fTraits.StatusSlots; ++n) {
        if (TClassOrvoAttenuator_v2* a = Attenuator(n))
            a->Setdb(c.Attenuator[std::size_t(n - 1)]);
    }
}

void TClassOrvoDeviceInfoHeron::DecodeProductionBlock(TOrvoByteReader& r, const QByteArray&)
{
    uint16_t block = 0;
    QByteArray data;
    // A reply too short for the block number and one whole block is dropped without a trace.
    if (!r.Read(block) || !r.ReadBytes(ProductionBlockSize, data))
        return;
    // A block read twice replaces the earlier copy.
    fProductionBlocks[block] = data;
    QByteArray line;
    // The block number goes low byte first, then the data, in upper-case hex; block 3 starts its
    // line with "0300". That is the line form QueueProductionWrite reads back.
    line.append(char(block & 0xFF)).append(char(block >> 8)).append(data);
    fProdModeLines << QString::fromLatin1(line.toHex().toUpper());
    // Lines nobody takes (HeronK reads its table with the same command) never pile up beyond
    // one whole image.
    while (fProdModeLines.size() > ProductionBlockCount)
        fProdModeLines.removeFirst();
}

QString TClassOrvoDeviceInfoHeron::GetProdModeLines()
{
    const TRecordsLock lock = LockRecords();
    // Hands out the oldest line and removes it; an empty string means none is waiting.
    return fProdModeLines.isEmpty() ? QString() : fProdModeLines.takeFirst();
}

bool TClassOrvoDeviceInfoHeron::QueueReadBacks(std::initializer_list<TOrvoCmd> reads)
{
    bool ok = true;
    for (const TOrvoCmd& c : reads)
        ok = AddReadBackToTaskList(c.Cmd, c.Index) && ok;
    return ok;
}

bool TClassOrvoDeviceInfoHeron::QueueStatusWrite(const THeronNConfigurableInformation& c)
{
    // The write is queued before its read-back. Keeping it in `written` ensures the read-back is
    // queued even when the write fails to queue.
    const bool written = AddCommandSetToTaskList(
        OrvoCommand::StatusWrite, 0, StatusWriteBody(fTraits.Member, c, DeviceSynthesizersCount()));
    if (fTraits.Member == THeronMember::K)
        return QueueReadBacks({ { OrvoCommand::Status, 0 }, { OrvoCommand::Status, 1 } })
            && written;
    return QueueReadBacks({ { OrvoCommand::Status, 0 } }) && written;
}

bool TClassOrvoDeviceInfoHeron::QueueConfigPage0Write(const THeronNConfigurableInformation& c)
{
    // HeronK has no page 0 write: its offsets go to page 3. The 0 here, against 1 in the full
    // configuration write, is the only difference between this write and that one.
    if (fTraits.Member == THeronMember::K)
        return AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 3, ConfigPage3Body(0, c));
    return AddCommandSetToTaskList(
        OrvoCommand::ConfigWrite, 0, ConfigPage0Body(fTraits.Member, 0, c));
}

bool TClassOrvoDeviceInfoHeron::QueueConfigPage2Write(const THeronNConfigurableInformation& c)
{
    // HeronK has no page 2 to write.
    if (fTraits.Member == THeronMember::K)
        return false;
    // The page 2 body is built from both the device's current information and `c`.
    return AddCommandSetToTaskList(OrvoCommand::ConfigWrite, 2,
        LiveConfigPage2Body(fTraits.Member, DeviceConfigurableInformation(), c));
}

bool TClassOrvoDeviceInfoHeron::QueueConfigurationWrite(const THeronNConfigurableInformation& c)
{
    const THeronMember m = fTraits.Member;
    bool ok = true;
    auto write = [&](uint8_t page, const QByteArray& body) {
        ok = AddCommandSetToTaskList(OrvoCommand::ConfigWrite, page, body) && ok;
    };
    if (m == THeronMember::K) {
        write(0, ConfigPage0Body(m, 1, c));
        write(1, ConfigPage1Body(m, c));
        write(3, ConfigPage3Body(1, c));
        return QueueReadBacks({ { OrvoCommand::Config, 0 }, { OrvoCommand::Config, 1 },
                   { OrvoCommand::Config, 3 } })
            && ok;
    }
    // The order is 15, 1, 2, then 0 last, as in the file's load plan. Page 15 is not read back
    // here.
    if (m != THeronMember::L)
        write(15, ConfigPage15Body(c));
    write(1, ConfigPage1Body(m, c));
    write(2, ConfigPage2Body(m, c));
    write(0, ConfigPage0Body(m, 1, c));
    return QueueReadBacks({ { OrvoCommand::Config, 0 }, { OrvoCommand::Config, 1 },
               { OrvoCommand::Config, 2 } })
        && ok;
}

bool TClassOrvoDeviceInfoHeron::QueueSerialNumberWrite(const QString& serialNumber)
{
    // An unusable serial number queues nothing.
    if (!OrvoSerialNumberProblem(serialNumber, TOrvoSerialNumberForm::RegionOptional).isEmpty())
        return false;
    return AddCommandSetToTaskList(
        OrvoCommand::SerialNumberWrite, 0, SerialNumberBody(serialNumber));
}

bool TClassOrvoDeviceInfoHeron::QueuePaControl(bool uplink, bool on)
{
    // Only HeronQ_T takes this PA control write, on status page 15.
    if (fTraits.Member != THeronMember::Q_T)
        return false;
    const bool written
        = AddCommandSetToTaskList(OrvoCommand::StatusWrite, 15, PaControlBody(uplink, on));
    return QueueReadBacks({ { OrvoCommand::Status, 0 } }) && written;
}

bool TClassOrvoDeviceInfoHeron::QueueTableWrite(const TQuintarOrvoDeviceParametersClass& table)
{
    bool ok = true;
    for (const QByteArray& body : TableWriteBodies(table))
        ok = AddCommandSetToTaskList(OrvoCommand::Block64Write, 0, body) && ok;
    // Cleared after queueing, even when some bodies failed to queue.
    ClearFramesReadOk();
    return ok;
}

bool TClassOrvoDeviceInfoHeron::QueueProductionRead()
{
    bool ok = true;
    for (int b = 0; b < ProductionBlockCount; ++b) {
        QByteArray number;
        // The block number is sent as two bytes, low first, as the payload of each read.
        number.append(char(b & 0xFF)).append(char(b >> 8));
        ok = AddReadBackToTaskList(OrvoCommand::Block64Read, 0, number) && ok;
    }
    return ok;
}

QStringList TClassOrvoDeviceInfoHeron::QueueProductionWrite(
    const QStringList& lines, QList<QByteArray>* queued)
{
    QStringList problems;
    QList<QByteArray> bodies;
    // Two bytes of block number plus one block, as hex: with 64-byte blocks, 132 digits per line.
    constexpr int digits = 2 * (2 + ProductionBlockSize);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        // Blank lines are skipped but still counted, so "line n" in a message is the line's place
        // in the input, from 1.
        if (line.isEmpty())
            continue;
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (line.size() != digits) {
            problems << where
                    + QStringLiteral("%1 hexadecimal digits, not %2 (block number and 64 bytes)")
                          .arg(line.size())
                          .arg(digits);
            continue;
        }
        // Checked only after the length, so fromHex always sees an even number of valid digits and
        // the body holds at least two bytes.
        const bool hex = std::all_of(line.begin(), line.end(), [](QChar ch) {
            return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                || (ch.toUpper() >= QLatin1Char('A') && ch.toUpper() <= QLatin1Char('F'));
        });
        if (!hex) {
            problems << where + QStringLiteral("not hexadecimal");
            continue;
        }
        const QByteArray body = QByteArray::fromHex(line.toLatin1());
        // Low byte first: a line starting "0A00" is block 10.
        const int block = uint8_t(body.at(0)) | uint8_t(body.at(1)) << 8;
        if (block >= ProductionBlockCount) {
            problems << where + QStringLiteral("block %1 lies beyond the image").arg(block);
            continue;
        }
        bodies << body;
    }
    if (bodies.isEmpty() && problems.isEmpty())
        problems << QStringLiteral("no block to write");
    // Every line is checked before anything is queued; one bad line means no block is written.
    if (!problems.isEmpty())
        return problems;
    // Queue results are not checked here. `queued` receives the bodies in input order.
    for (const QByteArray& body : bodies)
        AddCommandSetToTaskList(OrvoCommand::Block64Write, 0, body);
    if (queued)
        *queued = bodies;
    return {};
}

QString TClassOrvoDeviceInfoHeron::QueueFixImage(const QByteArray& image, QList<QByteArray>* queued)
{
    const std::size_t size = Parameters().BinarySize();
    // The image must be exactly the table's binary size for this model.
    if (std::size_t(image.size()) != size)
        return QStringLiteral("the image has %1 bytes, a %2 image %3: not written")
            .arg(image.size())
            .arg(QString::fromLatin1(Definition().ModelName))
            .arg(size);
    // The model string sits at 171 (HeronK: 173), 20 characters.
    const qsizetype at = fTraits.Member == THeronMember::K ? 173 : 171;
    // The 20 bytes are read with their NULs removed and then trimmed before the comparison, which
    // ignores case.
    const QString model = QString::fromLatin1(image.mid(at, 20)).remove(QChar(0)).trimmed();
    if (model.compare(QString::fromLatin1(Definition().ModelName), Qt::CaseInsensitive) != 0)
        return QStringLiteral("the image is of the model \"%1\", not %2: not written")
            .arg(model, QString::fromLatin1(Definition().ModelName));
    // The image is cut into numbered blocks from 0, and the last one is padded with zeros. With
    // 64-byte blocks, a 300-byte image gives blocks 0 to 4, the last holding 44 bytes and 20
    // zeros.
    for (qsizetype at64 = 0, b = 0; at64 < image.size(); at64 += ProductionBlockSize, ++b) {
        QByteArray body;
        body.append(char(b & 0xFF)).append(char(b >> 8));
        QByteArray data = image.mid(at64, ProductionBlockSize);
        data.append(QByteArray(ProductionBlockSize - data.size(), '\0'));
        AddCommandSetToTaskList(OrvoCommand::Block64Write, 0, body + data);
        if (queued)
            queued->append(body + data);
    }
    return {};
}

int TClassOrvoDeviceInfoHeron::BlockWritesWaiting()
{
    QList<QByteArray> tasks;
    // -1 means the task list could not be read.
    if (!Tasks().GetTaskList(tasks))
        return -1;
    // The command byte follows the start byte and the two length bytes.
    const auto writes = std::count_if(tasks.begin(), tasks.end(), [](const QByteArray& task) {
        // The size test makes sure the command byte exists before it is read.
        return task.size() > 3 && uint8_t(task.at(3)) == OrvoCommand::Block64Write;
    });
    // Counts both the block writes still queued and the writes already sent but not yet answered.
    return int(writes) + PendingWritesCount();
}

QByteArray TClassOrvoDeviceInfoHeron::ReadImage() const
{
    const TQuintarOrvoDeviceParametersClass& table = Parameters();
    QByteArray image;
    {
        // All blocks are read under one lock, so the image is not mixed from two different
        // updates.
        const TRecordsLock lock = LockRecords();
        for (uint8_t b = 0; b < table.DataBlockCount(); ++b)
            image += table.BufferSize() == 64 ? table.ReadParameter64DataBlock(b)
                                              : table.ReadParameter128DataBlock(b);
    }
    // Whole blocks may add up to more than the binary size; the tail beyond it is dropped.
    image.truncate(qsizetype(table.BinarySize()));
    return image;
}

void TClassOrvoDeviceInfoHeron::UpdateDeviceInformationFromParameters()
{
    TClassOrvoDeviceInfo::UpdateDeviceInformationFromParameters();
}

// The members.

TClassOrvoDeviceInfoHeronN::TClassOrvoDeviceInfoHeronN()
    : TClassOrvoDeviceInfoHeron(
        HeronNDefinition, std::make_unique<THeronNParametersClass>(), THeronMember::N)
{
}

THeronNParametersStruct TClassOrvoDeviceInfoHeronN::ParametersData()
{
    const TRecordsLock lock = LockRecords();
    // Returns a copy of the normal data, taken under the records lock.
    return ParametersAs<THeronNParametersClass>().Data();
}

void TClassOrvoDeviceInfoHeronN::UpdateDeviceInformationFromParameters()
{
    // Each member holds the records lock for the whole refresh, so no reader sees chains,
    // synthesizers and filters from different tables.
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfoHeron::UpdateDeviceInformationFromParameters();
    const THeronNParametersStruct& data = ParametersAs<THeronNParametersClass>().Data();
    UpdateChainsFromParameters(data);
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
    // The gain blocks are bound to the filters and the two chain gains. HeronL and HeronK do not
    // do this step.
    BindGainBlocks(
        data.FilterStructureParameters, data.DeviceUplinkGaindb, data.DeviceDownlinkGaindb);
}

TClassOrvoDeviceInfoHeronM::TClassOrvoDeviceInfoHeronM()
    : TClassOrvoDeviceInfoHeron(
        HeronMDefinition, std::make_unique<THeronMParametersClass>(), THeronMember::M)
{
}

THeronMParametersStruct TClassOrvoDeviceInfoHeronM::ParametersData()
{
    const TRecordsLock lock = LockRecords();
    return ParametersAs<THeronMParametersClass>().Data();
}

void TClassOrvoDeviceInfoHeronM::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfoHeron::UpdateDeviceInformationFromParameters();
    const THeronMParametersStruct& data = ParametersAs<THeronMParametersClass>().Data();
    UpdateChainsFromParameters(data);
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
    BindGainBlocks(
        data.FilterStructureParameters, data.DeviceUplinkGaindb, data.DeviceDownlinkGaindb);
}

TClassOrvoDeviceInfoHeronQ_T::TClassOrvoDeviceInfoHeronQ_T()
    : TClassOrvoDeviceInfoHeron(
        HeronQ_TDefinition, std::make_unique<THeronQ_TParametersClass>(), THeronMember::Q_T)
{
}

THeronQ_TParametersStruct TClassOrvoDeviceInfoHeronQ_T::ParametersData()
{
    const TRecordsLock lock = LockRecords();
    return ParametersAs<THeronQ_TParametersClass>().Data();
}

void TClassOrvoDeviceInfoHeronQ_T::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfoHeron::UpdateDeviceInformationFromParameters();
    const THeronQ_TParametersStruct& data = ParametersAs<THeronQ_TParametersClass>().Data();
    UpdateChainsFromParameters(data);
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
    BindGainBlocks(
        data.FilterStructureParameters, data.DeviceUplinkGaindb, data.DeviceDownlinkGaindb);
}

TClassOrvoDeviceInfoHeronL::TClassOrvoDeviceInfoHeronL()
    : TClassOrvoDeviceInfoHeron(
        HeronLDefinition, std::make_unique<THeronLParametersClass>(), THeronMember::L)
{
}

THeronLParametersStruct TClassOrvoDeviceInfoHeronL::ParametersData()
{
    const TRecordsLock lock = LockRecords();
    return ParametersAs<THeronLParametersClass>().Data();
}

void TClassOrvoDeviceInfoHeronL::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfoHeron::UpdateDeviceInformationFromParameters();
    const THeronLParametersStruct& data = ParametersAs<THeronLParametersClass>().Data();
    UpdateChainsFromParameters(data);
    UpdateSynthesizerFromParameters(data.SynthesizerParameters, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
}

TClassOrvoDeviceInfoHeronK::TClassOrvoDeviceInfoHeronK()
    : TClassOrvoDeviceInfoHeron(
        HeronKDefinition, std::make_unique<THeronKParametersClass>(), THeronMember::K)
{
}

THeronKParametersStruct TClassOrvoDeviceInfoHeronK::ParametersData()
{
    const TRecordsLock lock = LockRecords();
    return ParametersAs<THeronKParametersClass>().Data();
}

void TClassOrvoDeviceInfoHeronK::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    TClassOrvoDeviceInfoHeron::UpdateDeviceInformationFromParameters();
    const THeronKParametersStruct& data = ParametersAs<THeronKParametersClass>().Data();
    UpdateChainsFromParameters(data);
    // HeronK's short synthesizer records are widened to full 41xx records first, so the shared
    // update sees the same record type as the other members.
    std::array<TSynthesizer41xxDefinitionRecord, 16> records {};
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = HeronKFullSynthesizerRecord(data.SynthesizerParameters[i]);
    UpdateSynthesizerFromParameters(records, data.DeviceSynthesizersCount);
    UpdateFiltersFromParameters(data.FilterStructureParameters);
}
