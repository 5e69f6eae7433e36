/*
 * Keeps the decoded state of one connected device and drives its conversation. The constructor
 * queues the model's first requests. GetNextTask runs once per exchange: it moves waiting writes
 * into the task list, then, under the records lock, either asks for the next missing read-order
 * page or parameter block, or queues the polls that are due unless they are held. It then sorts
 * the list and hands out its head. ProcessOrvoFrame decodes each reply under the same lock. It
 * sets the page's arrival flag, takes the serial number, sends the reply to production or page
 * decoding, and records which page was decoded. fFramesReadOk is indexed like the definition's
 * ReadOrder, and fPagesDecoded keys pages as command << 8 | index.
 */
#include "devices/framework/ClassOrvoDeviceInfo.h"

#include "devices/framework/OrvoLockedAccessors.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Indexes fFramesRate; the five values 0..4 match its five slots.
enum RateSlot { RateInit, RateInfo, RateConfig, RateStatus, RateVars };

// The order in which QueuePolls visits the frame kinds within one pass.
constexpr TOrvoFrameKind PollOrder[] = { TOrvoFrameKind::Status, TOrvoFrameKind::Info,
    TOrvoFrameKind::Config, TOrvoFrameKind::Vars, TOrvoFrameKind::Init };

int rateSlotOf(TOrvoFrameKind kind)
{
    switch (kind) {
    case TOrvoFrameKind::Init:
        return RateInit;
    case TOrvoFrameKind::Info:
        return RateInfo;
    case TOrvoFrameKind::Config:
        return RateConfig;
    case TOrvoFrameKind::Status:
        return RateStatus;
    case TOrvoFrameKind::Vars:
        return RateVars;
    }
    // Reached only by a value outside the listed enumerators.
    return RateInit;
}

// A block number as request parameter bytes, in the encoding OrvoAppendU16 uses.
QByteArray blockNumber(uint16_t block)
{
    QByteArray b;
    OrvoAppendU16(b, block);
    return b;
}

// Two upper-case hexadecimal digits for log text, e.g. 10 gives "0A".
QString hex2(uint8_t v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The parameter table must not be null, since several methods dereference it without a check.
// Steps run in order: start rates (0 stored as 1), the initial requests, one read per data block
// when the model reads blocks, then the priority commands. fFramesReadOk gets one false flag per
// ReadOrder entry.
TClassOrvoDeviceInfo::TClassOrvoDeviceInfo(const TOrvoDeviceDefinition& definition,
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> parameters)
    : fDefinition(definition)
    , fLogName(QString::fromLatin1(definition.ModelName))
    , fProduction(definition.ProductionBlocks)
    , fFramesReadOk(definition.ReadOrder.size(), false)
    , fParameters(std::move(parameters))
{
    fLogs.SetName(fLogName);
    // One synthesizer per declared count; Synthesizer(n) numbers them from 1.
    for (int i = 0; i < definition.SynthesizerCount; ++i)
        fSynthesizer.push_back(std::make_unique<TClassSynthesizer41xxOrvoInfo>());
    const TOrvoFramesRate& r = definition.StartRates;
    // Goes through SetFramesRate so a start period of 0 becomes 1.
    SetFramesRate(r.Init, r.Info, r.Config, r.Status, r.Vars);
    for (const TOrvoCmd& c : definition.InitialRequests)
        AddCommandToTaskList(c.Cmd, c.Index);
    if (definition.ReadsParameterBlocks) {
        // Each block read carries index 0 and the block number as its parameter.
        const uint8_t blockRead = OrvoBlockReadCommand(fParameters->BufferSize());
        for (uint16_t b = 0; b < fParameters->DataBlockCount(); ++b)
            AddCommandToTaskList(blockRead, 0, blockNumber(b));
    }
    for (uint8_t c : definition.PriorityCommands)
        fTasks.AddPriorityTask(c);
}

TClassOrvoDeviceInfo::~TClassOrvoDeviceInfo()
{
    // Unhooks synthesizer events and links before the members are destroyed.
    ReleaseFilters();
}

QString TClassOrvoDeviceInfo::SerialNumber() const
{
    // The decode thread writes fSerialNumber under this same lock.
    const TRecordsLock lock = LockRecords();
    return fSerialNumber.Text();
}

void TClassOrvoDeviceInfo::SetSerialNumber(const QString& value)
{
    const TRecordsLock lock = LockRecords();
    fSerialNumber.SetText(value);
}

ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, QString, DeviceType, fDevicetype)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, QString, CustomerModel, fCustomerModel)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, QString, CIU, fCIU)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, QString, DeviceClassName, fDeviceClassName)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, QString, Description, fDescription)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, TFirmwareInfo, FirmwareInfo, fFirmwareInfo)
ORVO_LOCKED_PROPERTY(TClassOrvoDeviceInfo, THardwareInfo, HardwareInfo, fHardwareInfo)

QString TClassOrvoDeviceInfo::LogName() const
{
    const TRecordsLock lock = LockRecords();
    return fLogName;
}

void TClassOrvoDeviceInfo::SetLogName(const QString& value)
{
    const TRecordsLock lock = LockRecords();
    fLogName = value;
}

QString TClassOrvoDeviceInfo::GetId()
{
    // fetch_add returns the old value, so the new value is that plus 1: from 0 the first call
    // gives "1". IdDevice and SetIdDevice share the counter.
    return QString::number(fIdDevice.fetch_add(1) + 1);
}

uint8_t TClassOrvoDeviceInfo::GetFramesReadOkCount() const
{
    const TRecordsLock lock = LockRecords();
    // Arrived read-order pages, plus the blocks the table reports as read.
    const int pairs = int(std::count(fFramesReadOk.begin(), fFramesReadOk.end(), true));
    const int blocks
        = fDefinition.ReadsParameterBlocks ? fParameters->FramesReadFromDeviceOkCount() : 0;
    return uint8_t(pairs + blocks);
}

uint8_t TClassOrvoDeviceInfo::GetFramesTotalCount() const
{
    // No lock is needed: the flag vector's size is fixed at construction.
    const int blocks = fDefinition.ReadsParameterBlocks ? fParameters->DataBlockCount() : 0;
    return uint8_t(int(fFramesReadOk.size()) + blocks);
}

uint8_t TClassOrvoDeviceInfo::FramesReadPercentage() const
{
    // These call the virtual getters, so a model's own counts are used.
    const int total = FramesTotalCount();
    // Clamped so an overcount shows as complete rather than above 100.
    const int ok = std::min<int>(FramesReadOkCount(), total);
    if (total <= 0)
        return 0;
    if (ok == total)
        return 100;
    // Example: 199 of 200 gives 99.5, which lround makes 100, and min caps it at 99. Example: 1 of
    // 3 gives 33.
    return uint8_t(std::min(99, int(std::lround(100.0 * ok / total))));
}

void TClassOrvoDeviceInfo::WriteFrameReadOk(uint8_t cmd, uint8_t index)
{
    const TRecordsLock lock = LockRecords();
    const TOrvoCmd pair { cmd, index };
    const auto& order = fDefinition.ReadOrder;
    // The flag index is the pair's position in ReadOrder; a pair not in ReadOrder flags nothing.
    const auto it = std::find(order.begin(), order.end(), pair);
    if (it != order.end())
        fFramesReadOk[std::size_t(it - order.begin())] = true;
}

void TClassOrvoDeviceInfo::ClearFramesReadOk()
{
    const TRecordsLock lock = LockRecords();
    // The table's block flags are cleared too, so the next GetNextTask restarts the read phase
    // from the first page.
    fParameters->ClearParametersRead();
    std::fill(fFramesReadOk.begin(), fFramesReadOk.end(), false);
}

bool TClassOrvoDeviceInfo::PageDecoded(uint8_t cmd, uint8_t index) const
{
    const TRecordsLock lock = LockRecords();
    // Command in the high byte, index in the low byte: command 0x21 index 3 gives 0x2103.
    return fPagesDecoded.contains(uint16_t(cmd << 8 | index));
}

bool TClassOrvoDeviceInfo::ReadOrderDecoded() const
{
    const TRecordsLock lock = LockRecords();
    // An empty ReadOrder gives true.
    return std::all_of(
        fDefinition.ReadOrder.begin(), fDefinition.ReadOrder.end(), [this](const TOrvoCmd& c) {
            return fPagesDecoded.contains(uint16_t(c.Cmd << 8 | c.Index));
        });
}

QString TClassOrvoDeviceInfo::GetNextLog()
{
    return fLogs.GetNextLogLine();
}

void TClassOrvoDeviceInfo::Log(const QString& value)
{
    // LogName takes the lock itself; the mutex is recursive, so this also works while
    // ProcessOrvoFrame holds it.
    if (LogEnable())
        fLogs.Add(LogName() + QStringLiteral(": ") + value);
}

bool TClassOrvoDeviceInfo::AddCommandToTaskList(uint8_t cmd, uint8_t index)
{
    return AddCommandToTaskList(cmd, index, QByteArray());
}

bool TClassOrvoDeviceInfo::AddCommandToTaskList(
    uint8_t cmd, uint8_t index, const QByteArray& Params)
{
    try {
        // An empty frame means the request cannot be built. An exception from building or queuing
        // also ends in false.
        const QByteArray frame = OrvoBuildRequest(cmd, index, Params);
        if (frame.isEmpty())
            return false;
        // A frame identical to one already waiting is not added again.
        return fTasks.AddTaskUnlessWaiting(frame);
    } catch (const std::exception&) {
        return false;
    }
}

bool TClassOrvoDeviceInfo::AddCommandSetToTaskList(
    uint8_t setcmd, uint8_t idx, const QByteArray& Params)
{
    try {
        const QByteArray frame = OrvoBuildRequest(setcmd, idx, Params);
        if (frame.isEmpty()) {
            // E.g. command 0x0A index 1 logs "Write 0A/01 of N bytes ...".
            Log(QStringLiteral("Write %1/%2 of %3 bytes does not fit one frame: not sent")
                    .arg(hex2(setcmd), hex2(idx))
                    .arg(Params.size()));
            return false;
        }
        // Writes go to the pending queue, not to fTasks directly. GetNextTask's Flush moves them
        // in.
        fPendingWrites.Queue(frame);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TClassOrvoDeviceInfo::AddReadBackToTaskList(
    uint8_t cmd, uint8_t index, const QByteArray& Params)
{
    // The writes' own queue keeps the order in which frames were queued.
    return AddCommandSetToTaskList(cmd, index, Params);
}

void TClassOrvoDeviceInfo::ClearAllTasks()
{
    // Pending writes are emptied first, so none is flushed into the list after it is cleared.
    fPendingWrites.Clear();
    fTasks.ClearAllTasks();
}

void TClassOrvoDeviceInfo::RemoveQueuedReads()
{
    // Left wholly to the pending-writes queue, which was built on fTasks.
    fPendingWrites.DropReads();
}

void TClassOrvoDeviceInfo::SetPolledUnits(uint16_t mask)
{
    // Keeps bits 0 .. units-1: 3 units give mask & 0b111, and 0 units give 0, so nothing is polled
    // per unit. The cap of 16 keeps the shift inside the 16-bit mask.
    const int units = std::min<int>(fDefinition.Units.UnitCount, 16);
    fPolledUnits.store(uint16_t(mask & ((1u << units) - 1)));
}

bool TClassOrvoDeviceInfo::QueueProductionRead()
{
    const TOrvoProductionBlocks& range = fDefinition.ProductionBlocks;
    if (!range.Declared())
        return false;
    bool ok = true;
    for (uint16_t b = 0; b < range.BlockCount; ++b)
        ok = AddReadBackToTaskList(range.ReadCommand, 0, blockNumber(b)) && ok;
    return ok;
}

QString TClassOrvoDeviceInfo::TakeProductionLine()
{
    const TRecordsLock lock = LockRecords();
    return fProduction.TakeLine();
}

std::map<int, QByteArray> TClassOrvoDeviceInfo::ProductionBlocks() const
{
    const TRecordsLock lock = LockRecords();
    return fProduction.Blocks();
}

void TClassOrvoDeviceInfo::SetFramesRate(
    uint8_t Init, uint8_t Info, uint8_t Config, uint8_t Status, uint8_t Vars)
{
    // Stored as 1 when 0, because QueuePolls takes index % period.
    auto store = [this](int slot, uint8_t v) { fFramesRate[std::size_t(slot)].store(v ? v : 1); };
    store(RateInit, Init);
    store(RateInfo, Info);
    store(RateConfig, Config);
    store(RateStatus, Status);
    store(RateVars, Vars);
}

TOrvoFramesRate TClassOrvoDeviceInfo::FramesRate() const
{
    // Field order Init, Info, Config, Status, Vars, as SetFramesRate takes them.
    return { fFramesRate[RateInit].load(), fFramesRate[RateInfo].load(),
        fFramesRate[RateConfig].load(), fFramesRate[RateStatus].load(),
        fFramesRate[RateVars].load() };
}

QString TClassOrvoDeviceInfo::GetParametersString() const
{
    const TRecordsLock lock = LockRecords();
    const TOrvoParametersIdentity id = fParameters->Identity();
    // Four lines joined by newlines, with no trailing newline.
    return QStringList { QStringLiteral("Count = ") + QString::number(id.ParametersCount),
        QStringLiteral("Device Type = ") + id.DeviceType,
        QStringLiteral("Customer Model = ") + id.CustomerModel,
        QStringLiteral("DeviceCIU = ") + id.CIU }
        .join(QLatin1Char('\n'));
}

void TClassOrvoDeviceInfo::UpdateDeviceInformationFromParameters()
{
    const TRecordsLock lock = LockRecords();
    // Copied under the lock because the GUI reads these fields through their locked accessors.
    const TOrvoParametersIdentity id = fParameters->Identity();
    fDevicetype = id.DeviceType;
    fCIU = id.CIU;
    fCustomerModel = id.CustomerModel;
    fDescription = id.Description;
    fDeviceClassName = id.ClassName;
}

TClassSynthesizer41xxOrvoInfo* TClassOrvoDeviceInfo::Synthesizer(int n)
{
    // 1-based: n = 1 gives element 0; 0 or anything above the count gives nullptr.
    return n >= 1 && n <= SynthesizersCount() ? fSynthesizer[std::size_t(n - 1)].get() : nullptr;
}

const TClassSynthesizer41xxOrvoInfo* TClassOrvoDeviceInfo::Synthesizer(int n) const
{
    return n >= 1 && n <= SynthesizersCount() ? fSynthesizer[std::size_t(n - 1)].get() : nullptr;
}

void TClassOrvoDeviceInfo::UpdateSynthesizerFromParameters(
    std::span<const TSynthesizer41xxDefinitionRecord> records, int count)
{
    const TRecordsLock lock = LockRecords();
    // Bounded by the records, the synthesizers and 0. Count 5 with 3 records and 2 synthesizers
    // gives 2; a negative count gives 0.
    const int n = std::clamp(count, 0, std::min(int(records.size()), SynthesizersCount()));
    for (int i = 0; i < n; ++i)
        FillSynthesizerDefinition(
            fSynthesizer[std::size_t(i)]->Structure(), records[std::size_t(i)]);
    // Logged only after all are filled. Log re-enters the recursive lock.
    for (int i = 0; i < n; ++i) {
        for (const QString& line :
            SynthesizerStructureLogLines(i + 1, fSynthesizer[std::size_t(i)]->Structure()))
            Log(line);
    }
}

TClassOrvoFilter_v2* TClassOrvoDeviceInfo::Filter(int n)
{
    // A slot without a filter holds a null entry, which is returned as nullptr.
    return n >= 1 && n <= FiltersCount() ? fFilter[std::size_t(n - 1)].get() : nullptr;
}

std::unique_ptr<TClassOrvoFilter_v2> TClassOrvoDeviceInfo::FactoryOrvoFilter(uint8_t Kind) const
{
    const auto& kinds = fDefinition.FilterKinds;
    // A kind missing from the model's list gives nullptr without calling MakeOrvoFilter.
    if (std::find(kinds.begin(), kinds.end(), Kind) == kinds.end())
        return nullptr;
    return MakeOrvoFilter(Kind);
}

void TClassOrvoDeviceInfo::DetachSynthesizers(TClassOrvoFilter_v2& filter)
{
    filter.SetSintA(nullptr);
    filter.SetSintB(nullptr);
    filter.SetSintC(nullptr);
    filter.SetSintD(nullptr);
}

void TClassOrvoDeviceInfo::ReleaseFilters()
{
    // The events point at the filters about to be destroyed, so they go first.
    for (const auto& synth : fSynthesizer)
        synth->SetOnSynthStatusChange({});
    for (const auto& filter : fFilter) {
        if (filter)
            DetachSynthesizers(*filter);
    }
    // Destroys the filters; the synthesizers stay.
    fFilter.clear();
}

void TClassOrvoDeviceInfo::BuildFilters(std::span<const TOrvoFilterSlot> slots)
{
    const TRecordsLock lock = LockRecords();
    // Release and rebuild happen under one lock, so a refresh never sees a half-built list.
    ReleaseFilters();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TOrvoFilterSlot& slot = slots[i];
        std::unique_ptr<TClassOrvoFilter_v2> filter
            = slot.Kind != 0 ? FactoryOrvoFilter(slot.Kind) : nullptr;
        if (filter) {
            // The ID follows the slot: the third slot gets 3.
            filter->SetID(uint8_t(i + 1));
            // Starts with no links, then links only numbers Synthesizer accepts; 0 or a number
            // beyond the count leaves that link empty.
            DetachSynthesizers(*filter);
            if (TClassSynthesizer41xxOrvoInfo* a = Synthesizer(slot.Sint[0]))
                filter->SetSintA(a);
            if (TClassSynthesizer41xxOrvoInfo* b = Synthesizer(slot.Sint[1]))
                filter->SetSintB(b);
            if (TClassSynthesizer41xxOrvoInfo* c = Synthesizer(slot.Sint[2]))
                filter->SetSintC(c);
            if (TClassSynthesizer41xxOrvoInfo* d = Synthesizer(slot.Sint[3]))
                filter->SetSintD(d);
        }
        fFilter.push_back(std::move(filter));
    }
}

bool TClassOrvoDeviceInfo::PollsHeld()
{
    // PollHoldAbove of 0 or less turns holding off entirely.
    if (fDefinition.PollHoldAbove <= 0)
        return false;
    // Counts both the task list and the writes not yet moved into it.
    const int waiting = fTasks.TaskCount() + PendingWritesCount();
    // Hysteresis: with HoldAbove 20 and ResumeBelow 5, polls are held at 21 waiting and stay held
    // until 4. Between the two bounds the previous state stays.
    if (waiting > fDefinition.PollHoldAbove)
        fPollsHeld.store(true);
    else if (waiting < fDefinition.PollResumeBelow)
        fPollsHeld.store(false);
    return fPollsHeld.load();
}

void TClassOrvoDeviceInfo::QueueReadPhaseRequest()
{
    // One request per cycle: the first page without an arrival flag. Blocks are asked for only
    // once every page is flagged.
    const auto& order = fDefinition.ReadOrder;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!fFramesReadOk[i]) {
            AddCommandToTaskList(order[i].Cmd, order[i].Index);
            return;
        }
    }
    const uint8_t blockRead = OrvoBlockReadCommand(fParameters->BufferSize());
    // No block phase when the model reads no blocks or blockRead is 0.
    if (!fDefinition.ReadsParameterBlocks || blockRead == 0)
        return;
    for (uint16_t b = 0; b < fParameters->DataBlockCount(); ++b) {
        if (!fParameters->IsFramesReadFromDeviceOk(uint8_t(b))) {
            AddCommandToTaskList(blockRead, 0, blockNumber(b));
            return;
        }
    }
}

void TClassOrvoDeviceInfo::QueuePolls()
{
    // One counter value serves the whole pass. A kind is due when the counter divides by its
    // period: period 3 is due at 0, 3, 6.
    const uint16_t index = fTaskIndex.load();
    for (TOrvoFrameKind kind : PollOrder) {
        const uint8_t period = fFramesRate[std::size_t(rateSlotOf(kind))].load();
        if (index % period != 0)
            continue;
        for (const TOrvoPollPage& page : fDefinition.PollPages) {
            // A page with a non-negative OnlyWhileFlag is polled only while that logical flag is
            // set.
            if (page.OnlyWhileFlag >= 0 && !LogicalInformation(page.OnlyWhileFlag))
                continue;
            if (page.Kind != kind)
                continue;
            const uint8_t cmd = OrvoCommandOf(kind);
            // A page not addressed per unit is queued once, with its own index.
            if (!OrvoUnitPageOf(fDefinition, { cmd, page.Index })) {
                AddCommandToTaskList(cmd, page.Index);
                continue;
            }
            const uint16_t units = fPolledUnits.load();
            // One request per polled unit within UnitCount: mask 0b101 with 3 units polls units 0
            // and 2.
            for (uint8_t unit = 0; unit < fDefinition.Units.UnitCount; ++unit) {
                if (units & (1u << unit))
                    AddCommandToTaskList(cmd, OrvoUnitIndex(unit, page.Index));
            }
        }
    }
}

QByteArray TClassOrvoDeviceInfo::GetNextTask()
{
    // Writes the list can take enter before this cycle's reads are queued.
    fPendingWrites.Flush();
    bool held = false;
    {
        const TRecordsLock lock = LockRecords();
        // Unequal counts mean the read phase is still running.
        if (GetFramesReadOkCount() != GetFramesTotalCount()) {
            QueueReadPhaseRequest();
        } else {
            held = PollsHeld();
            if (!held)
                QueuePolls();
        }
    }
    // Sorting and taking the head happen outside the records lock.
    fTasks.SortList();
    const QByteArray task = fTasks.GetNextTask();
    // While polls are held the poll counter stands still, so they resume where they stopped.
    if (!held)
        fTaskIndex.store(uint16_t(fTaskIndex.load() + 1));
    return task;
}

bool TClassOrvoDeviceInfo::ProcessOrvoFrame(const QByteArray& frame)
{
    try {
        const TRecordsLock lock = LockRecords();
        // The mask passed to TOrvoReply depends on whether identity page Init0 is addressed per
        // unit.
        const bool unitIdentity = OrvoUnitPageOf(fDefinition, OrvoPage::Init0).has_value();
        TOrvoReply reply(frame, unitIdentity ? 0x0F : 0xFF);
        // A reply without a header files nothing, but returns true because no decode failed.
        if (!reply.HasHeader())
            return true;
        const TOrvoCmd cmd = reply.Cmd();
        const TOrvoUnitPage unitPage = UnitPageOf(reply);
        // max with 1 lets a model without units still accept unit 0.
        if (unitPage.Unit >= std::max<int>(fDefinition.Units.UnitCount, 1)) {
            Log(QStringLiteral("Reply %1/%2 names unit %3, beyond the model's %4 units: not filed")
                    .arg(hex2(cmd.Cmd), hex2(cmd.Index))
                    .arg(unitPage.Unit)
                    .arg(fDefinition.Units.UnitCount));
            return true;
        }
        // A reply of any unit brings its page for the reading.
        WriteFrameReadOk(cmd.Cmd, unitPage.Page);
        // Identity page 0 carries the serial number in its own layout; DecodeInitPage0 takes it.
        // A slave's reply may carry the slave's: the device's own is the master's.
        QByteArray serial;
        // Identity page 0 is excluded because DecodeInitPage0 reads its serial number itself. The
        // serial is cut to STR10's capacity.
        if (unitPage.Unit == 0 && !reply.Is(OrvoCommand::Init, 0) && reply.SerialNumber(serial))
            fSerialNumber.SetBytes(serial.left(int(STR10::Capacity)));
        // Replies to the production read command with index 0 go to production handling; all
        // others go to DecodeReply.
        if (fDefinition.ProductionBlocks.Declared()
            && reply.Is(fDefinition.ProductionBlocks.ReadCommand, 0))
            DecodeProductionReply(reply);
        else
            DecodeReply(reply);
        const TOrvoCmd content = ContentPageOf(reply);
        // Recorded even for a short reply that was decoded only partly.
        fPagesDecoded.insert(uint16_t(content.Cmd << 8 | content.Index));
        if (!reply.Reader().Ok())
            Log(QStringLiteral("Reply %1/%2 of %3 bytes is shorter than its lengths announce: "
                               "decoded as far as it goes")
                    .arg(hex2(cmd.Cmd), hex2(cmd.Index))
                    .arg(frame.size()));
        return true;
    } catch (const std::exception& e) {
        Log(QStringLiteral("Reply not decoded: ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
}

TOrvoUnitPage TClassOrvoDeviceInfo::UnitPageOf(const TOrvoReply& reply) const
{
    const std::optional<TOrvoUnitPage> split = OrvoUnitPageOf(fDefinition, reply.Cmd());
    // A page not addressed per unit gives unit 0 and the whole index byte.
    return split ? *split : TOrvoUnitPage { 0, reply.Cmd().Index };
}

void TClassOrvoDeviceInfo::DecodeProductionReply(TOrvoReply& reply)
{
    // True when production blocks use the same block command the table is read with.
    const bool tableToo = fDefinition.ReadsParameterBlocks
        && OrvoBlockReadCommand(fParameters->BufferSize()) == reply.Cmd().Cmd;
    // A copy, so the table decode can still start from the reader's current position.
    TOrvoByteReader production = reply.Reader();
    const TOrvoProductionBlockStore::TResult result = fProduction.Store(production);
    if (result == TOrvoProductionBlockStore::TResult::BeyondRange)
        Log(QStringLiteral("Production block beyond the %1 blocks: ignored")
                .arg(fDefinition.ProductionBlocks.BlockCount));
    if (tableToo)
        DecodeReply(reply);
    else
        reply.Reader() = production;
}

void TClassOrvoDeviceInfo::DecodeReply(TOrvoReply& reply)
{
    TOrvoByteReader& r = reply.Reader();
    const TOrvoCmd cmd = reply.Cmd();
    // Any other command or index decodes nothing here.
    switch (cmd.Cmd) {
    case OrvoCommand::Init:
        if (cmd.Index == 0)
            DecodeInitPage0(r);
        else if (cmd.Index == 1)
            DecodeInitPage1(r);
        break;
    case OrvoCommand::Info:
        if (cmd.Index == 0)
            DecodeInfoPage0(r);
        break;
    case OrvoCommand::Block64Read:
    case OrvoCommand::Block128Read:
    case OrvoCommand::Block512Read:
        if (cmd.Index == 0)
            DecodeBlockReply(cmd.Cmd, r);
        break;
    default:
        break;
    }
}

void TClassOrvoDeviceInfo::DecodeInitPage0(TOrvoByteReader& r)
{
    uint8_t serialLength = 0, typeLength = 0, customerLength = 0, modelLength = 0;
    // Four length bytes come first; if any is missing, nothing changes.
    if (!(r.Read(serialLength) && r.Read(typeLength) && r.Read(customerLength)
            && r.Read(modelLength)))
        return;
    QByteArray serial;
    if (!r.ReadBytes(serialLength, serial))
        return;
    // Stored before the texts. The texts then stop at the first one that does not fit.
    fSerialNumber.SetBytes(serial.left(int(STR10::Capacity)));
    r.ReadText(typeLength, fDevicetype) && r.ReadText(customerLength, fCustomerModel)
        && r.ReadText(modelLength, fDeviceClassName);
}

void TClassOrvoDeviceInfo::DecodeInitPage1(TOrvoByteReader& r)
{
    uint8_t length = 0;
    // One length byte, then that many bytes of text.
    r.Read(length) && r.ReadText(length, fDescription);
}

void TClassOrvoDeviceInfo::DecodeInfoPage0(TOrvoByteReader& r)
{
    // Each 16-byte name is followed by a major and a minor version byte; reading stops at the
    // first field that is missing.
    r.ReadText(16, fFirmwareInfo.Name) && r.Read(fFirmwareInfo.Version.Major)
        && r.Read(fFirmwareInfo.Version.Minor) && r.ReadText(16, fHardwareInfo.Name)
        && r.Read(fHardwareInfo.Version.Major) && r.Read(fHardwareInfo.Version.Minor);
}

void TClassOrvoDeviceInfo::DecodeBlockReply(uint8_t cmd, TOrvoByteReader& r)
{
    uint16_t block = 0;
    // A block number beyond the table is ignored.
    if (!r.Read(block) || block >= fParameters->DataBlockCount())
        return;
    // A block of another size than the table's would not line up with its blocks.
    if (OrvoBlockReadCommand(fParameters->BufferSize()) != cmd) {
        Log(QStringLiteral("Block reply %1 does not match the table's block size: ignored")
                .arg(hex2(cmd)));
        return;
    }
    // Reading a fixed-size array fails on a partial block, so the block stays missing and is asked
    // for again. Other buffer sizes store nothing.
    switch (fParameters->BufferSize()) {
    case 64: {
        std::array<uint8_t, 64> data {};
        if (r.Read(data))
            fParameters->WriteParameter64DataBlock(uint8_t(block), data);
        break;
    }
    case 128: {
        std::array<uint8_t, 128> data {};
        if (r.Read(data))
            fParameters->WriteParameter128DataBlock(uint8_t(block), data);
        break;
    }
    case 512: {
        std::array<uint8_t, 512> data {};
        if (r.Read(data))
            fParameters->WriteParameter512DataBlock(uint8_t(block), data);
        break;
    }
    default:
        break;
    }
}
