#include "devices/models/gui/OrvoBuiltInWindows.h"

#include "devices/models/heron/gui/HeronFamilyWindows.h"
#include "devices/models/plover/gui/PloverFamilyWindows.h"

void RegisterBuiltInWindows()
{
    RegisterHeronFamilyWindows();
    RegisterPloverFamilyWindows();
}
