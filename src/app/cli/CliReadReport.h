#pragma once
// What the read, save, monitor and set commands print about a device, from its decoded records.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/report/OrvoDeviceFields.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Identity, versions, chain data, status, synthesizers and filters, for people.
QStringList CliDeviceReport(TClassOrvoDeviceInfo& device);

// One line of live status: the clock, then what the model shows (for an amplifier: per chain
// attenuation, AGC attenuation, effective gain, output power and amplifier; the synthesizers;
// the downlink composite output power).
QString CliStatusLine(TClassOrvoDeviceInfo& device);

// Every field of the device by name: identity and versions, then what its model declares (the
// synthesizers alone for a model that declares nothing).
TOrvoDeviceFields CliDeviceFields(TClassOrvoDeviceInfo& device);
// Those fields as one JSON object, null where a page has not been decoded.
QJsonObject CliDeviceJson(TClassOrvoDeviceInfo& device);

// The model's configuration file, the same text its window saves; empty when it has none.
QString CliConfigurationFileText(TClassOrvoDeviceInfo& device);
