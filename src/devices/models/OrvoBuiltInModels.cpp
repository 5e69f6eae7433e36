/*
 * Registers the three built-in model families once per process. Whichever caller comes first does
 * the work, and concurrent callers wait for it to finish.
 */
#include "devices/models/OrvoBuiltInModels.h"

#include "devices/models/heron/HeronFamilyModels.h"
#include "devices/models/plover/PloverFamilyModels.h"
#include "devices/models/swift/SwiftFamilyModels.h"

#include <mutex>

void RegisterBuiltInModels()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterPloverFamilyModels();
        RegisterHeronFamilyModels();
        RegisterSwiftFamilyModels();
    });
}
