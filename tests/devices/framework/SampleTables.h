#pragma once
// Parameter tables used as fixtures: one shaped like a real 853-byte image with its 860-byte
// normal record, and one whose image is an exact multiple of the block size while its normal
// record is not, so the device counts a block that lies wholly beyond the image.

#include "devices/framework/OrvoParametersTable.h"

#pragma pack(push, 1)
struct TSampleParametersBinaryStruct
{
    uint16_t ParametersCount;
    BYTEARRAY05 DeviceType;
    BYTEARRAY40 DeviceCIU;
    BYTEARRAY24 DeviceCustomerModel;
    BYTEARRAY100 DeviceDescription;
    BYTEARRAY20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    BYTEARRAY100 DeviceFilterDescription;
    std::array<uint8_t, 8> ChainBytes;
    uint16_t ADValorRefMV;
    uint16_t ADMaxValue;
    uint8_t DeviceSynthesizersCount;
    std::array<std::array<uint8_t, 130>, 4> SynthesizerParameters;
    std::array<std::array<uint8_t, 7>, 4> FilterStructureParameters;
};
#pragma pack(pop)

struct TSampleParametersStruct
{
    uint16_t ParametersCount;
    STR05 DeviceType;
    STR40 DeviceCIU;
    STR24 DeviceCustomerModel;
    STR100 DeviceDescription;
    STR20 DeviceClassName;
    uint8_t DeviceClassIconNumber;
    STR100 DeviceFilterDescription;
    std::array<uint8_t, 8> ChainBytes;
    uint16_t ADValorRefMV;
    uint16_t ADMaxValue;
    uint8_t DeviceSynthesizersCount;
    std::array<std::array<uint8_t, 130>, 4> SynthesizerParameters;
    std::array<std::array<uint8_t, 7>, 4> FilterStructureParameters;
};

static_assert(sizeof(TSampleParametersBinaryStruct) == 853);
static_assert(sizeof(TSampleParametersStruct) == 860);
static_assert(offsetof(TSampleParametersBinaryStruct, FilterStructureParameters) == 825);
static_assert(offsetof(TSampleParametersStruct, ADValorRefMV) == 306);
static_assert(offsetof(TSampleParametersStruct, FilterStructureParameters) == 831);

struct TSampleFieldList
    : TOrvoParameterFieldList<TSampleParametersBinaryStruct, TSampleParametersStruct>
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
        ORVO_FIELD(ChainBytes),
        ORVO_FIELD(ADValorRefMV),
        ORVO_FIELD(ADMaxValue),
        ORVO_FIELD(DeviceSynthesizersCount),
        ORVO_FIELD(SynthesizerParameters),
        ORVO_FIELD(FilterStructureParameters),
    };
};

class TSampleParametersClass : public TOrvoParametersTable<TSampleFieldList>
{
};

// 640 bytes of image (ten whole blocks) and a 650-byte normal record: eleven blocks.
#pragma pack(push, 1)
struct TEvenParametersBinaryStruct
{
    std::array<BYTEARRAY20, 2> Names;
    std::array<uint8_t, 600> Rest;
};
#pragma pack(pop)

struct TEvenParametersStruct
{
    std::array<STR20, 2> Names;
    std::array<uint8_t, 600> Rest;
    std::array<uint8_t, 8> Spare; // kept by the program only, never sent
};
static_assert(sizeof(TEvenParametersBinaryStruct) == 640 && sizeof(TEvenParametersStruct) == 650);

struct TEvenFieldList : TOrvoParameterFieldList<TEvenParametersBinaryStruct, TEvenParametersStruct>
{
    static constexpr std::array Fields {
        ORVO_FIELD(Names),
        ORVO_FIELD(Rest),
    };
};

class TEvenParametersClass : public TOrvoParametersTable<TEvenFieldList>
{
};
