/*
 * Keeps a flat list of units arranged as rows that interleave with a stride of ROW_COUNT. Add and
 * Remove shift units along one row by that stride, and SortRows then reorders each row by how far
 * forward its units stand.
 */
#include "game/core/formation_group.h"

#include <algorithm>

#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

const GroupKind FormationGroup::GROUP_ORDER[8] = {GroupKind::GENERALS, GroupKind::GIANTS,  GroupKind::MEELEE,
                                                  GroupKind::CASTERS,  GroupKind::ARCHERS, GroupKind::MINERS,
                                                  GroupKind::HEALERS,  GroupKind::DEADS};

void FormationGroup::Add(Unit* unit) {
  units.emplace_back(unit);
  int a = FormationOrderIndex(unit->type);
  int last = Count() - 1;
  int i = last;
  for (int k = 0; k < Count(); ++k) {
    if (units[k] && FormationOrderIndex(units[k]->type) > a) {
      i = k;
      break;
    }
  }
  // With seven units after the append and an insertion at index 1, the unit from 1 moves to 5 and
  // the one from 5 to the last slot, 6.
  eng::Ref<Unit> displaced = units[i];
  units[i] = unit;
  for (;;) {
    i = std::min(i + ROW_COUNT, last);
    if (i == last) break;
    std::swap(displaced, units[i]);
  }
  units[last] = displaced;
}

void FormationGroup::Remove(Unit* unit) {
  auto it = std::find_if(units.begin(), units.end(), [unit](const eng::Ref<Unit>& u) { return u.get() == unit; });
  if (it == units.end()) return;
  // The gap travels back along the row, one column at a time, then leaves the list.
  int i = static_cast<int>(it - units.begin());
  while (i + ROW_COUNT < Count()) {
    units[i] = units[i + ROW_COUNT];
    i += ROW_COUNT;
  }
  // The gap is now among the last ROW_COUNT entries, so at most three units shift down one index.
  units.erase(units.begin() + i);
}

void FormationGroup::SortRows() {
  int n = Count();
  for (int r = 0; r < ROW_COUNT; ++r) {
    for (int i = r; i < n - ROW_COUNT; i += ROW_COUNT) {
      Unit* a = units[i].get();
      Unit* b = units[i + ROW_COUNT].get();
      if (!a || !b || !a->team) continue;
      float d = static_cast<float>(a->team->direction);
      // Multiplying by direction makes larger mean further forward for both sides. With direction
      // 1, a row at 2, 3, 5 becomes 3, 5, 2 after one pass.
      if (a->x() * d < b->x() * d) std::swap(units[i], units[i + ROW_COUNT]);
    }
  }
}

// Rounds up, so nine units take (9 + 3) / 4 = 3 columns.
int FormationGroup::ColumnCount() const { return (Count() + ROW_COUNT - 1) / ROW_COUNT; }

}  // namespace game
