/*
 * Implements the base filter: the raster arithmetic shared by all kinds, the two gain-block slots,
 * and the event path from the synthesizers to the filter's own listener. The constructor binds the
 * synthesizer handler to SynthesizerStatusChanged, which re-raises OnFilterStatusChange with the
 * filter as sender. TakeSynthesizerA and SpanOfAandB are the helpers that the kinds' SetSintA and
 * SetSintB build on.
 */
#include "devices/framework/OrvoFilter_v2.h"

#include "devices/channels/ChannelRules.h"

#include <algorithm>

namespace {

uint16_t channels(uint32_t hz, uint64_t hzPerChannel)
{
    // The count is rounded down and capped at 0xFFFF so it fits the uint16_t widths. The caller
    // has already made sure hzPerChannel is not zero.
    return uint16_t(std::min<uint64_t>(hz / hzPerChannel, 0xFFFF));
}

} // namespace

TClassOrvoFilter_v2::TClassOrvoFilter_v2(uint8_t kind)
    : fKind(kind)
{
    fOnSynthesizerStatusChange
        = [this](TOrvoComponent* sender) { SynthesizerStatusChanged(sender); };
    // The internal-change handler starts as the same binding, so both routes reach
    // SynthesizerStatusChanged until one of them is replaced.
    fOnFilterInternalStatusChange = fOnSynthesizerStatusChange;
}

int64_t TClassOrvoFilter_v2::ChannelFrequencyHz(
    const TClassSynthesizer41xxOrvoInfo& synth, uint16_t channel) const
{
    return ::ChannelFrequencyHz(channel, synth.Structure().StartFrequency(), HzPerChannel());
}

uint8_t TClassOrvoFilter_v2::Gain(int index) const
{
    return index == 0 || index == 1 ? fGain[std::size_t(index)] : 80;
}

void TClassOrvoFilter_v2::SetGain(int index, uint8_t value)
{
    if (index == 0 || index == 1)
        fGain[std::size_t(index)] = value;
}

TClassOrvoAttenuator_v2* TClassOrvoFilter_v2::Attenuator(int index) const
{
    return index == 0 || index == 1 ? fAttenuator[std::size_t(index)] : nullptr;
}

void TClassOrvoFilter_v2::SetAttenuator(int index, TClassOrvoAttenuator_v2* value)
{
    if (index == 0 || index == 1)
        fAttenuator[std::size_t(index)] = value;
}

TClassOrvoAGC_v2* TClassOrvoFilter_v2::AGC(int index) const
{
    return index == 0 || index == 1 ? fAGC[std::size_t(index)] : nullptr;
}

void TClassOrvoFilter_v2::SetAGC(int index, TClassOrvoAGC_v2* value)
{
    if (index == 0 || index == 1)
        fAGC[std::size_t(index)] = value;
}

int TClassOrvoFilter_v2::OwnChainSlot() const
{
    // Only the chain character 'U' counts as uplink. Any other character gives slot 1.
    return fSintA && fSintA->Structure().Chain().ChainChar() != 'U' ? 1 : 0;
}

void TClassOrvoFilter_v2::SynthesizerStatusChanged(TOrvoComponent*)
{
    if (fOnFilterStatusChange) {
        // A copy is called, so a handler that replaces OnFilterStatusChange while it runs does not
        // destroy the function being executed.
        const TNotifyEvent handler = fOnFilterStatusChange;
        handler(this);
    }
}

bool TClassOrvoFilter_v2::TakeSynthesizerA(TClassSynthesizer41xxOrvoInfo* value)
{
    fSintA = value;
    if (!value)
        return false;
    const TClassSynthesizer41xxConfigData& s = value->Structure();
    // The product is formed in 64 bits so that the step times the jump cannot overflow. It is
    // checked for zero before channels divides by it.
    const uint64_t hzPerChannel = uint64_t(s.StepSize()) * s.SynthesizerChannelJump();
    if (hzPerChannel == 0)
        return false;
    fBwMin = s.BwMin();
    fBwMax = s.BwMax();
    fSintStepsPerChannel = s.SynthesizerChannelJump();
    fSintStepHz = s.StepSize();
    // Example: a step of 12500 Hz and a jump of 2 give 25000 Hz per channel, so a BwMin of 200000
    // Hz is 8 channels.
    fBwMinInChannels = channels(fBwMin, hzPerChannel);
    fBwMaxInChannels = channels(fBwMax, hzPerChannel);
    return true;
}

uint16_t TClassOrvoFilter_v2::SpanOfAandB() const
{
    if (!fSintA || !fSintB)
        return fBwMinInChannels;
    const uint16_t a = fSintA->Channel();
    const uint16_t b = fSintB->Channel();
    // The larger channel minus the smaller one, so the order of A and B does not matter and the
    // result is never negative.
    return uint16_t(std::max(a, b) - std::min(a, b));
}
