#pragma once
// The maker's range as the console knows it by name: every model a device may identify as, in
// the order names are matched, with the class name of its window. A model in the range whose
// window is not built yet is reported as such instead of as an unknown device.

#include <span>

struct TOrvoRangeModel
{
    const char* Model;
    const char* WindowClass;
};

std::span<const TOrvoRangeModel> OrvoModelRange();
