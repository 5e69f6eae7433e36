/*
 * Computes filter channel windows, positions and channel-to-frequency conversions as pure
 * functions over a TChannelRange and a width rule. StartChannelChanged and EndChannelChanged clamp
 * the edited edge, move the other edge to keep the width within its limits, and slide the window
 * back when it crosses the band's edge. insideRange then clamps both edges. BandwidthChanged and
 * StartEndWithLimits build a locked or unlocked rule on the spot and reuse those two functions.
 */
#include "devices/channels/ChannelRules.h"

#include <algorithm>
#include <cmath>

namespace {

int clampTo(int v, TChannelRange r)
{
    // The upper bound is max(Min, Max), so a range with Max below Min collapses to Min. std::clamp
    // is never given an inverted pair.
    return std::clamp(v, r.Min, std::max(r.Min, r.Max));
}

// A window wider than the band would leave it at one edge or the other; keep both edges inside.
TChannelWindow insideRange(TChannelWindow w, TChannelRange r)
{
    w.Start = clampTo(w.Start, r);
    w.End = clampTo(w.End, r);
    return w;
}

int roundToInt(double v)
{
    // NaN and infinities give 0. Finite values are clamped to ±2e9 before lround, so the result
    // fits in an int.
    if (!std::isfinite(v))
        return 0;
    return int(std::lround(std::clamp(v, -2.0e9, 2.0e9)));
}

} // namespace

TChannelWindow StartChannelChanged(
    int enteredStart, int currentEnd, TChannelRange range, const TWidthRule& rule)
{
    int a = clampTo(enteredStart, range);
    int b = currentEnd;
    const int max = range.Max;
    // Both checks use the same width, so the end lands at start + w unless the band's top pushes
    // the window down. Range 1..100, w 10, start 95: b = 105 > 100, so the window is 90..100.
    if (rule.Locked) {
        const int w = rule.LockedWidth;
        if (b - a > w) {
            b = a + w;
            if (b > max) {
                a = max - w;
                b = max;
            }
        }
        if (b - a < w) {
            b = a + w;
            if (b > max) {
                a = max - w;
                b = max;
            }
        }
    } else {
        if (b - a > rule.BwMaxInChannels) {
            b = a + rule.BwMaxInChannels;
            // When the widest end overshoots the top, the start moves to Max - BwMin. Range
            // 1..100, BwMin 5, BwMax 20, start 90, end 120: b = 110 > 100, so the window is
            // 95..100.
            if (b > max) {
                a = max - rule.BwMinInChannels;
                b = max;
            }
        }
        if (b - a < rule.BwMinInChannels) {
            b = a + rule.BwMinInChannels;
            if (b > max) {
                a = max - rule.BwMinInChannels;
                b = max;
            }
        }
    }
    return insideRange({ a, b }, range);
}

TChannelWindow EndChannelChanged(
    int enteredEnd, int currentStart, TChannelRange range, const TWidthRule& rule)
{
    int e = clampTo(enteredEnd, range);
    int s = currentStart;
    const int min = range.Min;
    // Each helper pulls the start to end - w. If that falls below Min, the window is pinned at
    // Min..Min + w, and insideRange clamps it if w exceeds the band.
    auto keepAtMost = [&](int w) {
        if (e - s > w) {
            s = e - w;
            if (s < min) {
                s = min;
                e = min + w;
            }
        }
    };
    auto keepAtLeast = [&](int w) {
        if (e - s < w) {
            s = e - w;
            if (s < min) {
                s = min;
                e = min + w;
            }
        }
    };
    if (rule.Locked) {
        keepAtMost(rule.LockedWidth);
        keepAtLeast(rule.LockedWidth);
    } else {
        keepAtMost(rule.BwMaxInChannels);
        keepAtLeast(rule.BwMinInChannels);
    }
    return insideRange({ s, e }, range);
}

TBandwidthChange BandwidthChanged(double bandwidthMHz, double hzPerChannel, int previousWidth,
    int currentStart, TChannelRange range, const TWidthRule& rule)
{
    TBandwidthChange out;
    // Without a channel spacing the width cannot be converted; keep the one we had.
    out.WidthInChannels = hzPerChannel > 0
        ? std::max(0, roundToInt(bandwidthMHz * 1e6 / hzPerChannel))
        : previousWidth;
    const int w = out.WidthInChannels;
    int start = currentStart;
    int end = start + w;
    // Slides the window down before the rule runs, so the new width fits under the band's top.
    if (end > range.Max) {
        start = range.Max - w;
        end = range.Max;
    }
    TWidthRule applied = rule;
    // Only the width is replaced. A locked filter takes the new width; an unlocked one is still
    // held by its BwMin and BwMax.
    applied.LockedWidth = w;
    out.Window = StartChannelChanged(start, end, range, applied);
    return out;
}

TChannelWindow PositionLow(TChannelRange range, int width)
{
    return insideRange({ range.Min, range.Min + width }, range);
}

TChannelWindow PositionUp(TChannelRange range, int width)
{
    return insideRange({ range.Max - width, range.Max }, range);
}

TChannelWindow PositionCenter(TChannelRange range, int width)
{
    // Integer midpoint less half the width, never below Min. Range 1..100, width 10: 101/2 - 5 =
    // 45, giving 45..55.
    int start = std::max(range.Min, (range.Max + range.Min) / 2 - width / 2);
    int end = start + width;
    if (end > range.Max) {
        start = range.Max - width;
        end = range.Max;
    }
    return insideRange({ start, end }, range);
}

int StartOnlyLow(TChannelRange range)
{
    return range.Min;
}

int StartOnlyUp(TChannelRange range, int width)
{
    return clampTo(range.Max - width, range);
}

int StartOnlyCenter(TChannelRange range, int width)
{
    return clampTo(range.Min + (range.Max - range.Min) / 2 - width / 2, range);
}

TChannelWindow StartEndWithLimits(int start, int end, bool endChanged, TChannelRange range,
    int bwMinInChannels, int bwMaxInChannels)
{
    const TWidthRule unlocked { false, 0, bwMinInChannels, bwMaxInChannels };
    if (endChanged) {
        const int e = clampTo(end, range);
        // An end typed below the start first pulls the start down to it. EndChannelChanged then
        // widens the window downward from there.
        const int s = e < start ? e : start;
        return EndChannelChanged(e, s, range, unlocked);
    }
    return StartChannelChanged(start, end, range, unlocked);
}

int64_t ChannelFrequencyHz(int channel, uint32_t startFrequencyHz, uint64_t hzPerChannel)
{
    // Computed in 64 bits so large spacings cannot overflow. Channel 3 with a 1,000,000,000 Hz
    // start and 12,500 Hz per channel gives 1,000,025,000 Hz.
    return (int64_t(channel) - 1) * int64_t(hzPerChannel) + startFrequencyHz;
}

int ChannelFromFrequencyMHz(double mhz, double startFrequencyHz, double stepHz)
{
    if (stepHz <= 0)
        return 1;
    // The +1 puts channel 1 on the start frequency. A step of zero or less gives channel 1.
    return roundToInt((mhz * 1e6 - startFrequencyHz) / stepHz) + 1;
}

double FrequencyMHzFromChannel(int channel, int channelMin, double startFrequencyHz, double stepHz)
{
    // Channel channelMin lies on the start frequency here.
    return double(channel - channelMin) * stepHz / 1e6 + startFrequencyHz / 1e6;
}

int CenterRuleStart(int start, TChannelRange range, int bwMinInChannels, int bwMaxInChannels)
{
    int s = start;
    int e = s + bwMaxInChannels;
    if (e > range.Max)
        e = range.Max;
    if (e < range.Min)
        e = range.Min;
    // The end is assumed at start + BwMax and clamped into the band, and the start is then moved
    // to respect the limits. Range 1..100, BwMin 5, BwMax 20, start 98: e = 100 and e - s = 2 < 5,
    // so s = 95.
    if (e - s > bwMaxInChannels) {
        s = e - bwMaxInChannels;
        if (s < range.Min)
            s = range.Min;
    }
    if (e - s < bwMinInChannels) {
        s = e - bwMinInChannels;
        if (s < range.Min)
            s = range.Min;
    }
    return s;
}

int ChannelFromCenterFrequencyMHz(
    double mhz, double startFrequencyHz, double stepHz, int channelJump)
{
    // One centre channel spans channelJump synthesizer steps. A zero or negative span gives
    // channel 1.
    const double perChannel = stepHz * channelJump;
    if (perChannel <= 0)
        return 1;
    return roundToInt((mhz * 1e6 - startFrequencyHz) / perChannel + 1);
}

int StartFromCenterChannel(int centerChannel, int channelOffset)
{
    // A centre at or below the offset gives start channel 1, so the start is never 0 or negative.
    return centerChannel > channelOffset ? centerChannel - channelOffset : 1;
}

double CenterFrequencyMHz(int start, int channelOffset, int channelMin, int channelJump,
    double stepHz, double startFrequencyHz)
{
    return double(start + channelOffset - channelMin) * channelJump * stepHz / 1e6
        + startFrequencyHz / 1e6;
}

int ChannelsInBandwidth(double hz, double hzPerChannel)
{
    if (hzPerChannel <= 0)
        return 0;
    return std::max(0, roundToInt(hz / hzPerChannel));
}

bool BandwidthInKHz(double bwMaxHz)
{
    // The limit is 999,999 Hz, so a maximum of exactly 1 MHz is shown in MHz.
    return bwMaxHz <= 999999.0;
}

int EffectiveGain(int gain, int attenuation, int agc)
{
    // Not clamped: the result goes negative when attenuation and AGC together exceed the gain.
    return gain - attenuation - agc;
}
