#pragma once
// Process and thread identifiers as the operating system numbers them (for log lines).

#include <cstdint>

uint64_t CurrentProcessId();
uint64_t CurrentThreadId();
