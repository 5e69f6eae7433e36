#pragma once
// Everything the console knows about a connected Plover, the predecessor of PloverX: nine pages
// make a complete reading and its parameter table is never read in blocks, it is filled from the
// replies (identity pages, information page 0 for the chain data, information page 1 for the
// two synthesizer definitions through the built-in filter types).
//
// The page layouts are declared in PloverRequests.h. Status page 1 comes in two forms told apart
// by the frame's length: the short one (21 bytes with a 10-character serial number, against 27
// for the full page) carries the status page 2 content instead and counts as status page 2.
//
// Status page 2 and variables page 0 count as read once they are queued: not every device
// answers them.

#include "devices/models/plover/PloverFamilyDeviceInfo.h"
#include "devices/models/plover/PloverParameters.h"
#include "devices/models/plover/PloverRecords.h"
#include "devices/models/plover/PloverRequests.h"

#include <QString>

#include <array>
#include <atomic>
#include <iterator>
#include <optional>

struct TPloverTargetModel;

// The filter-type codes of synthesizers 1 and 2, as information page 1 carries them.
using TPloverFilterTypeCodes = std::array<uint16_t, 2>;

inline constexpr TOrvoCmd PloverReadOrder[] {
    { OrvoCommand::Init, 0 },
    { OrvoCommand::Init, 1 },
    { OrvoCommand::Config, 0 },
    { OrvoCommand::Info, 0 },
    { OrvoCommand::Info, 1 },
    { OrvoCommand::Status, 0 },
    { OrvoCommand::Status, 1 },
    { OrvoCommand::Status, 2 },
    { OrvoCommand::Vars, 0 },
};
inline constexpr TOrvoPollPage PloverPollPages[] {
    { TOrvoFrameKind::Status, 0 },
    { TOrvoFrameKind::Status, 1 },
    { TOrvoFrameKind::Status, 2 },
    { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Info, 1 },
    { TOrvoFrameKind::Config, 0 },
    { TOrvoFrameKind::Vars, 0 },
    { TOrvoFrameKind::Init, 0 },
    { TOrvoFrameKind::Init, 1 },
};
inline constexpr uint8_t PloverPriorityCommands[] { OrvoCommand::StatusWrite,
    OrvoCommand::ConfigWrite, OrvoCommand::SerialNumberWrite, OrvoCommand::Block64Write };
inline constexpr uint8_t PloverFilterKinds[] { 9 };

// Status page 2 and variables page 0 count as read once asked for.
inline constexpr TOrvoCmd PloverCountedWhenQueued[] { { OrvoCommand::Status, 2 },
    { OrvoCommand::Vars, 0 } };

inline constexpr TOrvoEditArea PloverEditAreas[] {
    { "status", 3, 7, 0, 40 },
    { "configuration", 4, 8, 1, 80 },
    { "serial number", 6, 10, 3, 0 },
    { "change model", 11, 12, 4, 40 },
};

inline constexpr TOrvoDeviceDefinition PloverDefinition {
    .ModelName = "Plover",
    .ReadOrder = PloverReadOrder,
    .InitialRequests = PloverReadOrder,
    .PollPages = PloverPollPages,
    .StartRates = { .Init = 15, .Info = 12, .Config = 7, .Status = 5, .Vars = 12 },
    // The first reading already runs at the default user's periods.
    .FirstReadRates = { 200, 200, 100, 7, 13 },
    .TechnicalRates = { 100, 50, 16, 8, 6 },
    .DefaultUserRates = { 200, 200, 100, 7, 13 },
    // Only a whole-table write uses it, and a Plover never gets one (its catalogue mapping is
    // empty); its start-up status period is the one that matters.
    .TableWriteRate = 5,
    .PriorityCommands = PloverPriorityCommands,
    .FilterKinds = PloverFilterKinds,
    .SynthesizerCount = PloverSynthesizerSlots,
    .ReadsParameterBlocks = false,
    .CountedWhenQueued = PloverCountedWhenQueued,
    .PollHoldAbove = 50,
    .PollResumeBelow = 5,
    .BlockSize = 64,
    .BlockWriteCommand = OrvoCommand::Block64Write,
    // Blocks 0 to 2 hold the identity texts.
    .IdentityBlockCount = 3,
    .EditAreas = PloverEditAreas,
};

namespace Plover {
// Poll periods once the device has been read: the default user's, and the technical mode's.
inline constexpr TOrvoFramesRate DefaultUserFramesRate = PloverDefinition.DefaultUserRates;
inline constexpr TOrvoFramesRate TechnicalFramesRate = PloverDefinition.TechnicalRates;
inline constexpr uint8_t IdentityBlockCount = PloverDefinition.IdentityBlockCount;
// Status page 1 comes in two forms: 27 bytes with the AGC attenuations and output powers, or 21
// bytes carrying what status page 2 carries.
inline constexpr qsizetype ShortStatusPage1FrameSize = 21;
// A change of model is given up when the identity blocks have not all arrived once this many
// requests have gone out after their reads were queued (the queue holds at most about 50).
inline constexpr int ChangeModelReadTaskLimit = 100;
inline const QString ChangeModelNotReadMessage = QStringLiteral(
    "The device did not report its parameter table (blocks 0 to 2): the model was not changed.");
} // namespace Plover

class TClassOrvoDeviceInfoPlover : public TClassOrvoDeviceInfoPloverFamily
{
public:
    TClassOrvoDeviceInfoPlover();

    TPloverParametersClass& PloverParameters() { return ParametersAs<TPloverParametersClass>(); }
    TPloverParametersStruct ParametersData() const;

    // Configuration page 0 as last read; the PWM duty cycle from status page 2 and the user
    // offsets of the synthesizers.
    TPloverConfiguration Configuration() const;
    // The status values as last read, in the form the status write takes.
    TPloverStatusSetting StatusSetting() const;
    // False once information page 1 named a filter type the built-in table does not have.
    bool FilterInformationFoundOK() const;
    TPloverFilterTypeCodes FilterTypeCodes() const;
    int8_t DownlinkCompositeOutputPower() const override;

    // The status write (logged as the device's log lines).
    bool QueueStatusWrite(const TPloverStatusSetting& s);
    // The configuration write and the status page 2 write that goes with it.
    bool QueueConfigurationWrite(const TPloverConfiguration& c);
    bool QueueSerialNumberWrite(const QString& serialNumber) override;
    // Change of model. The device never reports its table, yet a block write replaces whole
    // blocks, so blocks 0 to 2 are read first; once all three have arrived they are written back
    // with the row's identity texts (type and model string kept) and chain data (ranges kept),
    // every other byte as the device reported it. False when the reads could not be queued.
    bool QueueChangeModel(const TPloverTargetModel& model);
    // Why the last change of model was given up (the blocks never all arrived), reported once;
    // empty otherwise.
    QString TakeChangeModelFailure();
    bool ChangeModelPending() const;

    QByteArray GetNextTask() override;
    void WriteFrameReadOk(uint8_t cmd, uint8_t index) override;
    void ClearFramesReadOk() override;
    void UpdateDeviceInformationFromParameters() override;

protected:
    void DecodeReply(TOrvoReply& reply) override;
    TOrvoCmd ContentPageOf(const TOrvoReply& reply) const override;

private:
    void DecodeStatusPage0(TOrvoByteReader& r);
    void DecodeStatusPage1(TOrvoByteReader& r, qsizetype frameSize);
    void DecodeStatusPage2(TOrvoByteReader& r);
    void DecodeVarsPage0(TOrvoByteReader& r);
    void DecodeConfigPage0(TOrvoByteReader& r);
    void DecodeInfoPage0Chain(TOrvoByteReader& r);
    void DecodeInfoPage1(TOrvoByteReader& r);
    // The first pair of a complete reading that has not arrived, in the read order.
    const TOrvoCmd* FirstMissingPair() const;
    void DecodeChangeModelBlock(TOrvoByteReader& r);
    // With the records locked and every block in: the writes of the changed blocks.
    void QueueChangedIdentityBlocks();
    void CountChangeModelTask();

    struct TPendingChangeModel
    {
        QString CustomerModel;
        QString Description;
        TPloverChainData Chain; // gains and powers of the target; ranges filled in at the end
        std::array<QByteArray, Plover::IdentityBlockCount> Blocks; // as the device sent them
        int TasksLeft = Plover::ChangeModelReadTaskLimit;
    };

    TPloverConfiguration fConfiguration;
    bool fFilterInformationFoundOK = true;
    TPloverFilterTypeCodes fFilterTypeCodes {};
    // Which pairs of the read order have arrived, kept beside the base's flags so the cycle can
    // tell which one it is about to ask for.
    std::array<bool, std::size(PloverReadOrder)> fArrived {};
    std::optional<TPendingChangeModel> fChangeModel;
    QString fChangeModelFailure;
};
