#include "devices/models/gui/OrvoBuiltInWindows.h"

#include "devices/models/plover/gui/PloverFamilyWindows.h"

void RegisterBuiltInWindows()
{
    RegisterPloverFamilyWindows();
}
