#pragma once
// The fields of Heron devices for programs (orvo-cli read --json, monitor --json, set): their
// records member by member, each with the pages it comes from, and the fields the window's
// status and configuration Accepts write, built into the same write bodies the window builds.

#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoFieldSettings.h"

class TClassOrvoDeviceInfo;

namespace Heron {
TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo& device);
// Status tab: each synthesizer's state and channel and each attenuator (HeronK and HeronL: the
// two chain attenuations). Configuration tab: synthesizer user offsets, the nine offset, DAC and
// coefficient bytes, the power table's offsets, power saving and the slave address.
TOrvoModelSettings Settings();
} // namespace Heron
