/*
 * Builds the viewer of a filter with no tuning controls: a header without the on/off button, a
 * chain panel with no frequency fields, and one gain panel. Updating it only refreshes the shared
 * state.
 */
#include "devices/views/ClassOrvoFilterViewerKind15_v2.h"

#include <QLabel>
#include <QLineEdit>

TClassOrvoFilterViewerKind15_v2::TClassOrvoFilterViewerKind15_v2(
    QWidget* owner, TClassOrvoFilter_v2* filter)
    : TClassOrvoFilterViewer_v2(owner, filter)
{
    Initialize();
    Update();
}

void TClassOrvoFilterViewerKind15_v2::Initialize()
{
    BuildHeader(false);
    const TChainPanel chain = AddChainPanel(1, edtStatus->x(), 3, false, false, false);
    // The chain panel took the status field's left edge. The status now starts 5 pixels right of
    // the panel and still ends 6 pixels inside the viewer.
    const int statusX = chain.Panel->geometry().right() + 5;
    edtStatus->setGeometry(
        statusX, edtStatus->y(), kViewerWidth - 6 - statusX, edtStatus->height());
    AddGainPanels(false, 50);
    InitializeChainAndGain();
    ApplyFrameHeight(99, 44);
}

QString TClassOrvoFilterViewerKind15_v2::StatusText() const
{
    if (const TClassSynthesizer41xxOrvoInfo* a = SintA())
        return QLatin1Char(' ') + a->Structure().Description().Text().trimmed();
    return QStringLiteral(" No synthesizer A");
}

void TClassOrvoFilterViewerKind15_v2::Update()
{
    ShowCommonState();
}
