#pragma once
// A team's units of one kind, kept as a grid in a flat list: index k is column k / ROW_COUNT
// (0 is the front) and row k % ROW_COUNT, so row neighbours are ROW_COUNT apart.
#include <vector>

#include "engine/core/object.h"
#include "game/core/group_kind.h"

namespace game {

class Unit;

class FormationGroup {
 public:
  static constexpr int ROW_COUNT = 4;
  static constexpr float GROUP_SPACING = 0.9f;
  static constexpr float SLANT = 1.0f;
  static const GroupKind GROUP_ORDER[8];

  std::vector<eng::Ref<Unit>> units;

  // Inserts in type order; the unit that falls off the end of the row takes the new slot.
  void Add(Unit* unit);
  // Takes a unit out and closes its row up.
  void Remove(Unit* unit);
  // One bubble pass per row toward front-most first.
  void SortRows();
  void Tick() { SortRows(); }
  int ColumnCount() const;
  int Count() const { return static_cast<int>(units.size()); }
};

}  // namespace game
