/*
 * Lays out the kind 1 viewer: a start channel box, and one chain panel with a start frequency
 * pinned to the right edge. Below them come a read-only bandwidth box with Low, Center and Up
 * beside it, and one gain panel.
 */
#include "devices/views/ClassOrvoFilterViewerKind1_v2.h"

#include <QPushButton>

TClassOrvoFilterViewerKind1_v2::TClassOrvoFilterViewerKind1_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerStartOnly_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind1_v2::Initialize()
{
    BuildHeader();
    speStartChannel = AddChannelBox(
        "lblStartChannel", QStringLiteral("Start Channel"), "speStartChannel", 6, 30);
    const TChainPanel chain = AddChainPanel(1, 0, 28, true, false, false);
    chain.Panel->move(kViewerWidth - 6 - chain.Panel->width(), 29);
    AddBandwidthPanel(4, 56, false);
    InitializeBandwidthBox(false);
    AddLowCenterUpButtons(pnlBw->geometry().right() + 8, 57);
    AddGainPanels(false, 87);
    InitializeStartOnly();
    // The viewer is 136 pixels tall when the filter has gain blocks, and 88 when it has none.
    ApplyFrameHeight(136, 88);
}
