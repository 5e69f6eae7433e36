#pragma once
// Kind 12: synthesizer A sets the start of a window of fixed width, and the window is shown and
// typed as frequencies: the start and end boxes (speStartChannel, speEndChannel, as in every
// kind) hold MHz values that stand for channels on A's raster.

#include "devices/views/ClassOrvoFilterViewerStartEnd_v2.h"

class TClassOrvoFilterViewerKind12_v2 : public TClassOrvoFilterViewerStartEnd_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind12_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

protected:
    TChannelWindow WindowShown() const override;
    void ShowWindow(const TChannelWindow& window) override;
    void ShowFrequencies(const TChannelWindow&) override { }
    double BandwidthShownHz(const TChannelWindow&) const override;
    std::vector<TClassSynthesizer41xxOrvoInfo*> UsedSynthesizers() const override;

private:
    void Initialize();
    int ChannelOf(const TOrvoFrequencyBox* box) const;
    double FrequencyOf(int channel) const;

    TOrvoFrequencyBox* speStartChannel = nullptr;
    TOrvoFrequencyBox* speEndChannel = nullptr;
};
