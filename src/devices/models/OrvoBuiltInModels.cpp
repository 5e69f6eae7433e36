#include "devices/models/OrvoBuiltInModels.h"

#include "devices/models/heron/HeronFamilyModels.h"
#include "devices/models/plover/PloverFamilyModels.h"
#include "devices/models/swift/SwiftFamilyModels.h"

void RegisterBuiltInModels()
{
    RegisterPloverFamilyModels();
    RegisterHeronFamilyModels();
    RegisterSwiftFamilyModels();
}
