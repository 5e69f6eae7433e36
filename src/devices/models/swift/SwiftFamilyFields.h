#pragma once
// The Swift family's fields for programs (orvo-cli read --json, monitor --json, set), its read
// reports and monitor lines. Each writable field belongs to one edit area of the member's window
// and is written with the body that area sends, followed by the page the window reads back.

#include "devices/report/OrvoDeviceFields.h"
#include "devices/report/OrvoFieldSettings.h"

#include <QString>
#include <QStringList>

class TClassOrvoDeviceInfo;

namespace SwiftFamily {

TOrvoDeviceFields AlarmBoardFields(TClassOrvoDeviceInfo& device);
TOrvoDeviceFields SwiftFields(TClassOrvoDeviceInfo& device);
TOrvoDeviceFields MartinFields(TClassOrvoDeviceInfo& device);

TOrvoModelSettings SwiftZSettings();
TOrvoModelSettings SwiftYSettings();
TOrvoModelSettings SwiftSettings();
TOrvoModelSettings MartinSettings();

QStringList AlarmBoardReport(TClassOrvoDeviceInfo& device);
QStringList SwiftReport(TClassOrvoDeviceInfo& device);
QStringList MartinReport(TClassOrvoDeviceInfo& device);
QString AlarmBoardStatusLine(TClassOrvoDeviceInfo& device);
QString SwiftStatusLine(TClassOrvoDeviceInfo& device);
QString MartinStatusLine(TClassOrvoDeviceInfo& device);

} // namespace SwiftFamily
