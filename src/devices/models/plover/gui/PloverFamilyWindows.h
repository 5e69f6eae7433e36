#pragma once
// Makes the PloverX and Plover windows known to the device window factory.

void RegisterPloverFamilyWindows();
