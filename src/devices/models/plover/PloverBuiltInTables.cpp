/*
 * Holds the Plover's filter-type and target-model rows from the included table file, and turns a
 * filter type into a synthesizer definition by converting MHz to whole Hz and channel counts to
 * bandwidths in Hz.
 */
#include "devices/models/plover/PloverBuiltInTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {
#include "devices/models/plover/PloverBuiltInTables.inc"

static_assert(std::size(PloverFilterTypeTable) == 199);
static_assert(std::size(PloverTargetModelTable) == 21);

uint32_t hz(double mhz)
{
    // Rounds to the nearest Hz rather than truncating, so a product such as 12499.9999 gives
    // 12500.
    return uint32_t(std::llround(mhz * 1e6));
}

template <std::size_t N> void copyText(std::array<uint8_t, N>& field, const char* text)
{
    field.fill(0);
    // At most N bytes are copied: longer text is cut off with no terminator, and shorter text is
    // followed by zeros.
    std::memcpy(field.data(), text, std::min(N, std::strlen(text)));
}

} // namespace

std::span<const TPloverFilterType> PloverFilterTypes()
{
    return PloverFilterTypeTable;
}

const TPloverFilterType* FindPloverFilterType(uint16_t code)
{
    const auto& t = PloverFilterTypeTable;
    const auto it = std::find_if(
        std::begin(t), std::end(t), [code](const TPloverFilterType& f) { return f.Code == code; });
    return it == std::end(t) ? nullptr : &*it;
}

std::span<const TPloverTargetModel> PloverTargetModels()
{
    return PloverTargetModelTable;
}

TSynthesizer41xxDefinitionRecord PloverSynthesizerRecord(const TPloverFilterType& type, char chain)
{
    TSynthesizer41xxDefinitionRecord r {};
    const uint32_t step = hz(type.StepMHz);
    const uint32_t channelHz = step * type.StepsPerChannel;
    r.SynthesizerTypeCode = type.Code;
    r.NStart.SetValue(10);
    r.NOffset = 0;
    r.SynthesizerChain = uint8_t(chain);
    r.FrequencyReadOnly = type.FrequencyReadOnly;
    // Example: a step of 0.025 MHz is 25000 Hz; with 8 steps per channel a channel is 200000 Hz,
    // so 5 channels give 1000000 Hz.
    r.BwMin = type.BwMinChannels * channelHz;
    r.BwMax = type.BwMaxChannels * channelHz;
    r.ChannelMin = type.ChannelMin;
    r.ChannelMax = type.ChannelMax;
    r.SawFilterBw = r.BwMax;
    r.StartFrequency = hz(type.StartFrequencyMHz);
    r.StepSize = step;
    r.SynthesizerChannelJump = type.StepsPerChannel;
    copyText(r.Description, type.Description);
    return r;
}
