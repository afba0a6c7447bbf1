#pragma once
// `siegeline simulate`: a whole battle played headless by the army AI on both sides.
#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

struct SimulateOptions {
  std::string level = "TestStandard";
  uint64_t seed = 1;
  std::string difficulty = "normal";  // normal, hard or insane
  bool json = false;
  float maxMinutes = 20;  // game time; a battle still running then is a draw
  std::string dataDir;    // saved progress lives here; empty: an in-memory store
  std::ostream* out = nullptr;  // the summary; stdout when null
};

// What one side did; times are seconds of battle after the start, -1 for never.
struct SimulateSide {
  int goldMined = 0;  // gold carried home by miners
  int goldSpent = 0;  // paid for training, less what cancelled orders gave back
  int goldLeft = 0;
  std::map<std::string, int> unitsTrained;  // by unit type name, in name order
  int unitsLost = 0;  // units of the side that died; the statue is not a unit lost
  int kills = 0;      // units of the other side killed by a blow of this side
  float firstAttack = -1;     // the side's first blow on a unit of the other side
  float firstStatueHit = -1;  // its first blow on the other side's statue
  float statueHealth = 0;
};

// What the match end awarded to the player's store, and what the store holds afterwards.
struct SimulateRewards {
  int gems = 0;   // won by this battle
  int stars = 0;  // toward the star chests
  int gemsTotal = 0;
  int starsTotal = 0;  // toward the next chest
  int chestsToCollect = 0;
};

struct SimulateResult {
  bool ok = false;  // the battle could be set up and played without data errors
  std::string error;
  std::string winner;  // "friendly", "enemy" or "draw"
  std::string ending;  // "statue destroyed", "army destroyed" or "time limit"
  float gameTime = 0;  // seconds of battle after the start
  int frames = 0;
  std::array<SimulateSide, 2> sides;  // friendly (the left side), enemy (the right side)
  SimulateRewards rewards;
};

// Sets up and plays the battle; leaves the world cleared.
SimulateResult RunSimulation(const SimulateOptions& opt);
// The text or JSON summary of a result (deterministic for a given result).
std::string FormatSimulation(const SimulateOptions& opt, const SimulateResult& result);
// Exit codes: 0 done, 2 bad arguments, a level or scene that cannot be loaded, or data errors
// logged while the battle was set up or played (the summary is not printed then).
int SimulateCommand(const SimulateOptions& opt);
