#pragma once
// Channel arithmetic of the filter viewers, free of widgets: the viewers call these with the
// synthesizer's channel range and the filter's widths, then show the result and program the
// synthesizers. Every result stays inside the range, whatever the input.

#include <cstdint>

struct TChannelRange
{
    int Min = 1;
    int Max = 1;
};

struct TChannelWindow
{
    int Start = 0;
    int End = 0;
    bool operator==(const TChannelWindow&) const = default;
};

// How wide a filter may be: a locked filter keeps exactly `LockedWidth` channels; an unlocked one
// stays between BwMinInChannels and BwMaxInChannels.
struct TWidthRule
{
    bool Locked = false;
    int LockedWidth = 0;
    int BwMinInChannels = 0;
    int BwMaxInChannels = 0;
};

// The start channel was typed or stepped: clamp it, then move the end to respect the width rule.
TChannelWindow StartChannelChanged(
    int enteredStart, int currentEnd, TChannelRange range, const TWidthRule& rule);
// The mirror image for the end channel: the start moves below the end.
TChannelWindow EndChannelChanged(
    int enteredEnd, int currentStart, TChannelRange range, const TWidthRule& rule);

// The bandwidth box changed: the new locked width in channels (the previous one when the channel
// spacing is unknown) and the window that results from applying it at the current start.
struct TBandwidthChange
{
    int WidthInChannels = 0;
    TChannelWindow Window;
};
TBandwidthChange BandwidthChanged(double bandwidthMHz, double hzPerChannel, int previousWidth,
    int currentStart, TChannelRange range, const TWidthRule& rule);

// Positioning buttons of a two-edge filter (start and end) of the given width.
TChannelWindow PositionLow(TChannelRange range, int width);
TChannelWindow PositionUp(TChannelRange range, int width);
TChannelWindow PositionCenter(TChannelRange range, int width);

// Positioning of a filter set by its start channel alone (kinds whose end follows from the
// filter's own width). Up puts the window against the top of the band, Low against the bottom.
int StartOnlyLow(TChannelRange range);
int StartOnlyUp(TChannelRange range, int width);
int StartOnlyCenter(TChannelRange range, int width);

// Kind 9/11/12: an end typed below the start first pulls the start down to it, then the
// unlocked width rules apply.
TChannelWindow StartEndWithLimits(int start, int end, bool endChanged, TChannelRange range,
    int bwMinInChannels, int bwMaxInChannels);

// The frequency of a channel: channel 1 lies on the synthesizer's start frequency and every further
// channel one channel width (synthesizer steps per channel times the step) above it. Exact in
// whole hertz, whatever the band.
int64_t ChannelFrequencyHz(int channel, uint32_t startFrequencyHz, uint64_t hzPerChannel);

// Frequency boxes (MHz) standing for channels.
int ChannelFromFrequencyMHz(double mhz, double startFrequencyHz, double stepHz);
double FrequencyMHzFromChannel(int channel, int channelMin, double startFrequencyHz, double stepHz);

// Centre-frequency filters: the centre rule that fixes the start channel, the channel of a typed
// centre frequency and the start channel it gives.
int CenterRuleStart(int start, TChannelRange range, int bwMinInChannels, int bwMaxInChannels);
int ChannelFromCenterFrequencyMHz(
    double mhz, double startFrequencyHz, double stepHz, int channelJump);
int StartFromCenterChannel(int centerChannel, int channelOffset);
double CenterFrequencyMHz(int start, int channelOffset, int channelMin, int channelJump,
    double stepHz, double startFrequencyHz);

// A bandwidth in whole channels, rounded to the nearest (the widths a viewer keeps for its
// BwMin and Full Band buttons); 0 when the channel spacing is unknown.
int ChannelsInBandwidth(double hz, double hzPerChannel);

// Bandwidth boxes show kHz for narrow filters (maximum below 1 MHz), MHz otherwise.
bool BandwidthInKHz(double bwMaxHz);

// The chain's gain budget: nominal gain less attenuation and AGC attenuation, signed.
int EffectiveGain(int gain, int attenuation, int agc);
