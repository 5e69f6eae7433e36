#pragma once
// The windows of the model families built into the console, one registration call each.

void RegisterBuiltInWindows();
