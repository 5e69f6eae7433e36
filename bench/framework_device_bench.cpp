// What one exchange costs the device framework on the communication thread: decoding a block
// reply (which refreshes the whole normal record), decoding a status reply that moves four
// synthesizers, and deciding the next task in the poll phase with a short and a long queue.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/framework/OrvoParametersTable.h"

#include <benchmark/benchmark.h>

namespace {

// A table shaped like the first model's: 853 bytes of image, 860 of normal record, 14 blocks.
#pragma pack(push, 1)
struct TBenchBinary
{
    // Packed, so the struct's size is the exact sum of its members; the order of the members here
    // fixes the byte layout of the image.
    uint16_t ParametersCount;
    BYTEARRAY05 DeviceType;
    BYTEARRAY40 DeviceCIU;
    BYTEARRAY24 DeviceCustomerModel;
    BYTEARRAY100 DeviceDescription;
    BYTEARRAY20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    BYTEARRAY100 DeviceFilterDescription;
    std::array<uint8_t, 8> ChainBytes;
    uint16_t ADValorRefMV;
    uint16_t ADMaxValue;
    uint8_t DeviceSynthesizersCount;
    std::array<TSynthesizer41xxDefinitionRecord, 4> SynthesizerParameters;
    std::array<TOrvoFilterDefinition7, 4> FilterStructureParameters;
};
#pragma pack(pop)

// The same members in the same order as TBenchBinary, with STR types where that record has byte
// arrays; it is not packed.
struct TBenchNormal
{
    uint16_t ParametersCount;
    STR05 DeviceType;
    STR40 DeviceCIU;
    STR24 DeviceCustomerModel;
    STR100 DeviceDescription;
    STR20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    STR100 DeviceFilterDescription;
    std::array<uint8_t, 8> ChainBytes;
    uint16_t ADValorRefMV;
    uint16_t ADMaxValue;
    uint8_t DeviceSynthesizersCount;
    std::array<TSynthesizer41xxDefinitionRecord, 4> SynthesizerParameters;
    std::array<TOrvoFilterDefinition7, 4> FilterStructureParameters;
};
// Pins both sizes at compile time, so a change to any record type breaks the build instead of
// quietly benchmarking a table of another shape.
static_assert(sizeof(TBenchBinary) == 853 && sizeof(TBenchNormal) == 860);

struct TBenchFields : TOrvoParameterFieldList<TBenchBinary, TBenchNormal>
{
    // Every member of the two records, named once each, in the order they are declared.
    static constexpr std::array Fields { ORVO_FIELD(ParametersCount), ORVO_FIELD(DeviceType),
        ORVO_FIELD(DeviceCIU), ORVO_FIELD(DeviceCustomerModel), ORVO_FIELD(DeviceDescription),
        ORVO_FIELD(DeviceClassName), ORVO_FIELD(DeviceClassIconNumber),
        ORVO_FIELD(DeviceFilterDescription), ORVO_FIELD(ChainBytes), ORVO_FIELD(ADValorRefMV),
        ORVO_FIELD(ADMaxValue), ORVO_FIELD(DeviceSynthesizersCount),
        ORVO_FIELD(SynthesizerParameters), ORVO_FIELD(FilterStructureParameters) };
};

class TBenchParameters : public TOrvoParametersTable<TBenchFields>
{
};

// The command and index pairs of the read order; readEverything answers each of them once, in this
// order, before any block.
constexpr TOrvoCmd ReadOrder[] { { 0x1E, 0 }, { 0x1E, 1 }, { 0x32, 0 }, { 0x39, 0 }, { 0x39, 1 },
    { 0x39, 2 }, { 0x15, 0 } };
// Seven poll pages, the seven that each GetNextTask call in the poll-phase benchmark offers.
constexpr TOrvoPollPage PollPages[] { { TOrvoFrameKind::Status, 0 }, { TOrvoFrameKind::Info, 0 },
    { TOrvoFrameKind::Config, 0 }, { TOrvoFrameKind::Config, 1 }, { TOrvoFrameKind::Config, 2 },
    { TOrvoFrameKind::Init, 0 }, { TOrvoFrameKind::Init, 1 } };
constexpr uint8_t Priority[] { 0x29, 0x38, 0x57, 0xA8, 0x88 };
// Every start rate is 1, which gives the period of 1 that the poll-phase benchmark relies on; four
// synthesizers, matching the four that DecodeReply moves.
constexpr TOrvoDeviceDefinition BenchDefinition { .ModelName = "Bench",
    .ReadOrder = ReadOrder,
    .PollPages = PollPages,
    .StartRates = { 1, 1, 1, 1, 1 },
    .PriorityCommands = Priority,
    .SynthesizerCount = 4 };

class TBenchDevice : public TClassOrvoDeviceInfo
{
public:
    TBenchDevice()
        : TClassOrvoDeviceInfo(BenchDefinition, std::make_unique<TBenchParameters>())
    {
    }

protected:
    // Only the 0x32 reply with index 0 is decoded here; every other reply goes to the base class
    // unchanged.
    void DecodeReply(TOrvoReply& reply) override
    {
        if (!reply.Is(0x32, 0)) {
            TClassOrvoDeviceInfo::DecodeReply(reply);
            return;
        }
        TOrvoByteReader& r = reply.Reader();
        r.Skip(11);
        // After 11 skipped bytes, each synthesizer takes a flags byte and a 16-bit channel; a
        // short reply stops at the first failed read, and the synthesizers after it keep their
        // state.
        for (int n = 1; n <= 4; ++n) {
            uint8_t flags = 0;
            uint16_t channel = 0;
            if (!(r.Read(flags) && r.Read(channel)))
                return;
            Synthesizer(n)->ApplyStatusReply(flags, channel);
        }
    }
};

QByteArray reply(uint8_t cmd, uint8_t index, const QByteArray& data)
{
    QByteArray payload;
    // Each reply carries the command, the index, a serial-number length of 8 and the
    // eight-character number, then the data.
    payload.append(char(cmd)).append(char(index)).append(char(8)).append("SN123456");
    payload.append(data);
    return BuildOrvoFrame(payload, false);
}

// Every pair and block answered, so GetNextTask runs the poll phase.
void readEverything(TBenchDevice& device)
{
    for (const TOrvoCmd& c : ReadOrder)
        device.ProcessOrvoFrame(reply(c.Cmd, c.Index, QByteArray(40, '\0')));
    // Block b is sent as its 16-bit number followed by 64 bytes that all equal b.
    for (uint16_t b = 0; b < device.Parameters().DataBlockCount(); ++b) {
        QByteArray data;
        OrvoAppendU16(data, b);
        device.ProcessOrvoFrame(reply(0x87, 0, data + QByteArray(64, char(b))));
    }
}

void BM_BlockReply(benchmark::State& state)
{
    TBenchDevice device;
    // Block number bytes 05 00 and 64 bytes of 'x'; the same frame is decoded on every iteration.
    QByteArray data("\x05\x00", 2);
    const QByteArray frame = reply(0x87, 0, data + QByteArray(64, 'x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(device.ProcessOrvoFrame(frame));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BlockReply);

void BM_StatusReplyMovingSynthesizers(benchmark::State& state)
{
    TBenchDevice device;
    // In each 29-byte payload, byte 11 + 3n holds synthesizer n's flags and the next byte 10 + n
    // or 20 + n, which lies within the 11 + 4 × 3 = 23 bytes the decoder reads.
    QByteArray a(29, '\0'), b(29, '\0');
    for (int n = 0; n < 4; ++n) {
        a[11 + 3 * n] = 1;
        a[12 + 3 * n] = char(10 + n);
        b[11 + 3 * n] = 2;
        b[12 + 3 * n] = char(20 + n);
    }
    const QByteArray frames[2] = { reply(0x32, 0, a), reply(0x32, 0, b) };
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(device.ProcessOrvoFrame(frames[++i & 1]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StatusReplyMovingSynthesizers);

// Poll phase with every period 1: each call offers all seven pages, queues the one that was
// taken last and hands out the head.
void BM_GetNextTaskPollPhase(benchmark::State& state)
{
    TBenchDevice device;
    readEverything(device);
    // Clearing after the read leaves an empty queue, so only the poll phase's own work is timed.
    device.ClearAllTasks();
    for (auto _ : state)
        benchmark::DoNotOptimize(device.GetNextTask());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetNextTaskPollPhase);

// The duplicate check of a read request against Arg waiting tasks, the copy waiting last.
void BM_ReadRequestAlreadyWaiting(benchmark::State& state)
{
    TBenchDevice device;
    device.ClearAllTasks();
    // Each filler task carries different data (its own i), so none of them matches the 0x32 read
    // queued last.
    for (int i = 0; i < state.range(0); ++i)
        device.AddCommandToTaskList(0xA5, 0, QByteArray::number(i));
    device.AddCommandToTaskList(0x32, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(device.AddCommandToTaskList(0x32, 0));
    // The count must be exactly Arg + 1; any other count means a timed call queued the read again.
    if (device.Tasks().TaskCount() != state.range(0) + 1)
        state.SkipWithError("the request was queued twice");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadRequestAlreadyWaiting)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
