/*
 * Lays out the kind 5 viewer: a start channel box, two chain panels stacked at the right edge, the
 * positioning buttons, a bandwidth box whose lock only mirrors the filter, and one gain panel. The
 * second chain panel colours itself and shows its start frequency through B, or through A when
 * there is no B.
 */
#include "devices/views/ClassOrvoFilterViewerKind5_v2.h"

#include <QLineEdit>
#include <QPushButton>

TClassOrvoFilterViewerKind5_v2::TClassOrvoFilterViewerKind5_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerStartOnly_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind5_v2::Initialize()
{
    BuildHeader();
    speStartChannel = AddChannelBox(
        "lblStartChannel", QStringLiteral("Start Channel"), "speStartChannel", 6, 30);
    for (int i = 1; i <= 2; ++i) {
        const TChainPanel chain = AddChainPanel(i, 0, 0, true, false, false);
        // Chain panels 1 and 2 sit at y 29 and 55, right-aligned 6 pixels inside the viewer.
        chain.Panel->move(kViewerWidth - 6 - chain.Panel->width(), 29 + (i - 1) * 26);
    }
    AddLowCenterUpButtons(6, 56);
    AddBandwidthPanel(4, 82, true);
    const TClassSynthesizer41xxOrvoInfo* a = SintA();
    InitializeBandwidthBox(a && BandwidthInKHz(a->Structure().BwMax()));
    ShowLock(false);
    // The gain panel does not fit under the four rows in 142 pixels; the frame grows for it.
    AddGainPanels(false, 109);
    InitializeStartOnly();
    ShowChain(fChains[1], SintB() ? SintB() : SintA());
    ApplyFrameHeight(158, 142);
}

void TClassOrvoFilterViewerKind5_v2::ShowFrequencies(int start)
{
    TClassOrvoFilterViewerStartOnly_v2::ShowFrequencies(start);
    // The second chain's field uses B's start frequency, or A's when there is no B, for the same
    // channel.
    if (fChains[1].StartFreq)
        fChains[1].StartFreq->setText(FrequencyText(SintB() ? SintB() : SintA(), start));
}
