#pragma once
// The model families built into the console, one registration call each. Every program that
// looks a model up (the command-line tool, the simulator, the test programs, the fuzz targets and
// the benchmarks) calls this once at start, before it reads the registry; a program with windows
// calls RegisterBuiltInWindows instead, which calls this too. A second call registers nothing.

void RegisterBuiltInModels();
