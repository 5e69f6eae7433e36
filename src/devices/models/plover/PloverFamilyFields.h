#pragma once
// The fields of PloverX and Plover devices for programs (orvo-cli read --json, monitor --json,
// set): their records member by member, each with the pages it comes from, and the fields each
// window's status and configuration Accepts write, built into the same write bodies the windows
// build.

#include "devices/models/plover/PloverRecords.h"
#include "devices/models/plover/PloverRequests.h"
#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoFieldList.h"
#include "devices/report/OrvoFieldSettings.h"

class TClassOrvoDeviceInfo;

namespace PloverX {
// Synthesizers, chain records, general and amplifier status, the configuration pages and the
// filter description.
TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo& device);
// Status tab: the attenuations and every synthesizer's state and channel. Configuration tab:
// AGC references, PWM duty cycles, amplifier switches and synthesizer user offsets.
TOrvoModelSettings Settings();
// The fields of the record both tabs write, as set takes them and the window binds them: the
// status tab's (their ranges from the device's synthesizers) and the configuration tab's.
TOrvoFieldList<TPloverConfigurableInformation> StatusFieldList(const TClassOrvoDeviceInfo& d);
TOrvoFieldList<TPloverConfigurableInformation> ConfigurationFieldList(int synthesizers);
} // namespace PloverX

namespace Plover {
TOrvoDeviceFields DeviceFields(TClassOrvoDeviceInfo& device);
// Status tab: the attenuations, each synthesizer on or off, and the channel both synthesizers
// share (set as synthesizer 1's). Configuration tab: AGC references and the PWM duty cycle.
TOrvoModelSettings Settings();
TOrvoFieldList<TPloverStatusSetting> StatusFieldList(const TClassOrvoDeviceInfo& d);
TOrvoFieldList<TPloverConfiguration> ConfigurationFieldList();
} // namespace Plover
