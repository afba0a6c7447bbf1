#pragma once
// A side's units in list order, with a membership test that costs the same however many there
// are. The list can be read like a vector; it changes only through its own operations, so the
// membership index never falls out of step with it.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace game {

class Unit;

class UnitList {
 public:
  using value_type = eng::Ref<Unit>;
  using const_iterator = std::vector<value_type>::const_iterator;

  const_iterator begin() const { return units_.begin(); }
  const_iterator end() const { return units_.end(); }
  size_t size() const { return units_.size(); }
  bool empty() const { return units_.empty(); }
  const value_type& operator[](size_t i) const { return units_[i]; }
  const value_type& front() const { return units_.front(); }
  const value_type& back() const { return units_.back(); }

  // Read as a plain list (copies, tests).
  operator const std::vector<value_type>&() const { return units_; }

  // True while the unit has an entry in the list.
  bool Contains(const Unit* unit) const;
  void emplace_back(Unit* unit);
  // Takes out the unit's first entry; false when it has none.
  bool Remove(const Unit* unit);
  void clear();
  // Reorders the entries; equal ones keep their order.
  void StableSort(const std::function<bool(const value_type&, const value_type&)>& less);

 private:
  std::vector<value_type> units_;
  std::unordered_map<int, int> entries_;  // entries per unit, by instance id (never reused)
};

}  // namespace game
