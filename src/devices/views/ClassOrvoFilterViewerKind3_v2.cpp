#include "devices/views/ClassOrvoFilterViewerKind3_v2.h"

#include "devices/views/OrvoViewerLayout.h"

#include <QFontMetrics>
#include <QPushButton>

TClassOrvoFilterViewerKind3_v2::TClassOrvoFilterViewerKind3_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewerTwoEdge_v2(owner, filter)
{
    Initialize();
    UpdatefromVars();
}

void TClassOrvoFilterViewerKind3_v2::Initialize()
{
    BuildHeader();
    const QFontMetrics metrics(font());
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("Start Channel")) + 4;
    speStartChannel = AddChannelBox(
        "lblStartChannel", QStringLiteral("Start Channel"), "speStartChannel", 6, 30, labelWidth);
    speEndChannel = AddChannelBox(
        "lblEndChannel", QStringLiteral("End Channel"), "speEndChannel", 6, 55, labelWidth);
    const TChainPanel chain = AddChainPanel(1, 0, 28, true, true, true);
    chain.Panel->move(kViewerWidth - 6 - chain.Panel->width(), 28);
    AddBandwidthPanel(4, 81, true);
    TOrvoRowPlacer row(6, 109);
    btnLower = row.Add(AddPositionButton("btnLower", QStringLiteral("Low"), 0, 0), 48);
    btnCenter = row.Add(AddPositionButton("btnCenter", QStringLiteral("Center"), 0, 0), 56);
    btnUpper = row.Add(AddPositionButton("btnUpper", QStringLiteral("Up"), 0, 0), 48);
    AddGainPanels(false, 133);
    InitializeTwoEdge();
    ApplyFrameHeight(182, 136);
}
