/*
 * The kind-14 viewer, where the user sets the window by its centre frequency. The constructor
 * locks the bandwidth on a one-synth filter, builds the layout and shows the state. Every change —
 * the centre box's arrows and keys, Enter or Leave, and the Low, Center and Up buttons — moves the
 * hidden start box through StartTo. CenterRule then adjusts the start, writes it to both boxes and
 * sets A's channel. RaiseFilterViewerChange and ShowState follow. Update derives the centre from
 * the hidden start; UpdatefromVars first loads that start from A.
 */
#include "devices/views/ClassOrvoFilterViewerKind14_v2.h"

#include "devices/framework/OrvoFilterKinds_v2.h"
#include "devices/views/OrvoViewerLayout.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>

TClassOrvoFilterViewerKind14_v2::TClassOrvoFilterViewerKind14_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewer_v2(owner, filter)
{
    // This runs before Initialize reads the filter's width.
    if (auto* oneSynth = dynamic_cast<TClassOrvoFilterOneSynth_v2*>(filter))
        oneSynth->LockBw();
    Initialize();
    ShowState();
}

void TClassOrvoFilterViewerKind14_v2::Initialize()
{
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    const int width = fOrvoFilter ? fOrvoFilter->BwInchannels() : 0;
    // Integer halving: a width of 5 gives an offset of 2. The lost half channel appears only in
    // the first centre shown below.
    fChannelOffset = width / 2;
    SetLogName(QStringLiteral("Filter") + QString::number(fOrvoFilter ? fOrvoFilter->ID() : 0));

    BuildHeader();
    const TChainPanel chain = AddChainPanel(1, 4, 29, false, false, false);
    TOrvoRowPlacer row(chain.Label->geometry().right() + 1 + kOrvoGap, 1);
    row.Add(new QLabel(QStringLiteral("Center Freq."), chain.Panel))
        ->setObjectName(QStringLiteral("lblCenterChannel"));
    speCenterChannel = row.Add(new TOrvoFrequencyBox(chain.Panel), 100);
    speCenterChannel->setObjectName(QStringLiteral("speCenterChannel"));
    row.Add(new QLabel(QStringLiteral("MHz"), chain.Panel))
        ->setObjectName(QStringLiteral("lblCenterMHz"));
    chain.Panel->resize(row.Right() + 6, kOrvoRowPitch);
    fChannelControls.push_back(speCenterChannel);

    speStartChannel = new TOrvoChannelBox(pnlFilterViewer);
    speStartChannel->setObjectName(QStringLiteral("speStartChannel"));
    speStartChannel->setVisible(false);

    AddBandwidthPanel(4, 56, false);
    AddLowCenterUpButtons(pnlBw->geometry().right() + 8, 57);
    AddGainPanels(false, 133);

    const TChannelRange range = RangeOf(a);
    speStartChannel->setRange(range.Min, range.Max);
    if (a) {
        const TClassSynthesizer41xxConfigData& d = a->Structure();
        // One centre step is StepSize × SynthesizerChannelJump: a 250 kHz step with a jump of 4
        // gives 1 MHz.
        const double stepMHz = double(d.StepSize()) * d.SynthesizerChannelJump() / 1e6;
        const double first = d.StartFrequency() / 1e6;
        speCenterChannel->setDecimals(DecimalsForStepMHz(stepMHz));
        speCenterChannel->setRange(
            first, first + double(std::max(0, range.Max - range.Min)) * stepMHz);
        speCenterChannel->setSingleStep(stepMHz);
        // The hidden start begins at A's current channel.
        SetControlValueSilently(speStartChannel, int(a->Channel()));
        // Until the first refresh the centre is the exact middle of the window, half channels
        // included.
        SetControlValueSilently(
            speCenterChannel, (double(a->Channel()) - range.Min + width / 2.0) * stepMHz + first);
    }
    InitializeBandwidthBox(false);
    InitializeChainAndGain();

    connect(speCenterChannel, &TOrvoFrequencyBox::Committed, this,
        &TClassOrvoFilterViewerKind14_v2::CenterCommitted);
    connect(speCenterChannel, &TOrvoFrequencyBox::KeyTyped, this,
        &TClassOrvoFilterViewerKind14_v2::CenterKeyTyped);
    // Each button works out a target start from A's range, and for Up and Center also from the
    // width, then goes through Position, which does nothing without A.
    connect(btnLower, &QPushButton::clicked, this,
        [this] { Position(StartOnlyLow(RangeOf(SintA()))); });
    connect(btnUpper, &QPushButton::clicked, this,
        [this] { Position(StartOnlyUp(RangeOf(SintA()), fOrvoFilter->BwInchannels())); });
    connect(btnCenter, &QPushButton::clicked, this,
        [this] { Position(StartOnlyCenter(RangeOf(SintA()), fOrvoFilter->BwInchannels())); });
    ApplyFrameHeight(182, 134);
}

std::vector<TClassSynthesizer41xxOrvoInfo*>
TClassOrvoFilterViewerKind14_v2::UsedSynthesizers() const
{
    // Only A is driven; the list is empty when A is absent.
    if (TClassSynthesizer41xxOrvoInfo* a = SintA())
        return { a };
    return {};
}

double TClassOrvoFilterViewerKind14_v2::CenterMHz(int start) const
{
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return 0;
    const TClassSynthesizer41xxConfigData& d = a->Structure();
    // Uses the whole-channel fChannelOffset, so after the first refresh the centre sits on the
    // raster.
    return CenterFrequencyMHz(start, fChannelOffset, d.ChannelMin(), d.SynthesizerChannelJump(),
        d.StepSize(), d.StartFrequency());
}

void TClassOrvoFilterViewerKind14_v2::CenterRule()
{
    TClassSynthesizer41xxOrvoInfo* a = SintA();
    if (!a)
        return;
    int s = speStartChannel->value();
    Log(QStringLiteral("---"));
    Log(QStringLiteral(" chstart = ") + QString::number(s));
    // CenterRuleStart adjusts the start using A's range and the filter's minimum and maximum
    // widths in channels.
    s = CenterRuleStart(
        s, RangeOf(a), fOrvoFilter->BwMinInChannels(), fOrvoFilter->BwMaxInChannels());
    // Both boxes and A are set from the same adjusted start, so all three agree.
    SetControlValueSilently(speCenterChannel, CenterMHz(s));
    SetControlValueSilently(speStartChannel, s);
    a->SetChannel(uint16_t(s));
    // The centre is logged as start + offset, with one decimal.
    Log(QStringLiteral("* Post *: chcenter = ")
        + QLocale().toString(double(s + fChannelOffset), 'f', 1) + QStringLiteral(" chstart = ")
        + QString::number(s) + QStringLiteral(" SintCH = ") + QString::number(a->Channel()));
}

void TClassOrvoFilterViewerKind14_v2::StartTo(int start)
{
    // The hidden box keeps the start inside A's range.
    SetControlValueSilently(speStartChannel, start);
}

void TClassOrvoFilterViewerKind14_v2::CenterCommitted(TOrvoBoxAction action)
{
    if (!SintA())
        return;
    switch (action) {
    // Arrow buttons and arrow keys move the start, and so the centre, by one channel.
    case TOrvoBoxAction::ButtonUp:
    case TOrvoBoxAction::ButtonDown:
        Log(action == TOrvoBoxAction::ButtonUp ? QStringLiteral("<-- *OnCenterChannelTopClick")
                                               : QStringLiteral("<-- *OnCenterChannelBottomClick"));
        StartTo(speStartChannel->value() + (action == TOrvoBoxAction::ButtonUp ? 1 : -1));
        CenterRule();
        break;
    case TOrvoBoxAction::KeyUp:
    case TOrvoBoxAction::KeyDown:
        Log(QStringLiteral("<-- *OnCenterChannelKeyDown"));
        StartTo(speStartChannel->value() + (action == TOrvoBoxAction::KeyUp ? 1 : -1));
        CenterRule();
        Log(QStringLiteral("SpeStartChannel = ") + QString::number(speStartChannel->value()));
        break;
    case TOrvoBoxAction::Enter:
    case TOrvoBoxAction::Leave: {
        if (action == TOrvoBoxAction::Enter)
            Log(QStringLiteral("<-- *OnCenterChannelKeyDown"));
        // A typed frequency becomes a centre channel, which StartFromCenterChannel turns into a
        // start using fChannelOffset.
        const TClassSynthesizer41xxConfigData& d = SintA()->Structure();
        const int center = ChannelFromCenterFrequencyMHz(speCenterChannel->value(),
            d.StartFrequency(), d.StepSize(), d.SynthesizerChannelJump());
        StartTo(StartFromCenterChannel(center, fChannelOffset));
        CenterRule();
        if (action == TOrvoBoxAction::Enter)
            Log(QStringLiteral("SpeStartChannel = ") + QString::number(speStartChannel->value()));
        break;
    }
    }
    // Every action ends by reporting the change and refreshing the shown state.
    RaiseFilterViewerChange();
    ShowState();
}

void TClassOrvoFilterViewerKind14_v2::CenterKeyTyped()
{
    Log(QStringLiteral("<-- *OnCenterChannelKEYPress"));
    // Typing marks the status tab as being edited, so a refresh does not overwrite the text.
    RaiseFilterViewerChange();
}

void TClassOrvoFilterViewerKind14_v2::Position(int start)
{
    if (!SintA())
        return;
    StartTo(start);
    CenterRule();
    RaiseFilterViewerChange();
    ShowState();
}

void TClassOrvoFilterViewerKind14_v2::ShowState()
{
    ShowBandwidthHz(fOrvoFilter ? double(fOrvoFilter->Bw()) : 0);
    ShowCommonState();
}

void TClassOrvoFilterViewerKind14_v2::Update()
{
    Log(QStringLiteral("** Update"));
    // The centre is recomputed from the hidden start, not read from A.
    if (SintA())
        SetControlValueSilently(speCenterChannel, CenterMHz(speStartChannel->value()));
    ShowState();
}

void TClassOrvoFilterViewerKind14_v2::UpdatefromVars()
{
    Log(QStringLiteral("--> UpdateFromVars"));
    if (const TClassSynthesizer41xxOrvoInfo* a = SintA())
        SetControlValueSilently(speStartChannel, int(a->Channel()));
    Update();
}
