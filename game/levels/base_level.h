#pragma once
// The level script of a battle: holds the level's data (both sides, rules, texts), places the
// statues and walls, gives both sides their starting gold and answers what units ask about
// the end of the battle. Scripted levels derive from it.
#include <string>
#include <string_view>

#include "engine/core/runtime_only.h"
#include "game/ai/army_ai.h"
#include "game/core/level_script.h"
#include "game/core/unit_type.h"
#include "game/levels/level_data.h"

namespace game {

class Team;
class Unit;

class BaseLevel : public LevelScript {
 public:
  ENG_COMPONENT(BaseLevel)
  // The level data file ("Levels/<levelName>") LoadLevel fills the script from; empty keeps
  // the data given in the script's own fields.
  std::string levelName;

  bool levelTimePaused = false;
  bool tipsSuppressed = false;
  std::string currentMessage;

  // The computer side's commander, made by LoadAi and ticked every frame once the match runs.
  eng::RuntimeOnly<ArmyAi> enemyAi;
  // Off in a played battle; the headless simulator lets the army AI play the friendly side too.
  eng::RuntimeOnly<ArmyAi> friendlyAi;

  // Editor fields: "level" names a level data file; any level data member may also be given
  // inline.
  void ReadFields(eng::FieldReader& r) override;
  void Update() override;
  void OnDestroy() override;

  // Sets the battle up: statues, walls, locked training buttons, difficulty.
  void LoadLevel() override;
  void LoadAi() override;
  // Gives the friendly side an army AI of its own, with the friendly team's variables.
  void EnableFriendlyAi();
  virtual float StatueOffset() { return 0; }
  GameType GetGameType() override { return GameType::CAMPAIGN; }
  std::string Objective() override { return {}; }
  // The scenery comes with the level's background templates.
  virtual void LoadBackground() {}

  // Every frame while no team has won; declares the winner through the match controller.
  virtual void CheckGameOver();
  // Releases the enemy's timed reinforcements and, once, its desperation group.
  virtual void UpdateSpawnGroups();
  // Every frame once a team has won: the camera drifts towards the statue worth watching.
  virtual void UpdateEndCamera();
  // The attack and defend tips, each offered at most once per campaign slot.
  void UpdateTips();

  bool ShouldUnitCheer(const Unit* unit) override;
  bool ShouldUnitStandStill(const Unit*) override { return false; }
  bool ShouldRunHome(const Unit* unit) override;
  bool ShouldUnitBeDepressedForLosing(const Unit* unit) const;

  static const UnitOverrides* GetOverridesFromSpawnGroup(const SpawnGroup& group, UnitType type);

  void ShowTutorialMessage(const std::string& term) override;
  void HideTutorialMessage();
  void DelayedHideTutorialMessage() override;
  void HideTutorialHints();
  void EnableHud();
  void DisableHud();
  void MoveCameraTowards(float x);

 private:
  bool dataLoaded_ = false;
};

}  // namespace game
