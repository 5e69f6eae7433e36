#pragma once
// How the Plover and PloverX parameter tables are declared. Each table has a packed binary image,
// the record the program works with (the same fields, texts as fixed strings) and the field list
// that converts one into the other. All three are expanded from one list of the table's fields,
// so they cannot drift apart. A list names each field with one of the two macros it is given:
// FIELD(type, name) for numbers and records, TEXT(size, name) for texts (BYTEARRAYnn in the
// image, STRnn in the record).

#include "common/OrvoTypesandConstants.h"
#include "devices/framework/OrvoParametersTable.h"

// The nominal chain data, the converter references and the synthesizer count, which both tables
// carry in this order.
#define PLOVER_CHAIN_FIELDS(FIELD)                                                                 \
    FIELD(uint8_t, DeviceUplinkGaindb)                                                             \
    FIELD(uint8_t, DeviceDownlinkGaindb)                                                           \
    FIELD(uint8_t, DeviceUplinkPowerdbm)                                                           \
    FIELD(uint8_t, DeviceDownlinkPowerdbm)                                                         \
    FIELD(uint8_t, DeviceUplinkAttenuationRangedb)                                                 \
    FIELD(uint8_t, DeviceDownlinkAttenuationRangedb)                                               \
    FIELD(uint8_t, DeviceDownlinkAGCAttenuationRangedb)                                            \
    FIELD(uint8_t, DeviceUplinkAGCAttenuationRangedb)                                              \
    FIELD(uint16_t, ADValorRefMV)                                                                  \
    FIELD(uint16_t, ADMaxValue)                                                                    \
    FIELD(uint8_t, DeviceSynthesizersCount)

// What a field list expands to: a member, a text of the binary image, a text of the record, an
// entry of the conversion list.
#define PLOVER_MEMBER(Type, Name) Type Name;
#define PLOVER_BINARY_TEXT(Size, Name) BYTEARRAY##Size Name;
#define PLOVER_RECORD_TEXT(Size, Name) STR##Size Name;
#define PLOVER_FIELD_ENTRY(TypeOrSize, Name) ORVO_FIELD(Name),
