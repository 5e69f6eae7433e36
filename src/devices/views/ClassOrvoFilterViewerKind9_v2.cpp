/*
 * Lays out the kind 9 viewer on two chain rows with a read-only bandwidth box. It makes both A and
 * B take the start channel and fills the second chain's frequencies from B.
 */
#include "devices/views/ClassOrvoFilterViewerKind9_v2.h"

#include <QLineEdit>

TClassOrvoFilterViewerKind9_v2::TClassOrvoFilterViewerKind9_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerStartEndChannels_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind9_v2::Initialize()
{
    const int y = BuildTwoChainRows(speStartChannel, speEndChannel);
    AddBandwidthPanel(4, y, false);
    AddLowCenterUpButtons(pnlBw->geometry().right() + 8, y + 1);
    AddGainPanels(true, 159);
    InitializeChannelBoxes();
    // Colours the second chain from B, falling back to A.
    ShowChain(fChains[1], SintB() ? SintB() : SintA());
    ApplyFrameHeight(256, 177);
}

std::vector<TClassSynthesizer41xxOrvoInfo*> TClassOrvoFilterViewerKind9_v2::StartTargets() const
{
    return UsedSynthesizers();
}

void TClassOrvoFilterViewerKind9_v2::ShowFrequencies(const TChannelWindow& window)
{
    TClassOrvoFilterViewerStartEndChannels_v2::ShowFrequencies(window);
    TClassSynthesizer41xxOrvoInfo* b = SintB() ? SintB() : SintA();
    // Both fields exist because BuildTwoChainRows gives each chain a start and an end frequency.
    fChains[1].StartFreq->setText(FrequencyText(b, window.Start));
    fChains[1].EndFreq->setText(FrequencyText(b, window.End));
}
