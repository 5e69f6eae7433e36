#include "devices/models/gui/OrvoBuiltInWindows.h"

#include "devices/models/heron/gui/HeronFamilyWindows.h"
#include "devices/models/plover/gui/PloverFamilyWindows.h"
#include "devices/models/swift/gui/SwiftFamilyWindows.h"

void RegisterBuiltInWindows()
{
    RegisterHeronFamilyWindows();
    RegisterPloverFamilyWindows();
    RegisterSwiftFamilyWindows();
}
