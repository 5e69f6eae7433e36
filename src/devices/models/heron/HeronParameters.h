/*
 * The field lists below expand once per model through HERON_DECLARE_TABLE, so one list yields a
 * packed image, a normal record and a field array, all in the same order. Each model's list is
 * assembled from the shared chain and installed-flag pieces, with the synthesizer and filter array
 * types passed in as arguments. The static_asserts at the end pin image sizes, key offsets and
 * block counts, so a reordered or resized field fails the build. HeronK's 129-byte synthesizer
 * records reach the common 130-byte type through the two conversion functions.
 */
#pragma once
// The parameter tables of the Heron models: each model's device image (the binary record, as
// stored in the device) and the record the program works with, declared from one field list
// (see OrvoParametersTable.h). HeronM and HeronN share one layout; HeronL and HeronQ_T keep the
// HeronN layout up to the synthesizer count and hold fewer synthesizers and shorter filter
// records; HeronK adds a table number, modem fields and 129-byte synthesizer records.

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoFilterDefinition.h"
#include "devices/framework/OrvoParametersTable.h"
#include "devices/framework/Synthesizer41xxDefinition.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Nominal data of both chains, uplink before downlink (the AGC ranges too), then the converter
// references and calibration points.
#define HERON_CHAIN_FIELDS(FIELD, TEXT)                                                            \
    FIELD(uint8_t, DeviceClassIconNumber)                                                          \
    TEXT(100, DeviceFilterDescription)                                                             \
    FIELD(uint8_t, DeviceUplinkGaindb)                                                             \
    FIELD(uint8_t, DeviceDownlinkGaindb)                                                           \
    FIELD(uint8_t, DeviceUplinkPowerdbm)                                                           \
    FIELD(uint8_t, DeviceDownlinkPowerdbm)                                                         \
    FIELD(uint8_t, DeviceUplinkAttenuationRangedb)                                                 \
    FIELD(uint8_t, DeviceDownlinkAttenuationRangedb)                                               \
    FIELD(uint8_t, DeviceUplinkAGCAttenuationRangedb)                                              \
    FIELD(uint8_t, DeviceDownlinkAGCAttenuationRangedb)                                            \
    FIELD(uint16_t, ADValorRefMV)                                                                  \
    FIELD(uint16_t, ADMaxValue)                                                                    \
    FIELD(uint16_t, VBattMinValue)                                                                 \
    FIELD(uint16_t, VBattMaxValue)                                                                 \
    HERON_CALIBRATION_FIELDS(FIELD, VBatt)                                                         \
    HERON_CALIBRATION_FIELDS(FIELD, VAGCUL)                                                        \
    HERON_CALIBRATION_FIELDS(FIELD, VAGCDL)                                                        \
    HERON_CALIBRATION_FIELDS(FIELD, VFWDPWUL)                                                      \
    HERON_CALIBRATION_FIELDS(FIELD, VFWDPWDL)                                                      \
    HERON_CALIBRATION_FIELDS(FIELD, Temperature)

// Two calibration points: an A/D count and its voltage in mV each.
#define HERON_CALIBRATION_FIELDS(FIELD, Prefix)                                                    \
    FIELD(uint16_t, Prefix##ScaleAdValue01)                                                        \
    FIELD(uint16_t, Prefix##ScaleVoltageValue01mv)                                                 \
    FIELD(uint16_t, Prefix##ScaleAdValue02)                                                        \
    FIELD(uint16_t, Prefix##ScaleVoltageValue02mv)

// One byte per flag, seven in this order; in HeronN they fill offsets 356 to 362, and HeronK puts
// IsModemInstalled just before them.
#define HERON_INSTALLED_FIELDS(FIELD)                                                              \
    FIELD(uint8_t, IsPAULInstalled)                                                                \
    FIELD(uint8_t, IsPADLInstalled)                                                                \
    FIELD(uint8_t, IsPAExtULInstalled)                                                             \
    FIELD(uint8_t, IsPAExtDLInstalled)                                                             \
    FIELD(uint8_t, IsDoorSensorInstalled)                                                          \
    FIELD(uint8_t, IsBatteryInstalled)                                                             \
    FIELD(uint8_t, IsTemperatureSensorInstalled)

// The table of a model with N synthesizer records of 130 bytes and filter records TFilter.
#define HERON_TABLE_FIELDS(FIELD, TEXT, TSynthesizers, TFilters)                                   \
    ORVO_TABLE_IDENTITY_FIELDS(FIELD, TEXT)                                                        \
    HERON_CHAIN_FIELDS(FIELD, TEXT)                                                                \
    HERON_INSTALLED_FIELDS(FIELD)                                                                  \
    FIELD(uint8_t, DeviceSynthesizersCount)                                                        \
    FIELD(TSynthesizers, SynthesizerParameters)                                                    \
    FIELD(TFilters, FilterStructureParameters)

// Declares the binary record, the normal record, the field list and the table class of a model.
#define HERON_DECLARE_TABLE(Model, BlockSize, FIELDS)                                              \
    _Pragma("pack(push, 1)") struct T##Model##ParametersBinaryStruct                               \
    {                                                                                              \
        FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_BINARY_TEXT)                                          \
    };                                                                                             \
    _Pragma("pack(pop)") struct T##Model##ParametersStruct                                         \
    {                                                                                              \
        FIELDS(ORVO_TABLE_MEMBER, ORVO_TABLE_RECORD_TEXT)                                          \
    };                                                                                             \
    struct T##Model##FieldList                                                                     \
        : TOrvoParameterFieldList<T##Model##ParametersBinaryStruct, T##Model##ParametersStruct>    \
    {                                                                                              \
        static constexpr std::array Fields { FIELDS(                                               \
            ORVO_TABLE_FIELD_ENTRY, ORVO_TABLE_FIELD_ENTRY) };                                     \
    };                                                                                             \
    class T##Model##ParametersClass : public TOrvoParametersTable<T##Model##FieldList, BlockSize>  \
    {                                                                                              \
    };

// HeronN and HeronM: 28 synthesizers, 9-byte filter records.
using THeronNSynthesizerRecords = std::array<TSynthesizer41xxDefinitionRecord, 28>;
using THeronNFilterRecords = std::array<TOrvoFilterDefinition9, 28>;
// Fixes HeronN's array types so HERON_DECLARE_TABLE can call the list with its two macro
// arguments; it is undefined after use so it does not leak into files that include this header.
#define HERONN_FIELDS(FIELD, TEXT)                                                                 \
    HERON_TABLE_FIELDS(FIELD, TEXT, THeronNSynthesizerRecords, THeronNFilterRecords)
HERON_DECLARE_TABLE(HeronN, 128, HERONN_FIELDS)
#undef HERONN_FIELDS

// HeronQ_T: 4 synthesizers, 9-byte filter records.
using THeronQ_TSynthesizerRecords = std::array<TSynthesizer41xxDefinitionRecord, 4>;
using THeronQ_TFilterRecords = std::array<TOrvoFilterDefinition9, 4>;
// The same pieces as HeronN with four-entry arrays, so everything before SynthesizerParameters
// keeps HeronN's offsets and the arrays start at 364 (364 + 4 × 130 = 884).
#define HERONQ_T_FIELDS(FIELD, TEXT)                                                               \
    HERON_TABLE_FIELDS(FIELD, TEXT, THeronQ_TSynthesizerRecords, THeronQ_TFilterRecords)
// 128-byte blocks like HeronN, although the whole image is only 920 bytes.
HERON_DECLARE_TABLE(HeronQ_T, 128, HERONQ_T_FIELDS)
#undef HERONQ_T_FIELDS

// HeronL: 16 synthesizers, 7-byte filter records (no AGC or attenuator binding is used).
using THeronLSynthesizerRecords = std::array<TSynthesizer41xxDefinitionRecord, 16>;
using THeronLFilterRecords = std::array<TOrvoFilterDefinition7, 16>;
// Sixteen 130-byte synthesizers from 364 end at 364 + 2080 = 2444, where the 7-byte filter records
// begin.
#define HERONL_FIELDS(FIELD, TEXT)                                                                 \
    HERON_TABLE_FIELDS(FIELD, TEXT, THeronLSynthesizerRecords, THeronLFilterRecords)
HERON_DECLARE_TABLE(HeronL, 128, HERONL_FIELDS)
#undef HERONL_FIELDS

// HeronK's synthesizer record: the 130-byte record without SynthesizerPowerOnReadOnly.
#pragma pack(push, 1)
struct THeronKSynthesizerRecord
{
    // Bytes 0 to 18 of the 130-byte record.
    std::array<uint8_t, 19> Head;
    // Bytes 20 to 129 of the 130-byte record; byte 19 has no place here.
    std::array<uint8_t, 110> Tail;
};
#pragma pack(pop)
// With pack(1) the two arrays add up to 129 bytes with no padding, which HeronK's image offsets
// rely on (515 + 16 × 129 = 2579).
static_assert(sizeof(THeronKSynthesizerRecord) == 129);

// The 130-byte record the synthesizers are built from, with the field HeronK lacks left 0.
TSynthesizer41xxDefinitionRecord HeronKFullSynthesizerRecord(const THeronKSynthesizerRecord& r);
// Drops byte 19 of r and copies the other 129 bytes unchanged, so passing the result to
// HeronKFullSynthesizerRecord gives back r with byte 19 set to 0.
THeronKSynthesizerRecord HeronKSynthesizerRecordOf(const TSynthesizer41xxDefinitionRecord& r);

using THeronKSynthesizerRecords = std::array<THeronKSynthesizerRecord, 16>;
using THeronKFilterRecords = std::array<TOrvoFilterDefinition5, 16>;
// Written out instead of built from HERON_TABLE_FIELDS because HeronK adds ParameterTableNumber
// ahead of the texts, puts the modem flag before the installed flags and places the two modem
// texts after them.
#define HERONK_FIELDS(FIELD, TEXT)                                                                 \
    FIELD(uint16_t, ParametersCount)                                                               \
    FIELD(uint16_t, ParameterTableNumber)                                                          \
    TEXT(05, DeviceType)                                                                           \
    TEXT(40, DeviceCIU)                                                                            \
    TEXT(24, DeviceCustomerModel)                                                                  \
    TEXT(100, DeviceDescription)                                                                   \
    TEXT(20, DeviceClassName)                                                                      \
    HERON_CHAIN_FIELDS(FIELD, TEXT)                                                                \
    FIELD(uint8_t, IsModemInstalled)                                                               \
    HERON_INSTALLED_FIELDS(FIELD)                                                                  \
    TEXT(20, ModemInstalledModel)                                                                  \
    TEXT(128, ModemInitializationCommands)                                                         \
    FIELD(uint8_t, DeviceSynthesizersCount)                                                        \
    FIELD(THeronKSynthesizerRecords, SynthesizerParameters)                                        \
    FIELD(THeronKFilterRecords, FilterStructureParameters)
// HeronK's image is read and written in 64-byte blocks instead of 128.
HERON_DECLARE_TABLE(HeronK, 64, HERONK_FIELDS)
#undef HERONK_FIELDS

// HeronM keeps the HeronN image.
using THeronMParametersBinaryStruct = THeronNParametersBinaryStruct;
using THeronMParametersStruct = THeronNParametersStruct;
// A distinct class, so HeronM's table can be told apart from HeronN's by type, while its data,
// block size and field list are HeronN's.
class THeronMParametersClass : public THeronNParametersClass
{
};

// 28 × 130 synthesizer bytes starting at 364 end at 4004, and 28 × 9 filter bytes end at 4256.
static_assert(sizeof(THeronNParametersBinaryStruct) == 4256);
static_assert(offsetof(THeronNParametersBinaryStruct, DeviceClassName) == 171);
// The 1-byte icon number sits at 191, so the 100-byte filter description runs from 192 to 291 and
// the six gain, power and attenuation bytes reach the uplink AGC range at 298.
static_assert(offsetof(THeronNParametersBinaryStruct, DeviceFilterDescription) == 192);
static_assert(offsetof(THeronNParametersBinaryStruct, DeviceUplinkAGCAttenuationRangedb) == 298);
// The downlink AGC range at 299 ends the byte fields; the four 16-bit references then take 300 to
// 307.
static_assert(offsetof(THeronNParametersBinaryStruct, ADValorRefMV) == 300);
// Six calibration groups of 8 bytes run from 308 to 355, which puts Temperature's last voltage at
// 354.
static_assert(offsetof(THeronNParametersBinaryStruct, VBattScaleAdValue01) == 308);
static_assert(offsetof(THeronNParametersBinaryStruct, TemperatureScaleVoltageValue02mv) == 354);
// Seven installed flags at 356 to 362 leave the synthesizer count at 363 and the records at 364.
static_assert(offsetof(THeronNParametersBinaryStruct, IsPAULInstalled) == 356);
static_assert(offsetof(THeronNParametersBinaryStruct, DeviceSynthesizersCount) == 363);
static_assert(offsetof(THeronNParametersBinaryStruct, SynthesizerParameters) == 364);
static_assert(offsetof(THeronNParametersBinaryStruct, FilterStructureParameters) == 4004);
// 4256 / 128 = 33.25, so 34 blocks are needed, the last one only partly filled.
static_assert(THeronNParametersClass::DefaultBlockCount == 34);

static_assert(sizeof(THeronQ_TParametersBinaryStruct) == 920);
static_assert(offsetof(THeronQ_TParametersBinaryStruct, FilterStructureParameters) == 884);
// 920 / 128 = 7.19, so 8 blocks.
static_assert(THeronQ_TParametersClass::DefaultBlockCount == 8);

static_assert(sizeof(THeronLParametersBinaryStruct) == 2556);
static_assert(offsetof(THeronLParametersBinaryStruct, FilterStructureParameters) == 2444);
// 2556 / 128 = 19.97, so 20 blocks.
static_assert(THeronLParametersClass::DefaultBlockCount == 20);

// 2064 synthesizer bytes starting at 515 end at 2579, and 16 × 5 filter bytes end at 2659.
static_assert(sizeof(THeronKParametersBinaryStruct) == 2659);
// Two bytes later than HeronN's 171, so every chain field shifts by 2: HeronN's installed flags
// start at 356, while HeronK's modem flag takes 358.
static_assert(offsetof(THeronKParametersBinaryStruct, DeviceClassName) == 173);
static_assert(offsetof(THeronKParametersBinaryStruct, IsModemInstalled) == 358);
// After the modem flag at 358 come seven installed flags (359 to 365), the 20-byte modem model and
// 128 bytes of commands, which together end at 514.
static_assert(offsetof(THeronKParametersBinaryStruct, DeviceSynthesizersCount) == 514);
static_assert(offsetof(THeronKParametersBinaryStruct, SynthesizerParameters) == 515);
static_assert(offsetof(THeronKParametersBinaryStruct, FilterStructureParameters) == 2579);
// 2659 / 64 = 41.55, so 42 blocks.
static_assert(THeronKParametersClass::DefaultBlockCount == 42);
