#pragma once
// Viewers of the locked filters whose synthesizers hold only the start of the window (kinds 9, 11
// and 12) but that show a start and an end: the end shown is the start plus the filter's width.
// A typed start or end runs the width rules between the filter's minimum and maximum (an end
// typed below the start first pulls the start down to it), and the synthesizers take the start.

#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoViewerBoxes.h"

class TClassOrvoFilterViewerStartEnd_v2 : public TClassOrvoFilterViewer_v2
{
    Q_OBJECT
public:
    void Update() override;
    void UpdatefromVars() override;

protected:
    TClassOrvoFilterViewerStartEnd_v2(QWidget* owner, TClassOrvoFilter_v2* filter);

    // Binds the boxes and the positioning buttons, once the kind has built its controls.
    template <class Box> void InitializeStartEnd(Box* start, Box* end)
    {
        connect(start, &Box::Committed, this, [this] { Changed(false); });
        connect(end, &Box::Committed, this, [this] { Changed(true); });
        BindPositionButtons();
    }
    // The window the boxes show, in channels, and showing one.
    virtual TChannelWindow WindowShown() const = 0;
    virtual void ShowWindow(const TChannelWindow& window) = 0;
    virtual void ShowFrequencies(const TChannelWindow& window);
    virtual double BandwidthShownHz(const TChannelWindow& window) const;
    // A, and B in kind 9.
    virtual std::vector<TClassSynthesizer41xxOrvoInfo*> StartTargets() const;

private:
    void BindPositionButtons();
    void Changed(bool endChanged);
    void Position(int start);
    void ApplyWindow(const TChannelWindow& window);
    int Width() const;
};

// Kinds 9 and 11 show the window in channel boxes.
class TClassOrvoFilterViewerStartEndChannels_v2 : public TClassOrvoFilterViewerStartEnd_v2
{
    Q_OBJECT
protected:
    using TClassOrvoFilterViewerStartEnd_v2::TClassOrvoFilterViewerStartEnd_v2;

    // Limits from A's range and the events, once the kind has built its controls.
    void InitializeChannelBoxes();
    TChannelWindow WindowShown() const override;
    void ShowWindow(const TChannelWindow& window) override;

    TOrvoChannelBox* speStartChannel = nullptr;
    TOrvoChannelBox* speEndChannel = nullptr;
};
