#pragma once
// A channel filter: a frequency window whose edges are set by synthesizers sharing one channel
// raster. The kind decides how the synthesizers define the window (OrvoFilterKinds_v2.h) and
// which viewer shows it. A filter never owns its synthesizers, attenuators or AGC blocks.

#include "devices/framework/OrvoGainBlocks_v2.h"
#include "devices/framework/OrvoNotifyEvent.h"
#include "devices/framework/Synthesizer41xxOrvoInfo.h"

#include <array>
#include <cstdint>

class TClassOrvoFilter_v2 : public TOrvoComponent
{
public:
    explicit TClassOrvoFilter_v2(uint8_t kind);

    uint8_t Kind() const { return fKind; }
    uint8_t ID() const { return fID; }
    void SetID(uint8_t value) { fID = value; }

    TClassSynthesizer41xxOrvoInfo* SintA() const { return fSintA; }
    TClassSynthesizer41xxOrvoInfo* SintB() const { return fSintB; }
    TClassSynthesizer41xxOrvoInfo* SintC() const { return fSintC; }
    TClassSynthesizer41xxOrvoInfo* SintD() const { return fSintD; }
    // The base only stores; the kinds add their bandwidth arithmetic. nullptr detaches.
    virtual void SetSintA(TClassSynthesizer41xxOrvoInfo* value) { fSintA = value; }
    virtual void SetSintB(TClassSynthesizer41xxOrvoInfo* value) { fSintB = value; }
    virtual void SetSintC(TClassSynthesizer41xxOrvoInfo* value) { fSintC = value; }
    virtual void SetSintD(TClassSynthesizer41xxOrvoInfo* value) { fSintD = value; }

    uint32_t BwMin() const { return fBwMin; }
    uint32_t BwMax() const { return fBwMax; }
    uint32_t Bw() const { return fBw; }
    // The viewers set the bandwidth that the channels they show give.
    void SetBw(uint32_t value) { fBw = value; }
    uint16_t BwMinInChannels() const { return fBwMinInChannels; }
    uint16_t BwMaxInChannels() const { return fBwMaxInChannels; }
    uint16_t BwInchannels() const { return fBwInChannels; }
    bool BwLocked() const { return fBwLocked; }
    // Ignored by the base and the one-synthesizer kinds: their width is fixed.
    virtual void SetBwLocked(bool) { }

    // Synthesizer steps per channel times the step: the width of one channel in Hz.
    uint64_t HzPerChannel() const { return uint64_t(fSintStepsPerChannel) * fSintStepHz; }
    // (channel - 1) * HzPerChannel + the synthesizer's start frequency.
    int64_t ChannelFrequencyHz(const TClassSynthesizer41xxOrvoInfo& synth, uint16_t channel) const;

    // Slots 0 and 1; other indexes read as 80 / nullptr and are ignored on writing.
    uint8_t Gain(int index) const;
    void SetGain(int index, uint8_t value);
    TClassOrvoAttenuator_v2* Attenuator(int index) const;
    void SetAttenuator(int index, TClassOrvoAttenuator_v2* value);
    TClassOrvoAGC_v2* AGC(int index) const;
    void SetAGC(int index, TClassOrvoAGC_v2* value);
    // The gain slot of the chain the filter passes: 0 when A is an uplink synthesizer (or there
    // is no A), else 1.
    // A filter record names both chains' blocks; a filter shown with one gain panel shows and
    // sets those of its own chain.
    int OwnChainSlot() const;
    // The kinds shown with a gain panel for each chain (uplink slot 0, downlink slot 1).
    static bool KindShowsBothChains(uint8_t kind) { return kind == 7 || kind == 9; }

    // The handler the window gives the filter's synthesizers; bound at creation to
    // SynthesizerStatusChanged.
    const TNotifyEvent& OnSynthesizerStatusChange() const { return fOnSynthesizerStatusChange; }
    void SetOnSynthesizerStatusChange(TNotifyEvent v) { fOnSynthesizerStatusChange = std::move(v); }
    // Raised with the filter as sender when its state changes (the window refreshes its viewer).
    const TNotifyEvent& OnFilterStatusChange() const { return fOnFilterStatusChange; }
    void SetOnFilterStatusChange(TNotifyEvent v) { fOnFilterStatusChange = std::move(v); }
    const TNotifyEvent& OnFilterInternalStatusChange() const
    {
        return fOnFilterInternalStatusChange;
    }
    void SetOnFilterInternalStatusChange(TNotifyEvent v)
    {
        fOnFilterInternalStatusChange = std::move(v);
    }

    // A synthesizer of the filter changed: the filter as a whole changed.
    virtual void SynthesizerStatusChanged(TOrvoComponent* Sender);
    virtual void Update() { }

protected:
    // Synthesizer A brings the raster and the width limits. False when A is empty or its raster
    // is zero (a zero step or channel jump): then nothing but A itself is taken and every
    // width keeps its previous value.
    bool TakeSynthesizerA(TClassSynthesizer41xxOrvoInfo* value);
    // The channels between A and B, whichever is higher; the minimum width without both.
    uint16_t SpanOfAandB() const;

    uint8_t fKind = 0;
    uint8_t fID = 0;
    uint32_t fBwMin = 0;
    uint16_t fBwMinInChannels = 0;
    uint32_t fBwMax = 0;
    uint16_t fBwMaxInChannels = 0;
    std::array<uint8_t, 2> fGain { 80, 80 };
    uint32_t fBw = 0;
    uint16_t fBwInChannels = 0;
    bool fBwLocked = false;
    TClassSynthesizer41xxOrvoInfo* fSintA = nullptr;
    TClassSynthesizer41xxOrvoInfo* fSintB = nullptr;
    TClassSynthesizer41xxOrvoInfo* fSintC = nullptr;
    TClassSynthesizer41xxOrvoInfo* fSintD = nullptr;
    uint8_t fSintStepsPerChannel = 0;
    uint32_t fSintStepHz = 0;
    std::array<TClassOrvoAttenuator_v2*, 2> fAttenuator {};
    std::array<TClassOrvoAGC_v2*, 2> fAGC {};
    TNotifyEvent fOnSynthesizerStatusChange;
    TNotifyEvent fOnFilterStatusChange;
    TNotifyEvent fOnFilterInternalStatusChange;
};
