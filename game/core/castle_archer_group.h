#pragma once
// The archers on a team's wall: one per three garrisoned units takes part. Owned by its Team.
#include <vector>

#include "engine/core/object.h"

namespace game {

class Team;
class Unit;

class CastleArcherGroup {
 public:
  static constexpr int ARCHER_COUNT = 4;

  explicit CastleArcherGroup(Team* team);
  CastleArcherGroup(const CastleArcherGroup&) = delete;
  CastleArcherGroup& operator=(const CastleArcherGroup&) = delete;

  // Run from the owning team's physics step.
  void Tick();
  // Takes every archer off the field without killing it and empties the list.
  void Remove();

  std::vector<eng::Ref<Unit>> archers;
  Team* team = nullptr;
};

}  // namespace game
