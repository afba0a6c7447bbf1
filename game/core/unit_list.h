#pragma once
// A side's units in list order, with a membership test that costs the same however many there
// are. The list can be read like a vector; it changes only through its own operations, so the
// membership index never falls out of step with it. An index by x answers "who stands near
// here" without walking the whole side.
#include <cstddef>
#include <cstdint>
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

  // Fills `out` with the ascending list positions of the entries whose unit stood, when the x
  // index was built, within `slack` of [lo, hi]. The index is rebuilt when the list changes or `stamp` differs
  // from the one it was built for; callers pass a stamp that changes whenever units may have
  // moved further than their slack since, and check each unit's actual position themselves.
  // A unit of the list was put somewhere else (not moved by the physics step): the x index is
  // built again on its next use.
  void PositionsChanged() { ++version_; }
  void EntriesNearX(float lo, float hi, float slack, double stamp, std::vector<uint32_t>& out) const;

 private:
  struct XEntry {
    float x;
    uint32_t position;
  };

  std::vector<value_type> units_;
  std::unordered_map<int, int> entries_;  // entries per unit, by instance id (never reused)
  uint64_t version_ = 0;                  // bumped by every change of the list

  mutable std::vector<XEntry> byX_;
  mutable uint64_t byXVersion_ = ~uint64_t{0};
  mutable double byXStamp_ = 0;
};

}  // namespace game
