#pragma once
// The editor data of one battle: both sides' variables, the rules, the texts and the scenery.
// Level files live under data/Levels/<Name>.json as one object whose members are the fields
// below; enumerations are given as names or numbers, missing members keep the defaults here.
#include <string>

#include "game/core/level_types.h"
#include "game/core/spawn_group.h"
#include "game/core/team_variables.h"

namespace game {

struct LevelData {
  std::string name;  // the level's name (its file name without extension)

  // Translation terms: the start scroll shows title, description and toWin; the defeat screen
  // the tip; the campaign win screen the winMessage; saga battles the objective.
  std::string title, description, toWin, tip, winMessage, objective;

  LevelType levelType = LevelType::STANDARD;
  GoldDistributionType goldDistrubtionType = GoldDistributionType::STANDARD;

  TeamVariables friendlyTeam, enemyTeam;

  // Sound clip and scenery template names.
  std::string backgroundMusic, backgroundPrefab, middlegroundPrefab, foregroundPrefab;

  bool isDebugLevel = false;     // queued units spawn at once
  bool hasInstantBuild = false;  // training runs five times as fast

  // The enemy's last reinforcements, released once its statue falls below this fraction of
  // its maximum health.
  float castleHealthPercentageToSpawnDesperationSpawnGroup = 0.3f;
  SpawnGroup desperationSpawnGroup;

  std::string clubManSprite;  // replaces the picture of the sword training button when set
  bool hasBarricades = false;
  std::string personality;  // template path of the tournament opponent, "" for none

  friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace game
