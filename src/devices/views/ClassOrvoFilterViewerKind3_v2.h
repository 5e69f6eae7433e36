#pragma once
// Kind 3: synthesizer A sets the lower edge and B the upper edge of the window; the width is held
// between the filter's minimum and maximum, or kept exactly while locked.

#include "devices/views/ClassOrvoFilterViewerTwoEdge_v2.h"

class TClassOrvoFilterViewerKind3_v2 : public TClassOrvoFilterViewerTwoEdge_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind3_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

private:
    void Initialize();
};
