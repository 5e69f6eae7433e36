#pragma once
// The catalogue targets of the Heron models that carry the Device Model tab (HeronL, HeronM and
// HeronN): the definition's table names written over the connected device's own table, the
// whole table then written in the model's block-write unit. The definition's "SET" names (serial
// number, attenuations, PA, synthesizer channels, AGC references and tables) have no Heron write
// here: the device keeps its configuration, and the table is all that changes.

#include "devices/catalogue/OrvoCatalogueDefinition.h"
#include "devices/models/heron/HeronRecords.h"

namespace Heron {
// The member's target; empty for the members without a Device Model tab (HeronK, HeronQ_T).
TOrvoCatalogueTarget CatalogueTarget(THeronMember member);
} // namespace Heron
