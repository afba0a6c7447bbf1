#pragma once
// The editor data of one battle: both sides' variables, the rules, the texts and the scenery.
// Level files live under data/Levels/<Name>.json as one object whose members are the fields
// below; enumerations are given as names or numbers, missing members keep the defaults here.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/level_types.h"
#include "game/levels/spawn_group.h"
#include "game/levels/team_variables.h"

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

// Reads level data from a JSON object. `file` and `where` name the place in errors ("" for a
// whole file). Throws eng::DataError naming file and path on a malformed member; unknown
// members are logged as warnings when `warnUnknown` is set (a component's own "type" member
// never is).
LevelData ParseLevelData(const nlohmann::json& fields, const std::string& file, const std::string& where = "",
                         bool warnUnknown = true);
// Parses JSON text first; a syntax error is a DataError too.
LevelData ParseLevelDataText(std::string_view text, const std::string& file);

// Reads a level file. A missing or malformed file is logged with its name and gives nothing.
std::optional<LevelData> LoadLevelDataFile(const std::filesystem::path& file);
// The level data of "Levels/<name>" under the data folder (name case-insensitive).
std::optional<LevelData> LoadLevelData(const std::string& name);

}  // namespace game
