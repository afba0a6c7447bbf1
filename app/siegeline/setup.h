#pragma once
#include <cstdint>

// Registers every component type and installs the engine's per-frame services.
void InitEngine(uint64_t seed);
