/*
 * Declares the PloverX parameter table twice from one field list: a packed image laid out as the
 * device stores it and an unpacked record the program edits. PLOVERX_PARAMETER_FIELDS expands into
 * the members of both structs and into TPloverXFieldList, so field order and types cannot drift
 * between them. The static_asserts pin sizes and offsets, so a changed field fails the build
 * instead of misplacing bytes on the device.
 */
#pragma once
// The PloverX parameter table: an 853-byte device image read and written in 14 blocks of 64
// bytes, and the 860-byte record the program works with.

#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/Synthesizer41xxDefinition.h"
#include "devices/models/plover/PloverFamilyParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>

// These fix the array sizes; the synthesizer count read from the table is kept separately by the
// device info.
inline constexpr int PloverXSynthesizerSlots = 4;
inline constexpr int PloverXFilterSlots = 4;

using TPloverXSynthesizerRecords
    = std::array<TSynthesizer41xxDefinitionRecord, PloverXSynthesizerSlots>;
using TPloverXFilterRecords = std::array<TOrvoFilterDefinition7, PloverXFilterSlots>;

// The fields in the order of the device image (see PloverFamilyParameters.h).
#define PLOVERX_PARAMETER_FIELDS(FIELD, TEXT)                                                      \
    ORVO_TABLE_IDENTITY_FIELDS(FIELD, TEXT)                                                        \
    FIELD(uint8_t, DeviceClassIconNumber)                                                          \
    TEXT(100, DeviceFilterDescription)                                                             \
    PLOVER_CHAIN_FIELDS(FIELD)                                                                     \
    FIELD(TPloverXSynthesizerRecords, SynthesizerParameters)                                       \
    FIELD(TPloverXFilterRecords, FilterStructureParameters)

#pragma pack(push, 1)
// Packed to 1 so that no padding shifts the device offsets.
struct TPloverXParametersBinaryStruct
{
    PLOVERX_PARAMETER_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_BINARY_TEXT)
};
#pragma pack(pop)

struct TPloverXParametersStruct
{
    PLOVERX_PARAMETER_FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_RECORD_TEXT)
};

// From DeviceUplinkGaindb on, each record offset is 6 above the image's (298 vs 292, 831 vs 825).
// The seventh extra byte follows the 28-byte filter array (831 + 28 = 859, size 860). The four
// synthesizer records take 520 image bytes (305 to 825), 130 each.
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
    // One entry per field, in image order, from the same macro.
    static constexpr std::array Fields { PLOVERX_PARAMETER_FIELDS(
        ORVO_TABLE_FIELD_ENTRY, ORVO_TABLE_FIELD_ENTRY) };
};
#undef PLOVERX_PARAMETER_FIELDS

// ParametersCount is carried and shown as the table's first word; the console gives it no
// further meaning.
class TPloverXParametersClass : public TOrvoParametersTable<TPloverXFieldList>
{
};
// 853 bytes need 14 blocks of 64 because 13 × 64 = 832 is too few; the last block carries 21
// bytes.
static_assert(TPloverXParametersClass::DefaultBlockCount == 14);
