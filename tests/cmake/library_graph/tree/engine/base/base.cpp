/*
 * Returns the constant 1 that the other functions pass on.
 */
#include "engine/base/base.h"

int Base() { return 1; }
