#pragma once
// Makes the Swift family's windows known to the device window factory.

void RegisterSwiftFamilyWindows();
