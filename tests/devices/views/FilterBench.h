#pragma once
// Synthetic filters for the viewer tests and the gallery: synthesizers, gain blocks and a filter
// of one kind, wired the way a model window wires them (each synthesizer's change reaches the
// filter, and the filter's change refreshes its viewer from the synthesizers).

#include "devices/framework/OrvoFilterKinds_v2.h"
#include "devices/views/ClassOrvoFilterViewer_v2.h"

#include <QPointer>

#include <array>
#include <memory>

struct TBenchSpec
{
    uint8_t Kind = 3;
    uint16_t ChannelMin = 1;
    uint16_t ChannelMax = 100;
    uint32_t StepSize = 12500;
    uint8_t ChannelJump = 2;
    uint32_t BwMinHz = 2 * 25000;
    uint32_t BwMaxHz = 20 * 25000;
    uint32_t StartFrequency = 851012500;
    uint8_t Id = 1;
    // The chain of A, B, C and D.
    std::array<char, 4> Chains { 'U', 'U', 'D', 'D' };
    // How many of A, B, C, D the filter gets (0 leaves it without synthesizer A).
    int Synthesizers = 2;
    std::array<uint16_t, 4> Channels { 10, 20, 10, 20 };
    bool GainBlocks = false;
    const char* Description = "Uplink 800";
};

class TFilterBench
{
public:
    explicit TFilterBench(const TBenchSpec& spec);

    // Binds the filter's change to the viewer's refresh, as the window does outside editing.
    void Watch(TClassOrvoFilterViewer_v2* viewer);

    TClassSynthesizer41xxOrvoInfo& Sint(int index) { return fSynths[std::size_t(index)]; }
    TClassOrvoFilter_v2& Filter() { return *fFilter; }
    TClassOrvoAttenuator_v2& Attenuator(int index) { return fAttenuators[std::size_t(index)]; }
    TClassOrvoAGC_v2& AGC(int index) { return fAGCs[std::size_t(index)]; }
    int FilterChanges() const { return fFilterChanges; }

private:
    std::array<TClassSynthesizer41xxOrvoInfo, 4> fSynths;
    std::array<TClassOrvoAttenuator_v2, 2> fAttenuators;
    std::array<TClassOrvoAGC_v2, 2> fAGCs;
    std::unique_ptr<TClassOrvoFilter_v2> fFilter;
    int fFilterChanges = 0;
    QPointer<TClassOrvoFilterViewer_v2> fViewer;
};

// The spec of each kind the gallery and the smoke tests show: realistic widths and chains.
TBenchSpec GallerySpec(uint8_t kind);
