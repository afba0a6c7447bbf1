#pragma once
// The level script of a battle: holds the level's data (both sides, rules, texts), places the
// statues and walls, gives both sides their starting gold and answers what units ask about
// the end of the battle. Scripted levels derive from it.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/core/unit_type.h"
#include "game/levels/level_data.h"

namespace game {

class Team;
class Unit;

class BaseLevel : public eng::Component, public LevelData {
 public:
  ENG_COMPONENT(BaseLevel)
  // The object's name; the level's own name is LevelData::name.
  using eng::Object::name;

  static inline BaseLevel* instance = nullptr;

  static constexpr int MINER_BUILD_TARGET = 5;
  static constexpr int SWORDSMAN_BUILD_TARGET = 3;
  static constexpr int RUDIVOZA_BUILD_TARGET = 3;
  static constexpr int SPEARMAN_BUILD_TARGET = 3;
  static constexpr int GIANT_BUILD_TARGET = 3;
  static constexpr int WIZARD_BUILD_TARGET = 3;

  // The level data file ("Levels/<levelName>") LoadLevel fills the script from; empty keeps
  // the data given in the script's own fields.
  std::string levelName;

  float levelTime = 0;
  bool levelTimePaused = false;
  bool tipsSuppressed = false;
  std::string currentMessage;

  // Editor fields: "level" names a level data file; any level data member may also be given
  // inline.
  void ReadFields(eng::FieldReader& r) override;
  void Update() override;
  void OnDestroy() override;

  // Sets the battle up: statues, walls, locked training buttons, difficulty.
  void LoadLevel();
  virtual void LoadAi();
  virtual float StatueOffset() { return 0; }
  virtual GameType GetGameType() { return GameType::CAMPAIGN; }
  virtual std::string Objective() { return {}; }
  // The scenery comes with the level's background templates.
  virtual void LoadBackground() {}

  virtual bool ShouldUnitCheer(const Unit* unit);
  virtual bool ShouldUnitStandStill(const Unit*) { return false; }
  virtual bool ShouldRunHome(const Unit* unit);
  bool ShouldUnitBeDepressedForLosing(const Unit* unit) const;

  static int GetTeamAiBuildTargetForUnit(const Team* team, UnitType type);
  static const UnitOverrides* GetOverridesFromSpawnGroup(const SpawnGroup& group, UnitType type);

  void ShowTutorialMessage(const std::string& term);
  void HideTutorialMessage();
  void DelayedHideTutorialMessage();
  void HideTutorialHints();
  void EnableHud();
  void DisableHud();
  void MoveCameraTowards(float x);

 private:
  bool dataLoaded_ = false;
};

}  // namespace game
