#pragma once
// Kind 7: A and C set the lower edge, B and D the upper edge, of both chains at once. Besides
// Lower, Upper and Center, the viewer places the narrowest window at either edge and the widest
// at the bottom of the band. A window the user resizes while unlocked becomes the width the
// positioning buttons and a later lock use.

#include "devices/views/ClassOrvoFilterViewerFourSynth_v2.h"

class TClassOrvoFilterViewerKind7_v2 : public TClassOrvoFilterViewerFourSynth_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind7_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

protected:
    void WindowChanged(const TChannelWindow& window) override;

private:
    void Initialize();

    // Smallest and largest width in channels, rounded from A's definition.
    int fBwMinInChannels = 0;
    int fBwMaxInChannels = 0;
};
