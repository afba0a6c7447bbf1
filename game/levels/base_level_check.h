#pragma once
// The one check of a level before a battle is set up from it, the same for every command.
#include <string>

#include "game/levels/level_data.h"

namespace game {

// The level "Levels/<name>" read and checked as ReadLevelFile does, and against the templates
// the battle takes from it: each side's statue must be a template carrying a statue, every unit
// type a side trains or spawns must have a unit template, and the population of each side's
// starting units must stay within the population cap. Throws eng::DataError naming the level
// file and the member at fault. Unit templates are loaded, so components must be registered.
LevelData ReadPlayableLevel(const std::string& name);

// The same as an answer: "" when the level can set up a battle, else what is wrong with it. An
// unknown name lists the levels there are.
std::string PlayableLevelProblem(const std::string& name);

}  // namespace game
