/*
 * Lays out the kind 7 viewer on two chain rows, with a Full Band button beside the lockable
 * bandwidth box and five positioning buttons below it. It also converts A's minimum and maximum
 * widths into channels for those buttons. Every button goes through the two-edge ApplyWindow, so
 * each placement also reaches WindowChanged.
 */
#include "devices/views/ClassOrvoFilterViewerKind7_v2.h"

#include "devices/views/OrvoViewerLayout.h"

#include <QPushButton>

TClassOrvoFilterViewerKind7_v2::TClassOrvoFilterViewerKind7_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerFourSynth_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind7_v2::Initialize()
{
    const int y = BuildTwoChainRows(speStartChannel, speEndChannel);
    AddBandwidthPanel(4, y, true);
    auto* fullBand = AddPositionButton("btnFullBand", QStringLiteral("Full Band"));
    TOrvoRowPlacer bandRow(pnlBw->geometry().right() + 8, y + 1);
    bandRow.AddAsIs(fullBand);
    TOrvoRowPlacer row(6, y + 28);
    btnLower = row.AddAsIs(AddPositionButton("btnLower", QStringLiteral("Lower")));
    btnUpper = row.AddAsIs(AddPositionButton("btnUpper", QStringLiteral(" Upper")));
    btnCenter = row.AddAsIs(AddPositionButton("btnCenter", QStringLiteral("  Center")));
    auto* lowerMin = row.AddAsIs(AddPositionButton("btnLowerBwMin", QStringLiteral("Lower BwMin")));
    auto* upperMin
        = row.AddAsIs(AddPositionButton("btnUpperBwMin", QStringLiteral("Upper  BwMin")));
    AddGainPanels(true, 173);
    InitializeTwoEdge();
    // The second chain's colour follows C, or D when there is no C.
    ShowChain(fChains[1], SintC() ? SintC() : SintD());

    // Without A, both widths stay 0.
    if (const TClassSynthesizer41xxOrvoInfo* a = SintA()) {
        const TClassSynthesizer41xxConfigData& d = a->Structure();
        // This is the width of one channel in Hz. For example, a channel jump of 2 at a 6250 Hz
        // step gives 12500 Hz.
        const double hzPerChannel = double(d.SynthesizerChannelJump()) * d.StepSize();
        fBwMinInChannels = ChannelsInBandwidth(d.BwMin(), hzPerChannel);
        fBwMaxInChannels = ChannelsInBandwidth(d.BwMax(), hzPerChannel);
    }
    connect(lowerMin, &QPushButton::clicked, this,
        [this] { ApplyWindow(PositionLow(RangeOfA(), fBwMinInChannels)); });
    connect(upperMin, &QPushButton::clicked, this,
        [this] { ApplyWindow(PositionUp(RangeOfA(), fBwMinInChannels)); });
    connect(fullBand, &QPushButton::clicked, this,
        [this] { ApplyWindow(PositionLow(RangeOfA(), fBwMaxInChannels)); });
    ApplyFrameHeight(270, 190);
}

void TClassOrvoFilterViewerKind7_v2::WindowChanged(const TChannelWindow& window)
{
    // While the width is locked it stays as the lock set it; BwLockChanged refreshes it whenever a
    // lock is made.
    if (fOrvoFilter && !fOrvoFilter->BwLocked())
        fBwInChannels = window.End - window.Start;
}
