#pragma once
// Registers PloverX and Plover with the model registry: definitions, device objects, simulated
// devices, the command-line report and status line, and the configuration files.

void RegisterPloverFamilyModels();
