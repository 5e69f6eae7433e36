#pragma once
// Kind 9: synthesizers A and B, one in each chain, both at the start of the window; each chain
// has its panel of frequencies and its gain panel.

#include "devices/views/ClassOrvoFilterViewerStartEnd_v2.h"

class TClassOrvoFilterViewerKind9_v2 : public TClassOrvoFilterViewerStartEndChannels_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind9_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

protected:
    void ShowFrequencies(const TChannelWindow& window) override;
    std::vector<TClassSynthesizer41xxOrvoInfo*> StartTargets() const override;

private:
    void Initialize();
};
