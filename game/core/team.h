#pragma once
// One side of a battle: units (statue included), gold, population, training queue,
// army command and formation.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/formation_group.h"
#include "game/core/unit_list.h"
#include "game/core/unit_type.h"
#include "game/core/team_variables.h"
#include "game/core/item_type.h"

namespace eng {
class Canvas;
}

namespace game {

class Unit;
class Statue;
class CastleArcherGroup;
class Spell;
struct UnitOverrides;

class Team : public eng::Object {
 public:
  enum class ArmyCommand { GARRISON, DEFEND, ATTACK };
  struct TrainingOrder {
    UnitType type;
    float timeLeft;
    float buildTime;
  };

  Team(eng::GameObject* homeEdge, eng::GameObject* wall, int direction, Statue* statue, TeamVariables teamVariables);
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;
  ~Team() override;

  // ---- fields, in the order of the design ---------------------------------------------------
  eng::Ref<eng::GameObject> homeEdge;
  eng::Ref<eng::GameObject> wall;
  UnitList units;
  std::map<GroupKind, FormationGroup> formationGroups;
  std::unique_ptr<CastleArcherGroup> archerGroup;
  int population = 0;
  int militaryPopulation = 0;
  int direction = 1;
  Team* opposingTeam = nullptr;  // both teams live and die with the match controller
  int gold = 0;
  eng::Ref<Statue> statue;
  float commandTime = 0;
  float lastRangedAttackTime = 0;
  float lastDamagedTime = 0;
  std::vector<TrainingOrder> trainingQueue;
  std::map<UnitType, int> queuedCounts;
  ArmyCommand command = ArmyCommand::DEFEND;
  TeamVariables teamVariables;
  eng::Ref<Unit> frontUnit;
  std::vector<eng::Ref<Unit>> lastInRow;
  eng::Ref<eng::Canvas> wallCanvas;
  float formationTime = 0;
  float formationInterval = 1;
  float formationX = 0;
  float armyCenterX = 0;
  int unitsLost = 0;
  eng::Ref<Unit> selectedUnit;
  // The computer's army AI trains and commands this side (the enemy always; the player's side
  // too in a headless battle).
  bool commandedByComputer = false;
  std::map<ItemType, eng::Ref<Spell>> spells;

  // ---- operations ---------------------------------------------------------------------------
  void Tick();
  // Army centre and front unit from where the units stand now. The match controller has both
  // sides take stock before either ticks, so each side's units read the other side's state of
  // the same step, not the second side a fresher one than the first.
  void TakeStock();
  void TrainUnit(UnitType type);
  void CancelTraining(UnitType type);
  void UpdateTraining();
  // Null (logged) when the pool has no unit of the type.
  Unit* Spawn(UnitType type, bool countPopulation, const UnitOverrides* overrides = nullptr);
  void RemoveUnit(Unit* unit);
  bool Attack();
  bool Defend();
  bool Garrison();
  void UpdateFormation();
  void ArrangeFormation(float frontX, bool garrison);
  float FormationFrontX() const;
  float DefendLineX() const;
  static float RowY(int row, int rows);
  float DepthOffsetX(float x, float y) const;
  int CountAlive(UnitType type) const;
  bool HasSpell(ItemType item) const;
  Spell* GetSpell(ItemType item) const;
  void SelectUnit(Unit* unit);
  void UpdateArmyCenter();
  void SetWallSortingLayer();
  // Makes the unit the front unit when it stands further in the team's direction.
  void ConsiderForFront(Unit* unit);
  static bool CompareByType(const eng::Ref<Unit>& a, const eng::Ref<Unit>& b);
  // The skin a unit wears: its enemy skin on the enemy's side when it has one, else its own
  // (which may be "", no skin).
  static const std::string& SkinFor(const Unit* unit, bool enemy);
  // Puts the named skin on the unit's skeleton, if it has one; a skin the skeleton lacks is
  // logged with the unit's name.
  static void SetSkeletonSkin(Unit* unit, const std::string& skinName);

  bool IsFriendly() const { return direction > 0; }
  bool IsMember(const Unit* unit) const;
  float HomeX() const;
  float WallX() const;

 private:
  bool SetCommand(ArmyCommand c);
  void ApplyOverrides(Unit* u, const UnitOverrides& o);
  void UnlockSpawnAchievements(UnitType type);

  // What a unit added to the counts when it joined, so that its removal takes off exactly
  // that (the statue and uncounted summons add nothing to population).
  struct Counted {
    int population = 0;
    int militaryPopulation = 0;
  };
  std::map<int, Counted> counted_;  // by the unit's instance id
};

}  // namespace game
