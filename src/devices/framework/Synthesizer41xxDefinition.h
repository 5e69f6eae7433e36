#pragma once
// The 130-byte synthesizer definition record of the parameter tables (packed, little-endian,
// the same bytes in the binary and the normal record), filling a definition from it, and the
// lines that describe a definition in the activity log.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/Synthesizer41xxConfigData.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little);

#pragma pack(push, 1)
// A 24-bit register value: the byte at the offset plus 256 times the next plus 65536 times the
// third.
struct TUInt24
{
    std::array<uint8_t, 3> Bytes {};
    uint32_t Value() const
    {
        return uint32_t(Bytes[0]) | uint32_t(Bytes[1]) << 8 | uint32_t(Bytes[2]) << 16;
    }
    void SetValue(uint32_t v) { Bytes = { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16) }; }
};

struct TSynthesizer41xxDefinitionRecord
{
    uint16_t SynthesizerTypeCode;
    TUInt24 RegMainConfiguration;
    TUInt24 RegPhaseDetectorGain;
    uint16_t RegRDivider;
    uint8_t RegToProgram; // 0 IF, 1 RF1, 2 RF2
    TUInt24 NStart;
    int16_t NOffset;
    uint8_t SynthesizerChain; // "U" 85, "D" 68
    uint8_t FrequencyReadOnly;
    uint8_t FixedBw;
    uint8_t SynthesizerPowerOnReadOnly;
    uint32_t BwMin;
    uint32_t BwMax;
    uint16_t ChannelMin;
    uint16_t ChannelMax;
    uint32_t FilterGuardBand;
    uint32_t SawFilterBw;
    uint32_t StartFrequency;
    uint32_t StepSize;
    uint8_t SynthesizerChannelJump;
    int8_t TemperatureSintNShift;
    BYTEARRAY40 Description;
    BYTEARRAY20 Band;
    BYTEARRAY20 SawFilterModelName;
};
#pragma pack(pop)

static_assert(sizeof(TSynthesizer41xxDefinitionRecord) == 130);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, RegToProgram) == 10);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, SynthesizerChain) == 16);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, BwMin) == 20);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, StartFrequency) == 40);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, SynthesizerChannelJump) == 48);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, Description) == 50);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, Band) == 90);
static_assert(offsetof(TSynthesizer41xxDefinitionRecord, SawFilterModelName) == 110);

// Every field of the record into the definition; texts end at their first zero byte.
void FillSynthesizerDefinition(
    TClassSynthesizer41xxConfigData& definition, const TSynthesizer41xxDefinitionRecord& record);

// "Synthesizer [n] Structure" and one line per field, without the log prefix. Frequencies use
// the locale's decimal separator.
QStringList SynthesizerStructureLogLines(
    int n, const TClassSynthesizer41xxConfigData& definition, const QLocale& locale = QLocale());
