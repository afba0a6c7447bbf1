#pragma once
// The spear infantry's AI: the base behaviour, with the shield kept up on the move too (except
// when charging archers and giants), and a throw of the spear when it holds a permission.
#include "game/ai/unit_ai.h"

namespace game {

// What the AI (and the player's spear panel) asks of a unit that can throw its spear. The
// spear unit implements it; the AI reaches it through the vtable, so this library does not
// link the unit types.
class SpearThrowingUnit {
 public:
  // Starts a throw; true when it started.
  virtual bool ThrowSpear() = 0;

 protected:
  ~SpearThrowingUnit() = default;
};

class SpearAi : public UnitAi {
 public:
  // A target this far away in x, and no further, may have the spear thrown at it.
  static constexpr float THROW_MIN_DISTANCE = 3;
  static constexpr float THROW_MAX_DISTANCE = 8;
  static constexpr float THROW_MAX_DEPTH_OFFSET = 0.5f;

  explicit SpearAi(Unit* unit);

  void UpdateBlock() override;
  void Tick() override;

  // A one-shot permission to throw the spear at the target; nothing in the battle grants it
  // yet, so computer spearmen keep their spears.
  bool throwReady = false;
};

}  // namespace game
