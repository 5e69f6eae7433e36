#pragma once
// What a device's model shows of it, from its decoded records, looked up in the model registry:
// what the command-line tool prints and saves, and what tests compare.

#include "devices/framework/ClassOrvoDeviceInfo.h"
#include "devices/report/OrvoDeviceFields.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Identity, versions, chain data, status, synthesizers and filters, for people.
QStringList OrvoModelReport(TClassOrvoDeviceInfo& device);

// One line of live status: the clock, then what the model shows (for an amplifier: per chain
// attenuation, AGC attenuation, effective gain, output power and amplifier; the synthesizers;
// the downlink composite output power).
QString OrvoModelStatusLine(TClassOrvoDeviceInfo& device);

// Every field of the device by name: identity and versions, then what its model declares (the
// synthesizers alone for a model that declares nothing).
TOrvoDeviceFields OrvoModelFields(TClassOrvoDeviceInfo& device);
// Those fields as one JSON object, null where a page has not been decoded.
QJsonObject OrvoModelJson(TClassOrvoDeviceInfo& device);

// The model's configuration file, the same text its window saves; empty when it has none.
QString OrvoModelConfigurationFileText(TClassOrvoDeviceInfo& device);
