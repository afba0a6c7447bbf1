#pragma once
// The sword infantry's AI: the base behaviour, with a leap at the target when the unit runs
// onto its attack position.
#include "engine/core/object.h"
#include "game/ai/unit_ai.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

// What the AI (and the player's sword panel) asks of a unit that can leap. The sword unit
// implements it; the AI reaches it through the vtable, so this library does not link the unit
// types.
class JumpAttackUnit {
 public:
  virtual void JumpAttack() = 0;
  virtual bool IsInJumpAttack() = 0;

 protected:
  ~JumpAttackUnit() = default;
};

class SwordAi : public UnitAi {
 public:
  explicit SwordAi(Unit* unit);

  void Tick() override;

  // The unit's 2D rigid body, taken at construction.
  eng::Ref<eng::Rigidbody2D> body;
};

}  // namespace game
