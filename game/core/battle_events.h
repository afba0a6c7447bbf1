#pragma once
// What happens in a battle, told as it happens to whoever keeps count (the headless
// simulator's statistics). Each hook may be left empty; the battle then tells no one.
#include <functional>

namespace game {

class Team;
class Unit;

struct BattleEvents {
  // A unit came out of the team's training queue and joined it.
  static inline std::function<void(Team& team, Unit& unit)> unitTrained;
  // A unit left its team for good (died); the statue too.
  static inline std::function<void(Team& team, Unit& unit)> unitRemoved;
  // The team paid gold for training (a cancelled order gives it back: a negative amount).
  static inline std::function<void(Team& team, int gold)> goldSpent;
  // A miner of the team brought gold home.
  static inline std::function<void(Team& team, int gold)> goldMined;
  // A blow landed on a unit (health already taken off); the attacker may be none.
  static inline std::function<void(Unit& target, Unit* attacker)> unitDamaged;

  static void Reset() {
    unitTrained = nullptr;
    unitRemoved = nullptr;
    goldSpent = nullptr;
    goldMined = nullptr;
    unitDamaged = nullptr;
  }
};

}  // namespace game
