// A side's unit list and its membership index.
#include "game/core/unit_list.h"

#include <algorithm>

#include "game/core/unit.h"

namespace game {

bool UnitList::Contains(const Unit* unit) const { return unit && entries_.contains(unit->GetInstanceID()); }

void UnitList::emplace_back(Unit* unit) {
  units_.emplace_back(unit);
  if (unit) ++entries_[unit->GetInstanceID()];
}

bool UnitList::Remove(const Unit* unit) {
  if (!unit) return false;
  auto it = std::find_if(units_.begin(), units_.end(), [unit](const value_type& u) { return u.get() == unit; });
  if (it == units_.end()) return false;
  units_.erase(it);
  auto e = entries_.find(unit->GetInstanceID());
  if (--e->second == 0) entries_.erase(e);
  return true;
}

void UnitList::clear() {
  units_.clear();
  entries_.clear();
}

void UnitList::StableSort(const std::function<bool(const value_type&, const value_type&)>& less) {
  std::stable_sort(units_.begin(), units_.end(), less);
}

}  // namespace game
