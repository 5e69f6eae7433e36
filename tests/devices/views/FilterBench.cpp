/*
 * Builds a bench around one filter of a chosen kind and its synthesizers, all set from one
 * TBenchSpec. The constructor sets each synthesizer's structure and channel, creates the filter,
 * can give it two gain stages with attenuators and AGCs the bench owns, and attaches the first
 * spec.Synthesizers synthesizers in A to D order, four at most. Synthesizer status changes go to
 * the filter. Each filter status change raises fFilterChanges and, once Watch has given a viewer,
 * refreshes it. GallerySpec fills in a spec for a filter kind.
 */
#include "FilterBench.h"

TFilterBench::TFilterBench(const TBenchSpec& spec)
{
    for (std::size_t i = 0; i < fSynths.size(); ++i) {
        TClassSynthesizer41xxConfigData& d = fSynths[i].Structure();
        d.SetChannelMin(spec.ChannelMin);
        d.SetChannelMax(spec.ChannelMax);
        d.SetStepSize(spec.StepSize);
        d.SetSynthesizerChannelJump(spec.ChannelJump);
        d.SetBwMin(spec.BwMinHz);
        d.SetBwMax(spec.BwMaxHz);
        d.SetStartFrequency(spec.StartFrequency);
        d.Chain().SetChain(spec.Chains[i]);
        d.SetSynthesizerTypeCode(uint16_t(4113 + i));
        STR40 description;
        // Only the first synthesizer takes the spec's description; the others are named
        // "Synthesizer 2" and upward.
        description.SetText(i == 0 ? QString::fromLatin1(spec.Description)
                                   : QStringLiteral("Synthesizer %1").arg(i + 1));
        d.SetDescription(description);
        fSynths[i].SetChannel(spec.Channels[i]);
    }
    fFilter = MakeOrvoFilter(spec.Kind);
    fFilter->SetID(spec.Id);
    if (spec.GainBlocks) {
        // Two gain stages at 65 and 60, with attenuators of 10 and 11 and AGCs of 5 and 6.
        fFilter->SetGain(0, 65);
        fFilter->SetGain(1, 60);
        for (int i = 0; i < 2; ++i) {
            fAttenuators[std::size_t(i)].Setdb(uint8_t(10 + i));
            fAGCs[std::size_t(i)].Setdb(uint8_t(5 + i));
            // The filter gets pointers to the bench's own members, which live as long as the bench
            // does.
            fFilter->SetAttenuator(i, &fAttenuators[std::size_t(i)]);
            fFilter->SetAGC(i, &fAGCs[std::size_t(i)]);
        }
    }
    // A before B, as the device classes give them, so A's raster is known when B arrives.
    if (spec.Synthesizers > 0)
        fFilter->SetSintA(&fSynths[0]);
    if (spec.Synthesizers > 1)
        fFilter->SetSintB(&fSynths[1]);
    if (spec.Synthesizers > 2)
        fFilter->SetSintC(&fSynths[2]);
    if (spec.Synthesizers > 3)
        fFilter->SetSintD(&fSynths[3]);
    // Every synthesizer reports to the filter, whether it is attached or not.
    for (TClassSynthesizer41xxOrvoInfo& s : fSynths)
        s.SetOnSynthStatusChange(fFilter->OnSynthesizerStatusChange());
    fFilter->SetOnFilterStatusChange([this](TOrvoComponent*) {
        ++fFilterChanges;
        // Watch can come after construction; until a viewer is given, only the count moves.
        if (fViewer)
            fViewer->UpdatefromVars();
    });
}

void TFilterBench::Watch(TClassOrvoFilterViewer_v2* viewer)
{
    // Passing null stops the refreshes.
    fViewer = viewer;
}

TBenchSpec GallerySpec(uint8_t kind)
{
    TBenchSpec spec;
    spec.Kind = kind;
    spec.GainBlocks = true;
    switch (kind) {
    case 1:
        spec.Synthesizers = 1;
        // 8 × 25000 = 200000 Hz for both limits.
        spec.BwMinHz = spec.BwMaxHz = 8 * 25000;
        break;
    case 5:
        spec.Synthesizers = 2;
        spec.Chains = { 'U', 'D', 'D', 'D' };
        spec.BwMinHz = 200000;
        spec.BwMaxHz = 500000;
        spec.Channels = { 10, 10, 10, 10 };
        break;
    case 7:
    case 8:
        spec.Synthesizers = 4;
        spec.Channels = { 10, 20, 10, 20 };
        break;
    case 9:
        spec.Synthesizers = 2;
        spec.Chains = { 'U', 'D', 'D', 'D' };
        spec.BwMinHz = 4 * 25000;
        spec.Channels = { 10, 10, 10, 10 };
        break;
    case 11:
        spec.Synthesizers = 1;
        spec.BwMinHz = 4 * 25000;
        spec.Chains = { 'D', 'D', 'D', 'D' };
        spec.Description = "Downlink 800";
        break;
    case 12:
        spec.Synthesizers = 1;
        spec.StepSize = 12500;
        spec.ChannelJump = 1;
        spec.StartFrequency = 851000000;
        // From 8 × 12500 = 100000 Hz up to 40 × 12500 = 500000 Hz.
        spec.BwMinHz = 8 * 12500;
        spec.BwMaxHz = 40 * 12500;
        break;
    case 14:
        spec.Synthesizers = 1;
        spec.StepSize = 25000;
        spec.ChannelJump = 1;
        spec.StartFrequency = 851000000;
        spec.BwMinHz = spec.BwMaxHz = 4 * 25000;
        spec.Channels = { 19, 19, 19, 19 };
        break;
    case 15:
        spec.Synthesizers = 2;
        break;
    default:
        // Any other kind keeps the spec's defaults, with the gain blocks on.
        break;
    }
    return spec;
}
