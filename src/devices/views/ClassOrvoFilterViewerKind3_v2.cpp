/*
 * Lays out the kind 3 viewer: stacked start and end channel boxes beside one chain panel, then a
 * lockable bandwidth box with Low, Center and Up beneath it.
 */
#include "devices/views/ClassOrvoFilterViewerKind3_v2.h"

TClassOrvoFilterViewerKind3_v2::TClassOrvoFilterViewerKind3_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerTwoEdge_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind3_v2::Initialize()
{
    const int y = BuildStackedChannelRows(speStartChannel, speEndChannel);
    AddBandwidthPanel(4, y, true);
    AddLowCenterUpButtons(6, y + 27);
    AddGainPanels(false, 133);
    InitializeTwoEdge();
    ApplyFrameHeight(182, 136);
}
