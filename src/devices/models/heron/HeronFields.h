#pragma once
// The fields of Heron devices for programs (orvo-cli read --json, monitor --json, set): their
// records member by member, each with the pages it comes from, and the fields the window's
// status and configuration Accepts write, built into the same write bodies the window builds.

#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoFieldSettings.h"
#include "devices/report/OrvoProductionMode.h"

class TClassOrvoDeviceInfo;

namespace Heron {
TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo& device);
// Status tab: each synthesizer's state and channel and each attenuator (HeronK and HeronL: the
// two chain attenuations). Configuration tab: synthesizer user offsets, the nine offset, DAC and
// coefficient bytes, the power table's offsets, power saving and the slave address, each sent
// first as its control sends it when it changes, then in the Accept. The serial number
// (fSerialNumber, checked as the window's field checks it), and HeronQ_T's PA buttons as the
// amplifiers' Status_ON, one press per amplifier named.
TOrvoModelSettings Settings();
// The production mode of the members whose window has one (not HeronK's).
TOrvoProductionMode ProductionMode();
} // namespace Heron
