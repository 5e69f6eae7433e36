#pragma once
// The Swift family's parameter table, the same for all five members: the identity alone, a
// 191-byte image read as three 64-byte blocks (the last one carries 63 bytes and is padded).

#include "devices/framework/OrvoParametersTable.h"

#include <cstddef>
#include <cstdint>

#define SWIFT_PARAMETER_FIELDS(FIELD, TEXT) ORVO_TABLE_IDENTITY_FIELDS(FIELD, TEXT)

#pragma pack(push, 1)
struct TSwiftParametersBinaryStruct
{
    SWIFT_PARAMETER_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_BINARY_TEXT)
};
#pragma pack(pop)

struct TSwiftParametersStruct
{
    SWIFT_PARAMETER_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_RECORD_TEXT)
    // Kept by the console only; the image has no room for it.
    uint8_t DeviceClassIconNumber = 0;
};

static_assert(sizeof(TSwiftParametersBinaryStruct) == 191);
static_assert(offsetof(TSwiftParametersBinaryStruct, DeviceCIU) == 7);
static_assert(offsetof(TSwiftParametersBinaryStruct, DeviceCustomerModel) == 47);
static_assert(offsetof(TSwiftParametersBinaryStruct, DeviceDescription) == 71);
static_assert(offsetof(TSwiftParametersBinaryStruct, DeviceClassName) == 171);

struct TSwiftFieldList
    : TOrvoParameterFieldList<TSwiftParametersBinaryStruct, TSwiftParametersStruct>
{
    static constexpr std::array Fields { SWIFT_PARAMETER_FIELDS(
        ORVO_TABLE_FIELD_ENTRY, ORVO_TABLE_FIELD_ENTRY) };
};
#undef SWIFT_PARAMETER_FIELDS

class TSwiftParametersClass : public TOrvoParametersTable<TSwiftFieldList>
{
};
static_assert(TSwiftParametersClass::DefaultBlockCount == 3);

// Every member's table is the family's.
using TSwiftZParametersClass = TSwiftParametersClass;
using TSwiftYParametersClass = TSwiftParametersClass;
using TSwiftXParametersClass = TSwiftParametersClass;
using TMartinParametersClass = TSwiftParametersClass;
