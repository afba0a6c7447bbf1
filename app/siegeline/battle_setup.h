#pragma once
#include <functional>
#include <string>

// Loads the battle scene with the named level. With autoStart the match begins on its first
// frame, as if the player had closed the start-of-battle scroll. False when the scene does not load;
// the level is checked before (PlayableLevelProblem). `onStarted` runs once, at the end of the
// frame in which the match has begun.
bool PrepareBattle(const std::string& level, bool autoStart, std::function<void()> onStarted = {});
