#pragma once

// Registers HeronK, HeronL, HeronM, HeronN and HeronQ_T with the model registry.
void RegisterHeronFamilyModels();
