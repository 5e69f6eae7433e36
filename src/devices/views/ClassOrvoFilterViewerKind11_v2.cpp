/*
 * Lays out the kind-11 viewer: the stacked channel rows, a bandwidth panel at the returned y, the
 * buttons to its right, the gain panels, and then the frame height. The constructor fills the
 * controls from the filter once the layout exists.
 */
#include "devices/views/ClassOrvoFilterViewerKind11_v2.h"

TClassOrvoFilterViewerKind11_v2::TClassOrvoFilterViewerKind11_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerStartEndChannels_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind11_v2::Initialize()
{
    const int y = BuildStackedChannelRows(speStartChannel, speEndChannel);
    AddBandwidthPanel(4, y, false);
    AddLowCenterUpButtons(pnlBw->geometry().right() + 8, y + 1);
    AddGainPanels(false, 133);
    InitializeChannelBoxes();
    ApplyFrameHeight(182, 134);
}

std::vector<TClassSynthesizer41xxOrvoInfo*>
TClassOrvoFilterViewerKind11_v2::UsedSynthesizers() const
{
    return StartTargets();
}
