#pragma once
// The model families built into the console with their windows: the one registration call of a
// program that shows windows (the console, the test programs), made once at start. It registers
// the built-in models first, so the windows find their models; a second call registers nothing.

void RegisterBuiltInWindows();
