#include "game/core/castle_archer_group.h"

#include "game/core/unit.h"

namespace game {

// The wall archers themselves are raised with the archer unit; until then the group is empty.
CastleArcherGroup::CastleArcherGroup(Team* owner) : team(owner) {}

void CastleArcherGroup::Tick() {}

void CastleArcherGroup::Remove() {
  for (auto& a : archers)
    if (a) a->RemoveWithoutKilling();
  archers.clear();
}

}  // namespace game
