#pragma once
// What the read, save and monitor commands print about a device, from its decoded records.

#include "devices/framework/ClassOrvoDeviceInfo.h"

#include <QString>
#include <QStringList>

// Identity, versions, chain data, status, synthesizers and filters, for people.
QStringList CliDeviceReport(TClassOrvoDeviceInfo& device);

// One line of live status: the clock, then what the model shows (for an amplifier: per chain
// attenuation, AGC attenuation, effective gain, output power and amplifier; the synthesizers;
// the downlink composite output power).
QString CliStatusLine(TClassOrvoDeviceInfo& device);

// The model's configuration file, the same text its window saves; empty when it has none.
QString CliConfigurationFileText(TClassOrvoDeviceInfo& device);
