/*
 * Lays out the kind 8 viewer on two chain rows, with Low, Center and Up beside a lockable
 * bandwidth box, and one gain panel.
 */
#include "devices/views/ClassOrvoFilterViewerKind8_v2.h"

TClassOrvoFilterViewerKind8_v2::TClassOrvoFilterViewerKind8_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerFourSynth_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind8_v2::Initialize()
{
    const int y = BuildTwoChainRows(speStartChannel, speEndChannel);
    AddBandwidthPanel(2, y, true);
    AddLowCenterUpButtons(pnlBw->geometry().right() + 5, y + 1);
    AddGainPanels(false, 128);
    InitializeTwoEdge();
    ShowChain(fChains[1], SintC() ? SintC() : SintD());
    // The height is the same either way; only the gain panel's visibility changes.
    ApplyFrameHeight(177, 177);
}
