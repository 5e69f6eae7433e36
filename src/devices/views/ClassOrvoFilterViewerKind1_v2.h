#pragma once
// Kind 1: one synthesizer sets the start of a window of fixed width. B, when the filter has one,
// takes A's channel only when the window is centred.

#include "devices/views/ClassOrvoFilterViewerStartOnly_v2.h"

class TClassOrvoFilterViewerKind1_v2 : public TClassOrvoFilterViewerStartOnly_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind1_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

protected:
    bool BFollowsStart(bool centring) const override { return centring; }

private:
    void Initialize();
};
