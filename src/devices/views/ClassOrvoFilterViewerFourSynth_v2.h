#pragma once
// Viewers of the filters that set both chains at once (kinds 7 and 8): A and C take the lower
// edge, B and D the upper edge, and each chain has its own panel of frequencies.

#include "devices/views/ClassOrvoFilterViewerTwoEdge_v2.h"

class TClassOrvoFilterViewerFourSynth_v2 : public TClassOrvoFilterViewerTwoEdge_v2
{
    Q_OBJECT
protected:
    using TClassOrvoFilterViewerTwoEdge_v2::TClassOrvoFilterViewerTwoEdge_v2;

    std::vector<TClassSynthesizer41xxOrvoInfo*> UsedSynthesizers() const override;
    void ShowFrequencies(int start, int end) override;
    void SetSynthesizerChannels(int start, int end) override;
};
