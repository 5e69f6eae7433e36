/*
 * Turns the start and end boxes of these viewers into one window. A committed box or a position
 * button yields a window, and ApplyWindow shows it, moves the start synthesizers to its start and
 * notifies. Update then derives the frequencies and bandwidth from what the boxes show.
 * UpdatefromVars rebuilds the window from A's channel plus the filter's width. The channel-box
 * subclass supplies how the window is read and shown.
 */
#include "devices/views/ClassOrvoFilterViewerStartEnd_v2.h"

#include "devices/framework/OrvoFilterKinds_v2.h"

#include <QLineEdit>
#include <QPushButton>

TClassOrvoFilterViewerStartEnd_v2::TClassOrvoFilterViewerStartEnd_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewer_v2(owner, filter)
{
    // These filters keep one fixed width; the viewer makes sure of it whatever built the filter.
    if (auto* oneSynth = dynamic_cast<TClassOrvoFilterOneSynth_v2*>(filter))
        oneSynth->LockBw();
}

// Expects the kind to have created all three position buttons before InitializeStartEnd runs.
void TClassOrvoFilterViewerStartEnd_v2::BindPositionButtons()
{
    connect(btnLower, &QPushButton::clicked, this,
        [this] { Position(StartOnlyLow(RangeOf(SintA()))); });
    connect(btnUpper, &QPushButton::clicked, this,
        [this] { Position(StartOnlyUp(RangeOf(SintA()), Width())); });
    connect(btnCenter, &QPushButton::clicked, this,
        [this] { Position(StartOnlyCenter(RangeOf(SintA()), Width())); });
}

int TClassOrvoFilterViewerStartEnd_v2::Width() const
{
    // Returns the width in channels; with no filter it is 0, which makes start and end equal.
    return fOrvoFilter ? fOrvoFilter->BwInchannels() : 0;
}

std::vector<TClassSynthesizer41xxOrvoInfo*> TClassOrvoFilterViewerStartEnd_v2::StartTargets() const
{
    if (TClassSynthesizer41xxOrvoInfo* a = SintA())
        return { a };
    return {};
}

void TClassOrvoFilterViewerStartEnd_v2::Changed(bool endChanged)
{
    if (!SintA())
        return;
    const TChannelWindow shown = WindowShown();
    // A non-null A means fOrvoFilter is set, so the width limits can be read from it directly.
    ApplyWindow(StartEndWithLimits(shown.Start, shown.End, endChanged, RangeOf(SintA()),
        fOrvoFilter->BwMinInChannels(), fOrvoFilter->BwMaxInChannels()));
}

void TClassOrvoFilterViewerStartEnd_v2::Position(int start)
{
    // For example, start 100 with a width of 8 gives the window 100 to 108.
    ApplyWindow({ start, start + Width() });
}

void TClassOrvoFilterViewerStartEnd_v2::ApplyWindow(const TChannelWindow& window)
{
    if (!SintA())
        return;
    ShowWindow(window);
    // Only the start goes to the synthesizers, narrowed to 16 bits.
    for (TClassSynthesizer41xxOrvoInfo* s : StartTargets())
        s->SetChannel(uint16_t(window.Start));
    // Moving a synthesizer refreshes the viewer from the synthesizers, which show the filter's
    // own width; the window the user chose stays on screen.
    ShowWindow(window);
    RaiseFilterViewerChange();
    Update();
}

void TClassOrvoFilterViewerStartEnd_v2::ShowFrequencies(const TChannelWindow& window)
{
    const TChainPanel& chain = fChains[0];
    if (chain.StartFreq)
        chain.StartFreq->setText(FrequencyText(SintA(), window.Start));
    if (chain.EndFreq)
        chain.EndFreq->setText(FrequencyText(SintA(), window.End));
}

double TClassOrvoFilterViewerStartEnd_v2::BandwidthShownHz(const TChannelWindow& window) const
{
    // For example, a window of 8 channels at 12500 Hz per channel shows 100000 Hz.
    return double(window.End - window.Start)
        * double(fOrvoFilter ? fOrvoFilter->HzPerChannel() : 0);
}

void TClassOrvoFilterViewerStartEnd_v2::Update()
{
    const TChannelWindow window = WindowShown();
    ShowFrequencies(window);
    ShowBandwidthHz(BandwidthShownHz(window));
    ShowCommonState();
}

void TClassOrvoFilterViewerStartEnd_v2::UpdatefromVars()
{
    // The window is A's channel plus the filter's width; without A the boxes keep their values.
    if (TClassSynthesizer41xxOrvoInfo* a = SintA())
        ShowWindow({ a->Channel(), a->Channel() + Width() });
    Update();
}

void TClassOrvoFilterViewerStartEndChannels_v2::InitializeChannelBoxes()
{
    const TChannelRange range = RangeOf(SintA());
    speStartChannel->setRange(range.Min, range.Max);
    speEndChannel->setRange(range.Min, range.Max);
    InitializeBandwidthBox(false);
    InitializeChainAndGain();
    // The events are bound last, after the limits and the chain state are set.
    InitializeStartEnd(speStartChannel, speEndChannel);
}

TChannelWindow TClassOrvoFilterViewerStartEndChannels_v2::WindowShown() const
{
    return { speStartChannel->value(), speEndChannel->value() };
}

void TClassOrvoFilterViewerStartEndChannels_v2::ShowWindow(const TChannelWindow& window)
{
    SetControlValueSilently(speStartChannel, window.Start);
    SetControlValueSilently(speEndChannel, window.End);
}
