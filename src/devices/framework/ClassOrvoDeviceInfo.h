#pragma once
// Everything the console knows about the connected device, and the conversation with it.
//
// The communication thread calls GetNextTask before each exchange and ProcessOrvoFrame with each
// reply (through the device window); the window, on the GUI thread, reads the decoded records
// and queues writes. A model derives from this class, passes its TOrvoDeviceDefinition and
// parameter table, and overrides DecodeReply for its own pages.
//
// Choices made here where the reply protocol leaves room:
// - A reply shorter than its own lengths announce is decoded as far as it goes, whole fields
//   only: decoding stops at the first field that does not lie wholly inside the reply's data
//   (never reading the CRC or beyond), that field and everything after it keep their previous
//   values, and the reply is logged as short. A block reply is stored only when the whole block
//   arrived; otherwise the block stays missing and is asked for again.
// - The decoded records (identity, versions, the parameter table, the model's records,
//   synthesizers and filters) are guarded by one recursive lock: ProcessOrvoFrame holds it for
//   one decode, and the GUI thread holds it around each refresh that reads the records
//   (TryLockRecords lets a refresh skip a tick instead of waiting). Change events raised while
//   decoding run on the communication thread with the lock held: a handler must hand the work to
//   the GUI thread (a queued call), never wait for it.
// - A read request that is already waiting in the task list is not queued again; writes are
//   never merged or dropped, and a write the busy task list refuses waits in TOrvoPendingWrites
//   until the list takes it.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoDeviceDefinition.h"
#include "devices/framework/OrvoDeviceFrames.h"
#include "devices/framework/OrvoDeviceTypes.h"
#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/OrvoFilterKinds_v2.h"
#include "devices/framework/OrvoLogicalInformation.h"
#include "devices/framework/OrvoPendingWrites.h"
#include "devices/framework/OrvoProductionBlocks.h"
#include "devices/framework/QuintarOrvoDeviceParametersClass.h"
#include "devices/framework/Synthesizer41xxDefinition.h"
#include "devices/framework/Synthesizer41xxOrvoInfo.h"
#include "link/OrvoSafeTaskList.h"
#include "logging/OrvoLogMem.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <vector>

class TClassOrvoDeviceInfo : public TOrvoLogicalInformation
{
public:
    using TRecordsLock = std::unique_lock<std::recursive_mutex>;

    TClassOrvoDeviceInfo(const TOrvoDeviceDefinition& definition,
        std::unique_ptr<TQuintarOrvoDeviceParametersClass> parameters);
    virtual ~TClassOrvoDeviceInfo();
    TClassOrvoDeviceInfo(const TClassOrvoDeviceInfo&) = delete;
    TClassOrvoDeviceInfo& operator=(const TClassOrvoDeviceInfo&) = delete;

    // Held by the GUI thread around a refresh that reads the records (see above).
    TRecordsLock LockRecords() const { return TRecordsLock(fRecordsLock); }
    TRecordsLock TryLockRecords() const { return TRecordsLock(fRecordsLock, std::try_to_lock); }

    QString SerialNumber() const;
    void SetSerialNumber(const QString& value);
    uint32_t IdDevice() const { return fIdDevice.load(); }
    void SetIdDevice(uint32_t value) { fIdDevice.store(value); }
    QString DeviceType() const;
    void SetDeviceType(const QString& value);
    QString CustomerModel() const;
    void SetCustomerModel(const QString& value);
    QString CIU() const;
    void SetCIU(const QString& value);
    QString DeviceClassName() const;
    void SetDeviceClassName(const QString& value);
    QString Description() const;
    void SetDescription(const QString& value);
    TFirmwareInfo FirmwareInfo() const;
    void SetFirmwareInfo(const TFirmwareInfo& value);
    THardwareInfo HardwareInfo() const;
    void SetHardwareInfo(const THardwareInfo& value);
    TOrvoSafeTaskList& Tasks() { return fTasks; }
    TOrvoLogMem& Logs() { return fLogs; }
    bool LogEnable() const { return fLogEnable.load(); }
    void SetLogEnable(bool value) { fLogEnable.store(value); }
    QString LogName() const;
    void SetLogName(const QString& value);
    uint8_t FramesReadOkCount() const { return GetFramesReadOkCount(); }
    uint8_t FramesTotalCount() const { return GetFramesTotalCount(); }
    // The share of a complete reading that has arrived, rounded to nearest, but 100 only once
    // every frame is in: with 200 or more frames the last missing one would otherwise already
    // round up to a complete reading.
    uint8_t FramesReadPercentage() const;

    // Counts up and gives the new value in decimal.
    QString GetId();

    virtual uint8_t GetFramesReadOkCount() const;
    virtual uint8_t GetFramesTotalCount() const;
    virtual void WriteFrameReadOk(uint8_t cmd, uint8_t index);
    virtual void ClearFramesReadOk();
    virtual QString GetNextLog();
    virtual void Log(const QString& value);
    // Queues what the cycle asks for next (one missing item in the read phase, the due polls
    // afterwards) and hands out the head of the queue, writes first; empty when nothing waits.
    virtual QByteArray GetNextTask();
    // Decodes one reply as received; false only when decoding failed.
    virtual bool ProcessOrvoFrame(const QByteArray& frame);
    // Whether a reply with this page's content has been decoded. Unlike the reading's arrival
    // flags, a page counted as read when it was queued is not decoded until its reply comes. A
    // page addressed per unit is decoded unit by unit: ask with OrvoUnitIndex(unit, page).
    bool PageDecoded(uint8_t cmd, uint8_t index) const;
    // Every page of the read order decoded, those counted as read when queued included.
    bool ReadOrderDecoded() const;

    // Read requests; true when queued or already waiting. False when the list was busy or the
    // request cannot be built.
    bool AddCommandToTaskList(uint8_t cmd, uint8_t index);
    bool AddCommandToTaskList(uint8_t cmd, uint8_t index, const QByteArray& Params);
    // A write request; true once it is certain to be sent (queued now or waiting to be moved
    // in), false only when Params is too long for one frame.
    bool AddCommandSetToTaskList(uint8_t setcmd, uint8_t idx, const QByteArray& Params);
    // The read of a page just written. It joins the writes' own queue, behind them, so it reaches
    // the device after them whatever was queued before; and it is queued even when a poll of the
    // same page already waits, since that poll may run before the write and bring back the old
    // values.
    bool AddReadBackToTaskList(uint8_t cmd, uint8_t index, const QByteArray& Params = {});
    // Empties the task list and the writes still waiting to enter it.
    void ClearAllTasks();
    // Drops the queued reads (polls and read-backs) and keeps the queued writes, in their order.
    void RemoveQueuedReads();
    int PendingWritesCount() const { return fPendingWrites.Count(); }

    // The units whose pages addressed per unit are polled, bit N for unit N; the master alone
    // until a program or window follows a slave. Bits of units the model does not have are
    // dropped.
    void SetPolledUnits(uint16_t mask);
    uint16_t PolledUnits() const { return fPolledUnits.load(); }

    // Production blocks (see TOrvoProductionBlocks): queues the read of every block, behind the
    // writes already queued and never merged with a waiting read; false when the model has none
    // or a request could not be queued.
    bool QueueProductionRead();
    // The next line of hexadecimal text a production block brought, or an empty text.
    QString TakeProductionLine();
    // The production blocks read so far, by number.
    std::map<int, QByteArray> ProductionBlocks() const;

    // A period of 0 would divide by zero in the poll phase; it counts as 1.
    void SetFramesRate(uint8_t Init, uint8_t Info, uint8_t Config, uint8_t Status, uint8_t Vars);
    TOrvoFramesRate FramesRate() const;
    uint16_t TaskIndex() const { return fTaskIndex.load(); }

    TQuintarOrvoDeviceParametersClass& Parameters() { return *fParameters; }
    const TQuintarOrvoDeviceParametersClass& Parameters() const { return *fParameters; }
    // "Count = ", "Device Type = ", "Customer Model = " and "DeviceCIU = " lines of the table.
    QString GetParametersString() const;
    // After a complete reading: the identity texts from the table. Models add their chain data
    // and rebuild their synthesizers and filters.
    virtual void UpdateDeviceInformationFromParameters();

    // Synthesizers are numbered from 1, as the filter definitions name them; a number outside
    // 1 .. SynthesizersCount gives nullptr.
    int SynthesizersCount() const { return int(fSynthesizer.size()); }
    TClassSynthesizer41xxOrvoInfo* Synthesizer(int n);
    const TClassSynthesizer41xxOrvoInfo* Synthesizer(int n) const;

    // Filters are numbered by their slot in the table, from 1; a slot without a filter (kind 0
    // or a kind this model does not know) gives nullptr.
    int FiltersCount() const { return int(fFilter.size()); }
    TClassOrvoFilter_v2* Filter(int n);
    // The filter of a kind this model knows, or nullptr.
    virtual std::unique_ptr<TClassOrvoFilter_v2> FactoryOrvoFilter(uint8_t Kind) const;
    // What the model declares: pages, polls, rates.
    const TOrvoDeviceDefinition& Definition() const { return fDefinition; }

protected:
    template <class T> T& ParametersAs() { return static_cast<T&>(*fParameters); }

    // Called with the records lock held, after the arrival flag and the serial number. The base
    // decodes identity pages 0 and 1, information page 0 and block replies; a model decodes its
    // own pages and passes the others on. A reply nobody decodes changes nothing more.
    virtual void DecodeReply(TOrvoReply& reply);
    // The page whose content a reply carries: its own, unless a model's reply comes in a form
    // that carries another page's.
    virtual TOrvoCmd ContentPageOf(const TOrvoReply& reply) const { return reply.Cmd(); }
    // The unit and page of a reply's index byte: for a page addressed per unit the unit the
    // reply is to be filed under (ProcessOrvoFrame passes on no unit beyond the model's); unit 0
    // and the whole index byte for any other page.
    TOrvoUnitPage UnitPageOf(const TOrvoReply& reply) const;
    void DecodeInitPage0(TOrvoByteReader& r);
    void DecodeInitPage1(TOrvoByteReader& r);
    // Firmware and hardware names and versions; the reader is left on the model's own bytes.
    void DecodeInfoPage0(TOrvoByteReader& r);
    void DecodeBlockReply(uint8_t cmd, TOrvoByteReader& r);

    // Fills synthesizers 1 .. count from the table's definition records, then logs each
    // definition. A count beyond the records or the synthesizers is cut to them.
    void UpdateSynthesizerFromParameters(
        std::span<const TSynthesizer41xxDefinitionRecord> records, int count);

    // Rebuilds the filters from the table's definition records (any of the three forms): per
    // slot a filter of its kind, given its synthesizers A, B, C, D in that order so A's
    // arithmetic runs before B's; a synthesizer number beyond the synthesizers counts as none.
    // The old filters go, and with them the synthesizers' change events, which pointed at them:
    // the window binds them again when it builds its views.
    template <class TDefinition, std::size_t N>
    void UpdateFiltersFromParameters(const std::array<TDefinition, N>& records)
    {
        std::vector<TOrvoFilterSlot> slots;
        for (const TDefinition& d : records)
            slots.push_back(OrvoFilterSlotOf(d));
        BuildFilters(slots);
    }
    void BuildFilters(std::span<const TOrvoFilterSlot> slots);

    // Decides, once the device has been read, whether polls are held (the queue is long).
    bool PollsHeld();
    void QueueReadPhaseRequest();
    void QueuePolls();

private:
    // Keeps a production block reply; decodes it into the table too when the table is read with
    // the same command.
    void DecodeProductionReply(TOrvoReply& reply);
    void ReleaseFilters();
    static void DetachSynthesizers(TClassOrvoFilter_v2& filter);

    const TOrvoDeviceDefinition& fDefinition;
    mutable std::recursive_mutex fRecordsLock;

    STR10 fSerialNumber;
    std::atomic<uint32_t> fIdDevice { 0 };
    QString fDevicetype;
    QString fCustomerModel;
    QString fCIU;
    QString fDeviceClassName;
    QString fDescription;
    TFirmwareInfo fFirmwareInfo;
    THardwareInfo fHardwareInfo;
    TOrvoSafeTaskList fTasks;
    TOrvoLogMem fLogs;
    std::atomic<bool> fLogEnable { true };
    QString fLogName;

    TOrvoPendingWrites fPendingWrites { fTasks };
    std::atomic<uint16_t> fTaskIndex { 0 };
    // Polls held while the queue is long (see TOrvoDeviceDefinition::PollHoldAbove).
    std::atomic<bool> fPollsHeld { false };
    std::atomic<uint16_t> fPolledUnits { 1 };
    TOrvoProductionBlockStore fProduction;
    std::array<std::atomic<uint8_t>, 5> fFramesRate {};
    std::vector<bool> fFramesReadOk;
    std::set<uint16_t> fPagesDecoded; // command << 8 | index
    // Destroyed in reverse order: the table, the filters, then the synthesizers they point to.
    std::vector<std::unique_ptr<TClassSynthesizer41xxOrvoInfo>> fSynthesizer;
    std::vector<std::unique_ptr<TClassOrvoFilter_v2>> fFilter;
    std::unique_ptr<TQuintarOrvoDeviceParametersClass> fParameters;
};
