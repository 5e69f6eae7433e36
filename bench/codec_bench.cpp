// How many 64-byte-block reply frames per second the codec validates and unpacks, next to the
// bare CRC over the same bytes (the floor any validation has to pay), measured in the same run.

#include "link/OrvoProtocol.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QByteArray blockReplyFrame()
{
    // 0x87 reply: serial-number length and number, block number, 64 bytes of table.
    QByteArray payload;
    payload.append(char(0x87)).append(char(0x05));
    payload.append(char(8)).append("SN123456");
    payload.append(char(5));
    for (int i = 0; i < 64; ++i)
        payload.append(char(i * 7));
    return BuildOrvoFrame(payload, true);
}

void BM_InputOrvoFrame(benchmark::State& state)
{
    const QByteArray frame = blockReplyFrame();
    TOrvoProtocol codec;
    for (auto _ : state) {
        codec.SetInputOrvoFrame(frame);
        benchmark::DoNotOptimize(codec.InputFrame().size());
    }
    if (codec.InputErrorCode() != fecOK)
        state.SkipWithError("frame rejected");
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_InputOrvoFrame);

void BM_CrcOnly(benchmark::State& state)
{
    const QByteArray frame = blockReplyFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(BufferCrc(0xFFFF, frame.constData() + 1, frame.size() - 4));
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_CrcOnly);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            nsPerFrame[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nsPerFrame;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double full = reporter.nsPerFrame["BM_InputOrvoFrame"];
    const double crc = reporter.nsPerFrame["BM_CrcOnly"];
    if (full > 0 && crc > 0)
        std::printf("\n64-byte-block reply frames: %.0f per second validated and unpacked; "
                    "%.2f x the time of the CRC alone\n",
            1e9 / full, full / crc);
    benchmark::Shutdown();
    return 0;
}
