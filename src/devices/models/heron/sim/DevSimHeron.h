#pragma once
// The simulated Heron devices: one model per member (HeronK, HeronL, HeronM, HeronN, HeronQ_T),
// each with a factory table of its own shape. They answer every page the console reads, their
// measured values drift slowly, the "alarm" fault raises their alarms (amplifier overload,
// battery and temperature failures), and every write changes what the next read shows: the
// status and configuration writes their pages, the PA control byte its amplifier, block writes
// the table, the serial number write the serial number.

#include "devices/models/heron/HeronRecords.h"
#include "devices/sim/DevSimModel.h"

#include <memory>

std::unique_ptr<TDevSimModel> CreateDevSimHeron(
    THeronMember member, const TDevSimIdentity& identity);
