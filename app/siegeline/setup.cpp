#include "app/siegeline/setup.h"

#include "engine/runtime/engine_services.h"

void InitEngine(uint64_t seed) { eng::ResetEngine(seed, 0); }
