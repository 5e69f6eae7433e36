#pragma once
// The Plover parameter table: a 448-byte device image (8 blocks of 64 by the block rule) with
// its 454-byte record. The console never reads it in blocks: it fills the record from the
// replies (identity, chain data, synthesizer definitions from the built-in filter types) and
// writes its identity blocks after a change of model.

#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/Synthesizer41xxDefinition.h"
#include "devices/models/plover/PloverFamilyParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int PloverSynthesizerSlots = 2;

using TPloverSynthesizerRecords
    = std::array<TSynthesizer41xxDefinitionRecord, PloverSynthesizerSlots>;

// The fields in the order of the device image (see PloverFamilyParameters.h).
#define PLOVER_PARAMETER_FIELDS(FIELD, TEXT)                                                       \
    FIELD(uint8_t, ParametersCount)                                                                \
    FIELD(uint16_t, ParameterTableNumber)                                                          \
    FIELD(uint8_t, DevicePAInstalled)                                                              \
    FIELD(uint8_t, DeviceAttenuatorsInstalled)                                                     \
    FIELD(uint8_t, DeviceAlarmsInstalled)                                                          \
    FIELD(uint8_t, DeviceAGCInstalled)                                                             \
    FIELD(uint8_t, DevicePowerOutSensorsInstalled)                                                 \
    FIELD(uint8_t, DeviceFiltersInstalled)                                                         \
    FIELD(uint8_t, DeviceTemperatureSensorInstalled)                                               \
    FIELD(uint8_t, DeviceUplinkInstalled)                                                          \
    FIELD(uint8_t, DeviceDownlinkFiltersInstalled)                                                 \
    FIELD(uint8_t, DeviceCant25KHzFilters)                                                         \
    FIELD(uint8_t, DeviceCant160KHzFilters)                                                        \
    FIELD(uint8_t, DeviceCant1250KHzFilters)                                                       \
    FIELD(uint8_t, DeviceCant5000KHzFilters)                                                       \
    FIELD(uint8_t, DeviceCantBwSelectiveFilters)                                                   \
    FIELD(uint8_t, DeviceCantCustomSelectiveFilters)                                               \
    TEXT(05, DeviceType)                                                                           \
    TEXT(24, DeviceCustomerModel)                                                                  \
    TEXT(100, DeviceDescription)                                                                   \
    TEXT(20, DeviceClassName)                                                                      \
    FIELD(uint8_t, DeviceClassIconNumber)                                                          \
    PLOVER_CHAIN_FIELDS(FIELD)                                                                     \
    FIELD(TPloverSynthesizerRecords, SynthesizerParameters)                                        \
    FIELD(TOrvoFilterDefinition7, FilterStructureParameters)

#pragma pack(push, 1)
struct TPloverParametersBinaryStruct
{
    PLOVER_PARAMETER_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_BINARY_TEXT)
};
#pragma pack(pop)

struct TPloverParametersStruct
{
    PLOVER_PARAMETER_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_RECORD_TEXT)
};

static_assert(sizeof(TPloverParametersBinaryStruct) == 448);
static_assert(sizeof(TPloverParametersStruct) == 454);
static_assert(offsetof(TPloverParametersBinaryStruct, DeviceType) == 18);
static_assert(offsetof(TPloverParametersBinaryStruct, DeviceUplinkGaindb) == 168);
static_assert(offsetof(TPloverParametersBinaryStruct, SynthesizerParameters) == 181);

struct TPloverFieldList
    : TOrvoParameterFieldList<TPloverParametersBinaryStruct, TPloverParametersStruct>
{
    static constexpr std::array Fields { PLOVER_PARAMETER_FIELDS(
        ORVO_TABLE_FIELD_ENTRY, ORVO_TABLE_FIELD_ENTRY) };
};
#undef PLOVER_PARAMETER_FIELDS

// The chain data of an information page 0, in the order the page carries it.
struct TPloverChainData
{
    uint8_t UplinkGain = 0;
    uint8_t DownlinkGain = 0;
    uint8_t UplinkPower = 0;
    uint8_t DownlinkPower = 0;
    uint8_t UplinkAttenuationRange = 0;
    uint8_t DownlinkAttenuationRange = 0;
    uint8_t UplinkAGCRange = 0;
    uint8_t DownlinkAGCRange = 0;
    bool operator==(const TPloverChainData&) const = default;
};

class TPloverParametersClass : public TOrvoParametersTable<TPloverFieldList>
{
public:
    // Two synthesizers, and one filter of kind 9 on both: the device reports neither in a page,
    // so the table is born with them.
    TPloverParametersClass();
    // The chain data of information page 0, into the record.
    void SetDeviceInfo0Parameters(const TPloverChainData& chain);
    TPloverChainData DeviceInfo0Parameters() const;
};
static_assert(TPloverParametersClass::DefaultBlockCount == 8);
