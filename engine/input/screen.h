#pragma once
// The screen size is shared by input, rendering and UI; it lives in the core.
#include "engine/core/screen.h"
