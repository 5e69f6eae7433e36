#pragma once
// Kind 5: synthesizers A and B, one in each chain, sit on the same channel; the window is that
// channel plus the filter's fixed width. Narrow filters (at most 999999 Hz wide) show their
// bandwidth in kHz.

#include "devices/views/ClassOrvoFilterViewerStartOnly_v2.h"

class TClassOrvoFilterViewerKind5_v2 : public TClassOrvoFilterViewerStartOnly_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind5_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

protected:
    bool BFollowsStart(bool) const override { return true; }
    void ShowFrequencies(int start) override;

private:
    void Initialize();
};
