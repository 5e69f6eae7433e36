/*
 * Holds each definition value of one synthesizer as a private field with a generated getter and
 * setter, plus two nested objects, the register selector and the chain, which callers reach by
 * reference and set in place. FillSynthesizerDefinition fills an object from a table record and
 * SynthesizerStructureLogLines reads it back as text; until a record is filled in, the object
 * keeps the defaults given below.
 */
#pragma once
// The static definition of a synthesizer, read from the parameter table: register values,
// channel raster, limits and texts. The console never computes register values; it carries the
// definition between the table and the display.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoNotifyEvent.h"
#include "devices/framework/SynthesizerChain.h"

#include <cstdint>

// Expands to a getter that returns the f-prefixed member by value and a Set-prefixed setter that
// assigns it without any check; it is undefined at the end of this header, so the name stays local
// to it.
#define ORVO_SYNTH_PROPERTY(Type, Name)                                                            \
    Type Name() const                                                                              \
    {                                                                                              \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Type value)                                                                     \
    {                                                                                              \
        f##Name = value;                                                                           \
    }

class TClassSynthesizer41xxConfigData : public TOrvoComponent
{
public:
    TClassSynthesizer41xxConfigData();

    ORVO_SYNTH_PROPERTY(uint16_t, SynthesizerTypeCode)
    ORVO_SYNTH_PROPERTY(uint32_t, RegMainConfiguration)
    ORVO_SYNTH_PROPERTY(uint32_t, RegPhaseDetectorGain)
    ORVO_SYNTH_PROPERTY(uint16_t, RegRDivider)
    ORVO_SYNTH_PROPERTY(uint32_t, NStart)
    ORVO_SYNTH_PROPERTY(int16_t, NOffset)
    ORVO_SYNTH_PROPERTY(bool, FrequencyReadOnly)
    ORVO_SYNTH_PROPERTY(bool, FixedBw)
    ORVO_SYNTH_PROPERTY(bool, SynthesizerPowerOnOffReadOnly)
    ORVO_SYNTH_PROPERTY(uint32_t, BwMin)
    ORVO_SYNTH_PROPERTY(uint32_t, BwMax)
    ORVO_SYNTH_PROPERTY(uint16_t, ChannelMin)
    ORVO_SYNTH_PROPERTY(uint16_t, ChannelMax)
    ORVO_SYNTH_PROPERTY(uint32_t, FilterGuardBand)
    ORVO_SYNTH_PROPERTY(uint32_t, SawFilterBw)
    ORVO_SYNTH_PROPERTY(uint32_t, StartFrequency)
    ORVO_SYNTH_PROPERTY(uint32_t, StepSize)
    ORVO_SYNTH_PROPERTY(uint8_t, SynthesizerChannelJump)
    ORVO_SYNTH_PROPERTY(int8_t, TemperatureSintNShift)
    ORVO_SYNTH_PROPERTY(STR40, Description)
    ORVO_SYNTH_PROPERTY(STR20, Band)
    ORVO_SYNTH_PROPERTY(STR20, SawFilterModelName)
    ORVO_SYNTH_PROPERTY(bool, SynthesizerPowerOnReadOnly)

    TClassSynthesizer41xxRegToProgram& RegToProgram() { return fRegToProgram; }
    const TClassSynthesizer41xxRegToProgram& RegToProgram() const { return fRegToProgram; }
    // The non-const form lets FillSynthesizerDefinition set the chain in place through SetChain.
    TClassSynthesizerChain& Chain() { return fSynthesizerChain; }
    const TClassSynthesizerChain& Chain() const { return fSynthesizerChain; }

private:
    uint16_t fSynthesizerTypeCode = 0;
    uint32_t fRegMainConfiguration = 0; // 24 bits used
    uint32_t fRegPhaseDetectorGain = 0; // 24 bits used
    uint16_t fRegRDivider = 0;
    TClassSynthesizer41xxRegToProgram fRegToProgram;
    uint32_t fNStart = 0; // 24 bits used
    int16_t fNOffset = 0;
    // The constructor sets this to the uplink chain.
    TClassSynthesizerChain fSynthesizerChain;
    bool fFrequencyReadOnly = false;
    bool fFixedBw = false;
    bool fSynthesizerPowerOnOffReadOnly = false;
    uint32_t fBwMin = 0;
    uint32_t fBwMax = 0;
    // The channel limits start at 1 and 1, a one-channel range, until a table sets them.
    uint16_t fChannelMin = 1;
    uint16_t fChannelMax = 1;
    uint32_t fFilterGuardBand = 0;
    uint32_t fSawFilterBw = 0;
    uint32_t fStartFrequency = 0;
    uint32_t fStepSize = 0;
    uint8_t fSynthesizerChannelJump = 1;
    int8_t fTemperatureSintNShift = 100;
    // The constructor fills this with 40 blanks; the band and the SAW filter name get 20 each.
    STR40 fDescription;
    STR20 fBand;
    STR20 fSawFilterModelName;
    // FillSynthesizerDefinition sets this flag from the table, and the structure log prints it.
    bool fSynthesizerPowerOnReadOnly = false;
};

#undef ORVO_SYNTH_PROPERTY
