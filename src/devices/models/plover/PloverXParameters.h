#pragma once
// The PloverX parameter table: an 853-byte device image read and written in 14 blocks of 64
// bytes, and the 860-byte record the program works with.

#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/OrvoParametersTable.h"
#include "devices/framework/Synthesizer41xxDefinition.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int PloverXSynthesizerSlots = 4;
inline constexpr int PloverXFilterSlots = 4;

#pragma pack(push, 1)
struct TPloverXParametersBinaryStruct
{
    uint16_t ParametersCount;
    BYTEARRAY05 DeviceType;
    BYTEARRAY40 DeviceCIU;
    BYTEARRAY24 DeviceCustomerModel;
    BYTEARRAY100 DeviceDescription;
    BYTEARRAY20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    BYTEARRAY100 DeviceFilterDescription;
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
    std::array<TSynthesizer41xxDefinitionRecord, PloverXSynthesizerSlots> SynthesizerParameters;
    std::array<TOrvoFilterDefinition7, PloverXFilterSlots> FilterStructureParameters;
};
#pragma pack(pop)

struct TPloverXParametersStruct
{
    uint16_t ParametersCount;
    STR05 DeviceType;
    STR40 DeviceCIU;
    STR24 DeviceCustomerModel;
    STR100 DeviceDescription;
    STR20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    STR100 DeviceFilterDescription;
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
    std::array<TSynthesizer41xxDefinitionRecord, PloverXSynthesizerSlots> SynthesizerParameters;
    std::array<TOrvoFilterDefinition7, PloverXFilterSlots> FilterStructureParameters;
};

static_assert(sizeof(TPloverXParametersBinaryStruct) == 853);
static_assert(sizeof(TPloverXParametersStruct) == 860);
static_assert(offsetof(TPloverXParametersBinaryStruct, DeviceClassName) == 171);
static_assert(offsetof(TPloverXParametersBinaryStruct, DeviceUplinkGaindb) == 292);
static_assert(offsetof(TPloverXParametersBinaryStruct, ADValorRefMV) == 300);
static_assert(offsetof(TPloverXParametersBinaryStruct, SynthesizerParameters) == 305);
static_assert(offsetof(TPloverXParametersBinaryStruct, FilterStructureParameters) == 825);
static_assert(offsetof(TPloverXParametersStruct, DeviceCIU) == 8);
static_assert(offsetof(TPloverXParametersStruct, DeviceClassIconNumber) == 196);
static_assert(offsetof(TPloverXParametersStruct, DeviceUplinkGaindb) == 298);
static_assert(offsetof(TPloverXParametersStruct, ADValorRefMV) == 306);
static_assert(offsetof(TPloverXParametersStruct, SynthesizerParameters) == 311);
static_assert(offsetof(TPloverXParametersStruct, FilterStructureParameters) == 831);

struct TPloverXFieldList
    : TOrvoParameterFieldList<TPloverXParametersBinaryStruct, TPloverXParametersStruct>
{
    static constexpr std::array Fields {
        ORVO_FIELD(ParametersCount),
        ORVO_FIELD(DeviceType),
        ORVO_FIELD(DeviceCIU),
        ORVO_FIELD(DeviceCustomerModel),
        ORVO_FIELD(DeviceDescription),
        ORVO_FIELD(DeviceClassName),
        ORVO_FIELD(DeviceClassIconNumber),
        ORVO_FIELD(DeviceFilterDescription),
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

// ParametersCount is carried and shown as the table's first word; the console gives it no
// further meaning.
class TPloverXParametersClass : public TOrvoParametersTable<TPloverXFieldList>
{
};
static_assert(TPloverXParametersClass::DefaultBlockCount == 14);
