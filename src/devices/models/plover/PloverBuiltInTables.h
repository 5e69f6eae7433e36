#pragma once
// Data of the Plover range that the device does not carry itself: the filter types its
// information page names by code (each gives a synthesizer definition), and the target models
// of a change of model. The rows live in PloverBuiltInTables.inc.

#include "devices/framework/Synthesizer41xxDefinition.h"

#include <cstdint>
#include <span>

struct TPloverFilterType
{
    uint16_t Code;
    double StartFrequencyMHz;
    uint8_t FrequencyReadOnly;
    uint16_t ChannelMin;
    uint16_t ChannelMax;
    double StepMHz;
    uint8_t StepsPerChannel;
    uint16_t BwMaxChannels; // largest bandwidth, in channels
    uint16_t BwMinChannels; // smallest bandwidth, in channels
    const char* Description;
};

struct TPloverTargetModel
{
    const char* CustomerModel; // up to 24 characters
    const char* Description; // up to 100 characters
    uint8_t UplinkPower;
    uint8_t DownlinkPower;
    uint8_t UplinkGain;
    uint8_t DownlinkGain;
};

// The 199 filter types, and the one of a code (nullptr for a code the range does not have).
std::span<const TPloverFilterType> PloverFilterTypes();
const TPloverFilterType* FindPloverFilterType(uint16_t code);

// The 21 models a Plover may be changed into.
std::span<const TPloverTargetModel> PloverTargetModels();

// The synthesizer definition a filter type gives: start frequency and step in Hz, channel range,
// bandwidths (channels x steps per channel x step), NStart 10, NOffset 0, the chain ("U" or "D"),
// the type code and the description.
TSynthesizer41xxDefinitionRecord PloverSynthesizerRecord(const TPloverFilterType& type, char chain);
