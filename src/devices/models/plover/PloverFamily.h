#pragma once
// The device object of a PloverX or Plover, chosen by the model name the device identifies with.

#include "devices/framework/ClassOrvoDeviceInfo.h"

#include <QString>

#include <memory>

// nullptr for any other model. Blanks around the name (devices pad it) do not count.
std::unique_ptr<TClassOrvoDeviceInfo> CreatePloverFamilyDeviceInfo(const QString& modelName);
