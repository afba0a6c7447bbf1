#pragma once
#include <string>

// Loads the battle scene with the named level. With autoStart the match begins on its first
// frame, as if the player had closed the start-of-battle scroll. False when the scene does not load;
// the level is checked before (PlayableLevelProblem).
bool PrepareBattle(const std::string& level, bool autoStart);
