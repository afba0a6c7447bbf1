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

struct SimulateSide {
  int goldMined = 0;  // gold carried home by miners
  std::map<std::string, int> unitsTrained;  // by unit type name, in name order
  int unitsLost = 0;
  float statueHealth = 0;
};

struct SimulateResult {
  bool ok = false;  // the battle could be set up
  std::string error;
  std::string winner;  // "friendly", "enemy" or "draw"
  float gameTime = 0;  // seconds of battle after the start
  int frames = 0;
  std::array<SimulateSide, 2> sides;  // friendly, enemy
};

// Sets up and plays the battle; leaves the world cleared.
SimulateResult RunSimulation(const SimulateOptions& opt);
// The text or JSON summary of a result (deterministic for a given result).
std::string FormatSimulation(const SimulateOptions& opt, const SimulateResult& result);
// Exit codes: 0 done, 2 bad arguments or a level or scene that cannot be loaded.
int SimulateCommand(const SimulateOptions& opt);
