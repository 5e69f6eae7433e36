#pragma once
// Kind 8: A and C set the lower edge, B and D the upper edge, of both chains at once, with one
// gain panel for the chain of A.

#include "devices/views/ClassOrvoFilterViewerFourSynth_v2.h"

class TClassOrvoFilterViewerKind8_v2 : public TClassOrvoFilterViewerFourSynth_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind8_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

private:
    void Initialize();
};
