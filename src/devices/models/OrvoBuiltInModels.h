#pragma once
// The model families built into the console, one registration call each.

void RegisterBuiltInModels();
