#pragma once
// The PloverX's catalogue target for the model registry.

#include "devices/catalogue/OrvoCatalogueDefinition.h"

namespace PloverX {
// The definition on top of the connected PloverX's table and configuration: configuration
// pages 0 and 1 and the status write from the new configurable information, then every block
// of the new table; refused, with nothing to write, when the definition lacks what a PloverX
// needs. The device's records are locked by the caller.
TOrvoCatalogueImage CatalogueImage(
    const QString& ciu, const QStringList& lines, TClassOrvoDeviceInfo& device);
} // namespace PloverX
