/*
 * Keeps two channel boxes, a bandwidth box and a width in channels in step with synthesizers A and
 * B. InitializeTwoEdge must run after the kind has built its boxes and buttons; it sets the limits
 * and the starting width and binds the events. Each user change computes a window. ApplyWindow
 * writes that window to the boxes and synthesizers, lets the kind react, notifies, and calls
 * Update, which writes the shown width back to the filter as its bandwidth. fBwInChannels is the
 * width the lock and the positioning buttons use.
 */
#include "devices/views/ClassOrvoFilterViewerTwoEdge_v2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void TClassOrvoFilterViewerTwoEdge_v2::InitializeTwoEdge()
{
    TClassSynthesizer41xxOrvoInfo* a = SintA();
    TClassSynthesizer41xxOrvoInfo* b = SintB();
    const TChannelRange startRange = RangeOf(a);
    // The end takes B's limits, or A's when there is no B.
    const TChannelRange endRange = RangeOf(b ? b : a);
    speStartChannel->setRange(startRange.Min, startRange.Max);
    speEndChannel->setRange(endRange.Min, endRange.Max);
    // The locked width starts as the window the synthesizers hold now.
    fBwInChannels = a && b ? int(b->Channel()) - int(a->Channel())
                           : (fOrvoFilter ? fOrvoFilter->BwInchannels() : 0);
    // For example, A at 100 and B at 140 give 40. With B at 100 and A at 140, the -40 also becomes
    // 40.
    if (fBwInChannels < 0)
        fBwInChannels = -fBwInChannels;
    InitializeBandwidthBox(false);
    // Passing false only matches the lock box to the filter's state, without writing to the
    // filter.
    ShowLock(false);
    InitializeChainAndGain();

    connect(speStartChannel, &TOrvoChannelBox::Committed, this,
        &TClassOrvoFilterViewerTwoEdge_v2::StartCommitted);
    connect(speEndChannel, &TOrvoChannelBox::Committed, this,
        &TClassOrvoFilterViewerTwoEdge_v2::EndCommitted);
    connect(speBandwidth, &TOrvoFrequencyBox::Committed, this,
        &TClassOrvoFilterViewerTwoEdge_v2::BandwidthCommitted);
    // All three buttons place a window of the current width fBwInChannels within A's range.
    connect(btnLower, &QPushButton::clicked, this,
        [this] { ApplyWindow(PositionLow(RangeOfA(), fBwInChannels)); });
    connect(btnUpper, &QPushButton::clicked, this,
        [this] { ApplyWindow(PositionUp(RangeOfA(), fBwInChannels)); });
    connect(btnCenter, &QPushButton::clicked, this,
        [this] { ApplyWindow(PositionCenter(RangeOfA(), fBwInChannels)); });
}

int TClassOrvoFilterViewerTwoEdge_v2::StartShown() const
{
    return speStartChannel->value();
}

int TClassOrvoFilterViewerTwoEdge_v2::EndShown() const
{
    return speEndChannel->value();
}

TWidthRule TClassOrvoFilterViewerTwoEdge_v2::CurrentRule() const
{
    TWidthRule rule;
    rule.Locked = fOrvoFilter && fOrvoFilter->BwLocked();
    rule.LockedWidth = fBwInChannels;
    rule.BwMinInChannels = fOrvoFilter ? fOrvoFilter->BwMinInChannels() : 0;
    rule.BwMaxInChannels = fOrvoFilter ? fOrvoFilter->BwMaxInChannels() : 0;
    return rule;
}

void TClassOrvoFilterViewerTwoEdge_v2::StartCommitted()
{
    if (!SintA())
        return;
    ApplyWindow(StartChannelChanged(StartShown(), EndShown(), RangeOfA(), CurrentRule()));
}

void TClassOrvoFilterViewerTwoEdge_v2::EndCommitted()
{
    if (!SintA())
        return;
    // The end box comes first here, the reverse of the order StartChannelChanged takes.
    ApplyWindow(EndChannelChanged(EndShown(), StartShown(), RangeOfA(), CurrentRule()));
}

void TClassOrvoFilterViewerTwoEdge_v2::BandwidthCommitted()
{
    // A read-only box means the width is locked or the panel has no lock; typed values are then
    // ignored.
    if (!SintA() || speBandwidth->isReadOnly())
        return;
    // The rules take MHz, so a box in kHz showing 250 gives 0.25.
    const double mhz = speBandwidth->value() / (fShowBWinKHz ? 1e3 : 1.0);
    const TBandwidthChange change = BandwidthChanged(mhz, double(fOrvoFilter->HzPerChannel()),
        fBwInChannels, StartShown(), RangeOfA(), CurrentRule());
    // The new width is kept so that later positioning and locking use it.
    fBwInChannels = change.WidthInChannels;
    ApplyWindow(change.Window);
}

void TClassOrvoFilterViewerTwoEdge_v2::BwLockChanged(bool locked)
{
    // Locking keeps the width the filter has now, not one left over from an earlier lock.
    if (locked)
        fBwInChannels = EndShown() - StartShown();
}

void TClassOrvoFilterViewerTwoEdge_v2::ApplyWindow(const TChannelWindow& window)
{
    if (!SintA())
        return;
    SetControlValueSilently(speStartChannel, window.Start);
    SetControlValueSilently(speEndChannel, window.End);
    SetSynthesizerChannels(window.Start, window.End);
    // The kind's hook sees the window after the synthesizers have moved and before the
    // notification.
    WindowChanged(window);
    RaiseFilterViewerChange();
    Update();
}

void TClassOrvoFilterViewerTwoEdge_v2::SetSynthesizerChannels(int start, int end)
{
    // Setting A may refresh this viewer from the synthesizers before B has moved; the boxes are
    // set again from both once B has its channel.
    if (TClassSynthesizer41xxOrvoInfo* a = SintA())
        a->SetChannel(uint16_t(start));
    if (TClassSynthesizer41xxOrvoInfo* b = SintB())
        b->SetChannel(uint16_t(end));
    SetControlValueSilently(speStartChannel, start);
    SetControlValueSilently(speEndChannel, end);
}

void TClassOrvoFilterViewerTwoEdge_v2::ShowFrequencies(int start, int end)
{
    const TChainPanel& chain = fChains[0];
    TClassSynthesizer41xxOrvoInfo* b = SintB();
    if (chain.StartFreq)
        chain.StartFreq->setText(FrequencyText(SintA(), start));
    // The end frequency comes from B's definition, or from A's when there is no B.
    if (chain.EndFreq)
        chain.EndFreq->setText(FrequencyText(b ? b : SintA(), end));
}

void TClassOrvoFilterViewerTwoEdge_v2::Update()
{
    const int start = StartShown();
    const int end = EndShown();
    ShowFrequencies(start, end);
    const double hzPerChannel = fOrvoFilter ? double(fOrvoFilter->HzPerChannel()) : 0;
    // For example, start 100 and end 140 at 12500 Hz per channel give 500000 Hz.
    const double bw = double(end - start) * hzPerChannel;
    // A negative width is shown but not written to the filter; a positive one is truncated to
    // whole Hz.
    if (fOrvoFilter && bw >= 0)
        fOrvoFilter->SetBw(uint32_t(bw));
    ShowBandwidthHz(bw);
    ShowCommonState();
}

void TClassOrvoFilterViewerTwoEdge_v2::UpdatefromVars()
{
    if (TClassSynthesizer41xxOrvoInfo* a = SintA()) {
        TClassSynthesizer41xxOrvoInfo* b = SintB();
        SetControlValueSilently(speStartChannel, int(a->Channel()));
        // Without B, the end is A's channel plus the kept width.
        SetControlValueSilently(
            speEndChannel, b ? int(b->Channel()) : int(a->Channel()) + fBwInChannels);
    }
    Update();
}
