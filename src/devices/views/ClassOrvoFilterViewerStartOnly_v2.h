#pragma once
// Viewers of the filters set by their start channel alone (kinds 1 and 5): the window is the
// start plus the filter's own fixed width. A typed start is clamped to A's range; Low puts the
// window against the bottom of the band, Up against the top, Center in the middle.

#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoViewerBoxes.h"

class TClassOrvoFilterViewerStartOnly_v2 : public TClassOrvoFilterViewer_v2
{
    Q_OBJECT
public:
    void Update() override;
    void UpdatefromVars() override;

protected:
    using TClassOrvoFilterViewer_v2::TClassOrvoFilterViewer_v2;

    // Start limits and the controls' events, once the kind has built its controls.
    void InitializeStartOnly();
    // Whether B takes the start too: always in kind 5, only when centring in kind 1.
    virtual bool BFollowsStart(bool centring) const = 0;
    virtual void ShowFrequencies(int start);

    TOrvoChannelBox* speStartChannel = nullptr;

private:
    void ApplyStart(int start, bool centring);
    int Width() const;
};
