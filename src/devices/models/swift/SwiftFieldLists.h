#pragma once
// The Swift family's fields that its windows edit and orvo-cli set writes, one list per record:
// each with the name read --json prints, its raw range, how the window shows it (unit, scale,
// step, choices), the window area whose Accept writes it, the index its control writes at once
// (if it does) and the window's caption. The set tables, the JSON of these members and the
// windows' bound controls are all made from these lists.

#include "devices/models/swift/SwiftRecords.h"
#include "devices/report/OrvoFieldList.h"

#include <QString>

class TClassOrvoDeviceInfo;

namespace SwiftFamily {

// "fDeviceConfigurableInformation.", the prefix of every configuration field.
QString ConfigFieldName(const char* member);

// SwiftZ and SwiftY share a record; the SwiftY's minimum TX power is one byte, and it has no
// RS485 ID nor a power-low time limit to set.
const TOrvoFieldList<TSwiftZConfigurableInformation>& SwiftZConfigFields();
const TOrvoFieldList<TSwiftZConfigurableInformation>& SwiftYConfigFields();
// The SwiftZ's or the SwiftY's, as the device is one or the other.
const TOrvoFieldList<TSwiftZConfigurableInformation>& AlarmBoardConfigFields(
    const TClassOrvoDeviceInfo& device);

// Swift, and SwiftX before firmware 1.4.
const TOrvoFieldList<TSwiftConfigurableInformation>& SwiftConfigFields();
// What SwiftX firmware 1.4 adds: the filter and the four alarm enable bits (named as the
// board's properties, without the record's prefix).
const TOrvoFieldList<TSwiftConfigurableInformation>& SwiftXConfigFields();

const TOrvoFieldList<TMartinConfigurableInformation>& MartinConfigFields();

} // namespace SwiftFamily
