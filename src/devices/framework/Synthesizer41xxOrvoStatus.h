#pragma once
// The live state of a synthesizer, as the status replies report it and the windows change it.

#include "devices/framework/OrvoNotifyEvent.h"

#include <cstdint>

class TClassSynthesizer41xxOrvoStatus : public TOrvoComponent
{
public:
    uint16_t Channel() const { return fChannel; }
    void SetChannel(uint16_t value) { fChannel = value; }
    bool SynthOn() const { return fSynthON; }
    bool SynthOff() const { return fSynthOFF; }
    bool SynthOk() const { return fSynthOK; }
    bool SynthLDFailure() const { return fSynthLDFailure; }
    bool SynthCommFailure() const { return fSynthCommFailure; }
    int16_t NUserOffset() const { return fNUserOffset; }
    void SetNUserOffset(int16_t value) { fNUserOffset = value; }
    const TNotifyEvent& OnSynthesizerStatusChanged() const { return fOnSynthesizerStatusChanged; }
    void SetOnSynthesizerStatusChanged(TNotifyEvent value)
    {
        fOnSynthesizerStatusChanged = std::move(value);
    }

    // On and off are two views of one state: setting either sets the other to its opposite.
    void SetSynthOn(bool value);
    void SetSynthOff(bool value);
    // A healthy report clears both failures; an unhealthy one is only reported by the failure
    // setters, each of which clears OK. False does nothing in either case.
    void SetSynthOk(bool value);
    void SetSynthLDFailure(bool value);
    void SetSynthCommFailure(bool value);

private:
    uint16_t fChannel = 1;
    bool fSynthON = true;
    bool fSynthOFF = false;
    bool fSynthOK = true;
    bool fSynthLDFailure = false;
    bool fSynthCommFailure = false;
    int16_t fNUserOffset = 0;
    TNotifyEvent fOnSynthesizerStatusChanged;
};
