#pragma once
#include <cstdint>

// Registers every component type and installs the engine's per-frame services.
void InitEngine(uint64_t seed);

// Ends a command's run: every object of the world is destroyed now, while the module state its
// components unregister from still exists. Left to the static destructors at exit, the world
// could outlive that state (their order across files is unspecified).
void ShutdownEngine();
