#pragma once
// Viewers of the filters whose window has two edges set by two synthesizers (kinds 3, 7 and 8):
// a start channel box, an end channel box, a bandwidth box with a lock, and the Low, Up and Center
// buttons. A typed start, end or bandwidth runs the channel rules (ChannelRules.h) and the result
// goes to the boxes and the synthesizers.

#include "devices/views/ClassOrvoFilterViewer_v2.h"
#include "devices/views/OrvoViewerBoxes.h"

class TClassOrvoFilterViewerTwoEdge_v2 : public TClassOrvoFilterViewer_v2
{
    Q_OBJECT
public:
    void Update() override;
    void UpdatefromVars() override;

protected:
    using TClassOrvoFilterViewer_v2::TClassOrvoFilterViewer_v2;

    // Limits, lock, bandwidth box and the controls' events, once the kind has built its controls.
    void InitializeTwoEdge();
    // The chain panels' frequency fields for a window.
    virtual void ShowFrequencies(int start, int end);
    // The lower edge synthesizers take `start`, the upper edge ones `end`.
    virtual void SetSynthesizerChannels(int start, int end);
    // Called after every change the user made; kind 7 keeps an unlocked width.
    virtual void WindowChanged(const TChannelWindow& window) { Q_UNUSED(window); }
    void BwLockChanged(bool locked) override;

    void ApplyWindow(const TChannelWindow& window);
    TWidthRule CurrentRule() const;
    TChannelRange RangeOfA() const { return RangeOf(SintA()); }
    int StartShown() const;
    int EndShown() const;

    TOrvoChannelBox* speStartChannel = nullptr;
    TOrvoChannelBox* speEndChannel = nullptr;

private:
    void StartCommitted();
    void EndCommitted();
    void BandwidthCommitted();
};
