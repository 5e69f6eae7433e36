#pragma once
// The Plover parameter table: a 448-byte device image (8 blocks of 64 by the block rule) with
// its 454-byte record. The console never reads it in blocks: it fills the record from the
// replies (identity, chain data, synthesizer definitions from the built-in filter types) and
// writes its identity blocks after a change of model.

#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/OrvoParametersTable.h"
#include "devices/framework/Synthesizer41xxDefinition.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int PloverSynthesizerSlots = 2;

#pragma pack(push, 1)
struct TPloverParametersBinaryStruct
{
    uint8_t ParametersCount;
    uint16_t ParameterTableNumber;
    uint8_t DevicePAInstalled;
    uint8_t DeviceAttenuatorsInstalled;
    uint8_t DeviceAlarmsInstalled;
    uint8_t DeviceAGCInstalled;
    uint8_t DevicePowerOutSensorsInstalled;
    uint8_t DeviceFiltersInstalled;
    uint8_t DeviceTemperatureSensorInstalled;
    uint8_t DeviceUplinkInstalled;
    uint8_t DeviceDownlinkFiltersInstalled;
    uint8_t DeviceCant25KHzFilters;
    uint8_t DeviceCant160KHzFilters;
    uint8_t DeviceCant1250KHzFilters;
    uint8_t DeviceCant5000KHzFilters;
    uint8_t DeviceCantBwSelectiveFilters;
    uint8_t DeviceCantCustomSelectiveFilters;
    BYTEARRAY05 DeviceType;
    BYTEARRAY24 DeviceCustomerModel;
    BYTEARRAY100 DeviceDescription;
    BYTEARRAY20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    uint8_t DeviceUplinkGaindb;
    uint8_t DeviceDownlinkGaindb;
    uint8_t DeviceUplinkPowerdbm;
    uint8_t DeviceDownlinkPowerdbm;
    uint8_t DeviceUplinkAttenuationRangedb;
    uint8_t DeviceDownlinkAttenuationRangedb;
    uint8_t DeviceDownlinkAGCAttenuationRangedb;
    uint8_t DeviceUplinkAGCAttenuationRangedb;
    uint16_t ADValorRefMV;
    uint16_t ADMaxValue;
    uint8_t DeviceSynthesizersCount;
    std::array<TSynthesizer41xxDefinitionRecord, PloverSynthesizerSlots> SynthesizerParameters;
    TOrvoFilterDefinition7 FilterStructureParameters;
};
#pragma pack(pop)

struct TPloverParametersStruct
{
    uint8_t ParametersCount;
    uint16_t ParameterTableNumber;
    uint8_t DevicePAInstalled;
    uint8_t DeviceAttenuatorsInstalled;
    uint8_t DeviceAlarmsInstalled;
    uint8_t DeviceAGCInstalled;
    uint8_t DevicePowerOutSensorsInstalled;
    uint8_t DeviceFiltersInstalled;
    uint8_t DeviceTemperatureSensorInstalled;
    uint8_t DeviceUplinkInstalled;
    uint8_t DeviceDownlinkFiltersInstalled;
    uint8_t DeviceCant25KHzFilters;
    uint8_t DeviceCant160KHzFilters;
    uint8_t DeviceCant1250KHzFilters;
    uint8_t DeviceCant5000KHzFilters;
    uint8_t DeviceCantBwSelectiveFilters;
    uint8_t DeviceCantCustomSelectiveFilters;
    STR05 DeviceType;
    STR24 DeviceCustomerModel;
    STR100 DeviceDescription;
    STR20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    uint8_t DeviceUplinkGaindb;
    uint8_t DeviceDownlinkGaindb;
    uint8_t DeviceUplinkPowerdbm;
    uint8_t DeviceDownlinkPowerdbm;
    uint8_t DeviceUplinkAttenuationRangedb;
    uint8_t DeviceDownlinkAttenuationRangedb;
    uint8_t DeviceDownlinkAGCAttenuationRangedb;
    uint8_t DeviceUplinkAGCAttenuationRangedb;
    uint16_t ADValorRefMV;
    uint16_t ADMaxValue;
    uint8_t DeviceSynthesizersCount;
    std::array<TSynthesizer41xxDefinitionRecord, PloverSynthesizerSlots> SynthesizerParameters;
    TOrvoFilterDefinition7 FilterStructureParameters;
};

static_assert(sizeof(TPloverParametersBinaryStruct) == 448);
static_assert(sizeof(TPloverParametersStruct) == 454);
static_assert(offsetof(TPloverParametersBinaryStruct, DeviceType) == 18);
static_assert(offsetof(TPloverParametersBinaryStruct, DeviceUplinkGaindb) == 168);
static_assert(offsetof(TPloverParametersBinaryStruct, SynthesizerParameters) == 181);

struct TPloverFieldList
    : TOrvoParameterFieldList<TPloverParametersBinaryStruct, TPloverParametersStruct>
{
    static constexpr std::array Fields {
        ORVO_FIELD(ParametersCount),
        ORVO_FIELD(ParameterTableNumber),
        ORVO_FIELD(DevicePAInstalled),
        ORVO_FIELD(DeviceAttenuatorsInstalled),
        ORVO_FIELD(DeviceAlarmsInstalled),
        ORVO_FIELD(DeviceAGCInstalled),
        ORVO_FIELD(DevicePowerOutSensorsInstalled),
        ORVO_FIELD(DeviceFiltersInstalled),
        ORVO_FIELD(DeviceTemperatureSensorInstalled),
        ORVO_FIELD(DeviceUplinkInstalled),
        ORVO_FIELD(DeviceDownlinkFiltersInstalled),
        ORVO_FIELD(DeviceCant25KHzFilters),
        ORVO_FIELD(DeviceCant160KHzFilters),
        ORVO_FIELD(DeviceCant1250KHzFilters),
        ORVO_FIELD(DeviceCant5000KHzFilters),
        ORVO_FIELD(DeviceCantBwSelectiveFilters),
        ORVO_FIELD(DeviceCantCustomSelectiveFilters),
        ORVO_FIELD(DeviceType),
        ORVO_FIELD(DeviceCustomerModel),
        ORVO_FIELD(DeviceDescription),
        ORVO_FIELD(DeviceClassName),
        ORVO_FIELD(DeviceClassIconNumber),
        ORVO_FIELD(DeviceUplinkGaindb),
        ORVO_FIELD(DeviceDownlinkGaindb),
        ORVO_FIELD(DeviceUplinkPowerdbm),
        ORVO_FIELD(DeviceDownlinkPowerdbm),
        ORVO_FIELD(DeviceUplinkAttenuationRangedb),
        ORVO_FIELD(DeviceDownlinkAttenuationRangedb),
        ORVO_FIELD(DeviceDownlinkAGCAttenuationRangedb),
        ORVO_FIELD(DeviceUplinkAGCAttenuationRangedb),
        ORVO_FIELD(ADValorRefMV),
        ORVO_FIELD(ADMaxValue),
        ORVO_FIELD(DeviceSynthesizersCount),
        ORVO_FIELD(SynthesizerParameters),
        ORVO_FIELD(FilterStructureParameters),
    };
};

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
