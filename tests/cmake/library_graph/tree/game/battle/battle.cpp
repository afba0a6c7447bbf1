/*
 * Battle returns Base's value unchanged, with Base declared through battle.h.
 */
#include "game/battle/battle.h"

int Battle() { return Base(); }
