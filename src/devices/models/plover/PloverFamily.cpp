/*
 * Picks the device object from the model name a device reports, comparing the trimmed name exactly
 * and case-sensitively against the PloverX, then the Plover, definition's model name.
 */
#include "devices/models/plover/PloverFamily.h"

#include "devices/models/plover/PloverDeviceInfo.h"
#include "devices/models/plover/PloverXDeviceInfo.h"

std::unique_ptr<TClassOrvoDeviceInfo> CreatePloverFamilyDeviceInfo(const QString& modelName)
{
    const QString name = modelName.trimmed();
    if (name == QLatin1String(PloverXDefinition.ModelName))
        return std::make_unique<TClassOrvoDeviceInfoPloverX>();
    if (name == QLatin1String(PloverDefinition.ModelName))
        return std::make_unique<TClassOrvoDeviceInfoPlover>();
    // Any other name, an empty one included, gets no object.
    return nullptr;
}
