#pragma once
// Registers the Swift family's models (Swift, SwiftX, SwiftY, SwiftZ, Martin): definitions,
// device objects, simulated devices, and what the command-line tool prints and sets for them.

void RegisterSwiftFamilyModels();
