#pragma once
// The archers on a team's wall: one per three garrisoned units takes part. Owned by its Team.
#include <vector>

#include "engine/core/math.h"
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
  // Creates the four archers on the wall, once, when the archer template exists: resting three
  // behind the wall, garrisoned, marked as castle archers, the friendly side's wearing the
  // castle upgrade. GameController::Start raises both sides once both exist.
  void Raise();

  // How many archers take part now: one per three garrisoned units, rounded up (none for the
  // enemy in the endless mode).
  int ActiveCount() const;
  // The wall post of archer i (i < active) or its resting spot behind the wall.
  eng::Vector2 PostFor(int i, bool active) const;
  static float RowY(int i);
  // Whether archer i took part at the last Tick.
  bool IsActivated(int i) const {
    return i >= 0 && i < static_cast<int>(activated.size()) && activated[static_cast<size_t>(i)];
  }

  std::vector<eng::Ref<Unit>> archers;
  std::vector<bool> activated;
  Team* team = nullptr;
  bool raised = false;
};

}  // namespace game
