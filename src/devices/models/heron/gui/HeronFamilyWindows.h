#pragma once
// Makes the HeronK, HeronL, HeronM, HeronN and HeronQ_T windows known to the device window
// factory.

void RegisterHeronFamilyWindows();
