#pragma once
// The level script as the battle sees it: the level's data and the questions units, teams and
// the match controller ask it. The level library's BaseLevel is the one implementation; it
// installs the factory of the default script when its library registers.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/core/level_data.h"
#include "game/core/level_types.h"
#include "game/core/unit_type.h"

namespace eng {
class GameObject;
}

namespace game {

class Team;
class Unit;

class LevelScript : public eng::Component, public LevelData {
 public:
  // The object's name; the level's own name is LevelData::name.
  using eng::Object::name;

  static inline LevelScript* instance = nullptr;

  // Adds the script of the named level data file to an object (the match controller does so
  // when the scene has no script). Unset, a scene without a script has no level.
  static inline std::function<LevelScript*(eng::GameObject* object, const std::string& levelName)> addDefault;

  static constexpr int MINER_BUILD_TARGET = 5;
  static constexpr int SWORDSMAN_BUILD_TARGET = 3;
  static constexpr int RUDIVOZA_BUILD_TARGET = 3;
  static constexpr int SPEARMAN_BUILD_TARGET = 3;
  static constexpr int GIANT_BUILD_TARGET = 3;
  static constexpr int WIZARD_BUILD_TARGET = 3;
  static constexpr int RURUZ_BUILD_TARGET = 2;

  float levelTime = 0;

  // Sets the battle up: statues, walls, locked training buttons, difficulty.
  virtual void LoadLevel() = 0;
  virtual void LoadAi() = 0;
  virtual GameType GetGameType() = 0;
  virtual std::string Objective() = 0;

  virtual bool ShouldUnitCheer(const Unit* unit) = 0;
  virtual bool ShouldUnitStandStill(const Unit* unit) = 0;
  virtual bool ShouldRunHome(const Unit* unit) = 0;

  virtual void ShowTutorialMessage(const std::string& term) = 0;
  virtual void DelayedHideTutorialMessage() = 0;

  // How many living units of the type the army AI of the team keeps: the team's own target
  // for it, or the default of the type.
  static int GetTeamAiBuildTargetForUnit(const Team* team, UnitType type);
};

}  // namespace game
