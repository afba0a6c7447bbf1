/*
 * Other calls Battle directly, as Mode does, and also gives 1.
 */
#include "game/battle/battle.h"

int Other() { return Battle(); }
