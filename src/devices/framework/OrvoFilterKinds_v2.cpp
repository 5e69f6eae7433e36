/*
 * Gives each filter kind its own response to a new synthesizer A or B, and maps a kind number to
 * its class. Every SetSintA first runs TakeSynthesizerA, which stores A and loads the raster and
 * the width limits. It stops early when A is null or its raster is zero, leaving the widths as
 * they were. Otherwise the kind sets its width in channels and resets the bandwidth in Hz to the
 * minimum.
 */
#include "devices/framework/OrvoFilterKinds_v2.h"

#include <algorithm>

TClassOrvoFilterOneSynth_v2::TClassOrvoFilterOneSynth_v2(uint8_t kind)
    : TClassOrvoFilter_v2(kind)
{
    // This kind's SetBwLocked is the base's no-op, and LockBw only sets the flag, so neither of
    // them clears this lock.
    fBwLocked = true;
}

void TClassOrvoFilterOneSynth_v2::SetSintA(TClassSynthesizer41xxOrvoInfo* value)
{
    if (!TakeSynthesizerA(value))
        return;
    // No B takes part here, so the width is simply the minimum in channels.
    fBwInChannels = fBwMinInChannels;
    fBw = fBwMin;
}

TClassOrvoFilterClampedPair_v2::TClassOrvoFilterClampedPair_v2(uint8_t kind)
    : TClassOrvoFilter_v2(kind)
{
}

void TClassOrvoFilterClampedPair_v2::SetSintA(TClassSynthesizer41xxOrvoInfo* value)
{
    if (!TakeSynthesizerA(value))
        return;
    // The width follows the current distance between A and B. While B is not attached, SpanOfAandB
    // falls back to the minimum width.
    fBwInChannels = SpanOfAandB();
    fBw = fBwMin;
}

void TClassOrvoFilterClampedPair_v2::SetSintB(TClassSynthesizer41xxOrvoInfo* value)
{
    // B is stored before any check, so a null value detaches it. Without B, the window drops back
    // to its minimum width.
    fSintB = value;
    if (!value) {
        fBwInChannels = fBwMinInChannels;
        return;
    }
    const TClassSynthesizer41xxConfigData& b = value->Structure();
    if (value->Channel() > b.ChannelMax())
        value->SetChannel(b.ChannelMax());
    if (value->Channel() < b.ChannelMin())
        value->SetChannel(b.ChannelMin());
    // Without a lower edge there is no window to hold.
    if (!fSintA)
        return;

    const int aMax = fSintA->Structure().ChannelMax();
    const int minWidth = fBwMinInChannels;
    const int maxWidth = fBwMaxInChannels;
    int lo = fSintA->Channel();
    int hi = value->Channel();
    // Once the upper edge passes A's last channel, the window is pinned to A's top at the minimum
    // width.
    auto keepInsideA = [&] {
        if (hi > aMax) {
            hi = aMax;
            lo = aMax - minWidth;
        }
    };
    // Example with aMax 100, minimum 2, maximum 10, lo 95 and hi 110: the window is too wide, so
    // hi becomes 105. That passes aMax, so hi becomes 100 and lo becomes 98, giving a width of 2.
    if (hi - lo > maxWidth) {
        hi = lo + maxWidth;
        keepInsideA();
    }
    // This also catches B at or below A, where hi - lo is zero or negative. B is moved up to lo +
    // minWidth.
    if (hi - lo < minWidth) {
        hi = lo + minWidth;
        keepInsideA();
    }
    // A minimum wider than A's whole range would push A below its first channel.
    lo = std::max(lo, int(fSintA->Structure().ChannelMin()));
    fSintA->SetChannel(uint16_t(lo));
    value->SetChannel(uint16_t(hi));
    // The width is taken from the edges as they were finally written, after all clamping.
    fBwInChannels = uint16_t(hi - lo);
}

TClassOrvoFilterSpanPair_v2::TClassOrvoFilterSpanPair_v2()
    : TClassOrvoFilter_v2(7)
{
}

void TClassOrvoFilterSpanPair_v2::SetSintA(TClassSynthesizer41xxOrvoInfo* value)
{
    if (!TakeSynthesizerA(value))
        return;
    fBwInChannels = SpanOfAandB();
    fBw = fBwMin;
}

void TClassOrvoFilterSpanPair_v2::SetSintB(TClassSynthesizer41xxOrvoInfo* value)
{
    fSintB = value;
    // B is stored without clamping. The width is the plain distance between A and B, in either
    // order.
    fBwInChannels = SpanOfAandB();
}

TClassOrvoFilterFreePair_v2::TClassOrvoFilterFreePair_v2()
    : TClassOrvoFilter_v2(8)
{
}

void TClassOrvoFilterFreePair_v2::SetSintA(TClassSynthesizer41xxOrvoInfo* value)
{
    if (!TakeSynthesizerA(value))
        return;
    // The free pair does no width arithmetic with B, so its width stays at the minimum.
    fBwInChannels = fBwMinInChannels;
    fBw = fBwMin;
}

std::unique_ptr<TClassOrvoFilter_v2> MakeOrvoFilter(uint8_t kind)
{
    // Kind 0, which the definition records use for an empty slot, and every kind not listed here
    // give nullptr, so callers must check the result.
    switch (kind) {
    case 1:
    case 5:
    case 9:
    case 11:
    case 12:
    case 14:
        return std::make_unique<TClassOrvoFilterOneSynth_v2>(kind);
    case 3:
    case 15:
        return std::make_unique<TClassOrvoFilterClampedPair_v2>(kind);
    case 7:
        return std::make_unique<TClassOrvoFilterSpanPair_v2>();
    case 8:
        return std::make_unique<TClassOrvoFilterFreePair_v2>();
    default:
        return nullptr;
    }
}
