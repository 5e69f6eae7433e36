#pragma once
// The model windows this build carries, keyed by model name. Each family adds its windows here;
// the device window factory starts from this list.

#include "shell/DeviceWindowFactory.h"

#include <QList>
#include <QPair>

QList<QPair<QString, TDeviceWindowCreator>> BuiltInDeviceWindows();
