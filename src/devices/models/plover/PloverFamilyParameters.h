#pragma once
// What the Plover and PloverX parameter tables share. Each table is declared from one list of its
// fields (see OrvoParametersTable.h).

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
