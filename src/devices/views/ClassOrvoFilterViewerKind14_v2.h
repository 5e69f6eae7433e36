#pragma once
// Kind 14: synthesizer A sets the start of a window given to the user by its centre frequency.
// The start channel lives in a hidden box; every change runs the centre rule, which keeps the
// window inside the band and between the filter's widths, then shows the centre and moves A.
// The viewer logs each step into its own queue, which the window drains on demand.

#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoViewerBoxes.h"

class TClassOrvoFilterViewerKind14_v2 : public TClassOrvoFilterViewer_v2
{
    Q_OBJECT
public:
    TClassOrvoFilterViewerKind14_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

    void Update() override;
    void UpdatefromVars() override;

protected:
    std::vector<TClassSynthesizer41xxOrvoInfo*> UsedSynthesizers() const override;

private:
    void Initialize();
    void ShowState();
    void CenterRule();
    void CenterCommitted(TOrvoBoxAction action);
    void CenterKeyTyped();
    void StartTo(int start);
    void Position(int start);
    double CenterMHz(int start) const;

    TOrvoFrequencyBox* speCenterChannel = nullptr;
    TOrvoChannelBox* speStartChannel = nullptr;
    // Channels from the start to the centre of the window: half the filter's width.
    int fChannelOffset = 0;
};
