/*
 * Drives the start-only viewers from one start channel box. A committed value or a Low, Up or
 * Center click passes through ApplyStart. ApplyStart clamps the start, moves A (and B where the
 * kind allows), puts the clamped value back in the box, notifies and redraws.
 */
#include "devices/views/ClassOrvoFilterViewerStartOnly_v2.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

void TClassOrvoFilterViewerStartOnly_v2::InitializeStartOnly()
{
    const TChannelRange range = RangeOf(SintA());
    speStartChannel->setRange(range.Min, range.Max);
    InitializeChainAndGain();
    connect(speStartChannel, &TOrvoChannelBox::Committed, this,
        [this] { ApplyStart(speStartChannel->value(), false); });
    connect(btnLower, &QPushButton::clicked, this,
        [this] { ApplyStart(StartOnlyLow(RangeOf(SintA())), false); });
    connect(btnUpper, &QPushButton::clicked, this,
        [this] { ApplyStart(StartOnlyUp(RangeOf(SintA()), Width()), false); });
    // Only Center passes true, so in kind 1 B moves only when centring.
    connect(btnCenter, &QPushButton::clicked, this,
        [this] { ApplyStart(StartOnlyCenter(RangeOf(SintA()), Width()), true); });
}

int TClassOrvoFilterViewerStartOnly_v2::Width() const
{
    return fOrvoFilter ? fOrvoFilter->BwInchannels() : 0;
}

void TClassOrvoFilterViewerStartOnly_v2::ApplyStart(int start, bool centring)
{
    TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return;
    const TChannelRange range = RangeOf(a);
    // Clamping to max(Min, Max) keeps the bounds ordered for std::clamp. For example, in a range
    // of 1 to 400 a typed 500 becomes 400.
    start = std::clamp(start, range.Min, std::max(range.Min, range.Max));
    a->SetChannel(uint16_t(start));
    if (TClassSynthesizer41xxOrvoInfo* b = SintB(); b && BFollowsStart(centring))
        b->SetChannel(uint16_t(start));
    SetControlValueSilently(speStartChannel, start);
    RaiseFilterViewerChange();
    Update();
}

void TClassOrvoFilterViewerStartOnly_v2::ShowFrequencies(int start)
{
    if (fChains[0].StartFreq)
        fChains[0].StartFreq->setText(FrequencyText(SintA(), start));
}

void TClassOrvoFilterViewerStartOnly_v2::Update()
{
    ShowFrequencies(speStartChannel->value());
    // The bandwidth shown is the filter's own width in Hz, not one derived from channels.
    ShowBandwidthHz(fOrvoFilter ? double(fOrvoFilter->Bw()) : 0);
    ShowCommonState();
}

void TClassOrvoFilterViewerStartOnly_v2::UpdatefromVars()
{
    // Without A, the box keeps its value.
    if (TClassSynthesizer41xxOrvoInfo* a = SintA())
        SetControlValueSilently(speStartChannel, int(a->Channel()));
    Update();
}
