// A side's unit list and its membership index.
#include "game/core/unit_list.h"

#include <algorithm>
#include <cmath>

#include "game/core/unit.h"

namespace game {

bool UnitList::Contains(const Unit* unit) const { return unit && entries_.contains(unit->GetInstanceID()); }

void UnitList::emplace_back(Unit* unit) {
  ++version_;
  units_.emplace_back(unit);
  // Counts entries, not units: a unit added twice stands at 2, so Contains stays true after one
  // Remove. A null entry takes a list position but is never counted.
  if (unit) ++entries_[unit->GetInstanceID()];
}

bool UnitList::Remove(const Unit* unit) {
  if (!unit) return false;
  auto it = std::find_if(units_.begin(), units_.end(), [unit](const value_type& u) { return u.get() == unit; });
  if (it == units_.end()) return false;
  ++version_;
  units_.erase(it);
  auto e = entries_.find(unit->GetInstanceID());
  // Contains looks for the key itself, so a count that reaches 0 has to leave the map.
  if (--e->second == 0) entries_.erase(e);
  return true;
}

void UnitList::clear() {
  ++version_;
  units_.clear();
  entries_.clear();
}

void UnitList::StableSort(const std::function<bool(const value_type&, const value_type&)>& less) {
  ++version_;
  std::stable_sort(units_.begin(), units_.end(), less);
}

void UnitList::EntriesNearX(float lo, float hi, float slack, double stamp, std::vector<uint32_t>& out) const {
  if (byXVersion_ != version_ || byXStamp_ != stamp) {
    byX_.clear();
    // NaN compares false with everything, which would break the ordering that the sort and the
    // binary search rely on.
    for (size_t i = 0; i < units_.size(); ++i)
      if (const Unit* u = units_[i].get(); u && !std::isnan(u->x()))
        byX_.push_back({u->x(), static_cast<uint32_t>(i)});
    std::sort(byX_.begin(), byX_.end(), [](const XEntry& a, const XEntry& b) { return a.x < b.x; });
    byXVersion_ = version_;
    byXStamp_ = stamp;
  }
  out.clear();
  auto first = std::lower_bound(byX_.begin(), byX_.end(), lo - slack,
                                [](const XEntry& e, float v) { return e.x < v; });
  // Both ends are inclusive: lo 10, hi 12 and slack 0.5 take x from 9.5 to 12.5.
  for (auto it = first; it != byX_.end() && it->x <= hi + slack; ++it) out.push_back(it->position);
  // Matches arrive ordered by x; sorting the positions restores list order.
  std::sort(out.begin(), out.end());
}

}  // namespace game
