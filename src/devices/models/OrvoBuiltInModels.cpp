#include "devices/models/OrvoBuiltInModels.h"

#include "devices/models/plover/PloverFamilyModels.h"

void RegisterBuiltInModels()
{
    RegisterPloverFamilyModels();
}
