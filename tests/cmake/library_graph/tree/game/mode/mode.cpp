/*
 * Mode passes on Battle's result, which is 1 from Base.
 */
#include "game/battle/battle.h"
#include <vector>

int Mode() { return Battle(); }
