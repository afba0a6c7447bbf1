#pragma once
// The commander of a computer-played side: every frame of a running battle it decides which
// unit the side trains next and whether its army garrisons, defends or attacks. It acts only
// through its team's training orders and army commands. Either side can be commanded (the
// headless simulator plays both).
#include "engine/core/object.h"

namespace game {

class Team;
class LevelScript;

class ArmyAi {
 public:
  // Seconds between two training decisions.
  static constexpr float TRAIN_INTERVAL = 2;
  // Seconds after a garrison order during which the crowd rules cannot order another.
  static constexpr float GARRISON_COOLDOWN = 6;
  // Below this statue health the army never hides behind the wall.
  static constexpr float STATUE_HEALTH_TO_STAY_OUT = 300;
  // How long a ranged attack or a hit counts towards being under fire, and how long the
  // level must have run before it can.
  static constexpr float UNDER_FIRE_WINDOW = 10;

  // Sorts the team's trainable types (and the level's list for that side) into buy order.
  // `level` is the level script whose rules apply; by default the active one.
  explicit ArmyAi(Team* team, LevelScript* level = nullptr);

  // The per-frame decision: training, then the army command.
  void Tick();

  eng::Ref<Team> team;
  eng::Ref<LevelScript> level;
  float lastGarrisonTime = 0;
  float lastTrainTime = 0;

  // ---- what the decisions read (the commanded side is T, its opponent O) -------------------
  // T's military population over O's; 1 while O has none.
  float Ratio() const;
  // T's military population minus O's.
  int Lead() const;
  // Living giants and giant bosses of T.
  int Giants() const;
  // Both sides have been trading blows lately: O shot at someone and T was hurt, in a
  // battle whose level clock has passed the window.
  bool IsUnderFire() const;
  // |x - x of T's wall|.
  float DistanceToWall(float x) const;

  // The four command tests; each assumes the matching current command.
  bool ShouldAttack() const;         // from DEFEND
  bool ShouldFallBack() const;       // from ATTACK
  bool ShouldGarrison() const;       // from DEFEND or ATTACK
  bool ShouldLeaveGarrison() const;  // from GARRISON

 private:
  void UpdateTraining(float now);
  void UpdateCommand(float now);
  bool StatueTooWeakOrNoEnemyFront() const;
  // No mines near the statue (none at all, or only the shared field in the middle): sitting
  // at home earns nothing, so the army goes out.
  bool NoGoldAtHome() const;
};

}  // namespace game
