/*
 * Registers the built-in models, then the Heron, Plover and Swift window families, the windows
 * only once per process even with concurrent callers.
 */
#include "devices/models/gui/OrvoBuiltInWindows.h"

#include "devices/models/OrvoBuiltInModels.h"
#include "devices/models/heron/gui/HeronFamilyWindows.h"
#include "devices/models/plover/gui/PloverFamilyWindows.h"
#include "devices/models/swift/gui/SwiftFamilyWindows.h"

#include <mutex>

void RegisterBuiltInWindows()
{
    RegisterBuiltInModels();
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterHeronFamilyWindows();
        RegisterPloverFamilyWindows();
        RegisterSwiftFamilyWindows();
    });
}
