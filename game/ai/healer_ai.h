#pragma once
// The healer's AI: the base behaviour, but its targets are wounded units of its own side. It
// keeps a patient until the patient is healed, dies, leaves the side or walks out of reach,
// and switches to an ally whose health share is clearly lower.
#include "game/ai/unit_ai.h"

namespace game {

class HealerAi : public UnitAi {
 public:
  // How far from the healer (in x) a wounded ally may stand to become or stay its patient.
  static constexpr float HEAL_SEARCH_DISTANCE = ENGAGE_DISTANCE;

  explicit HealerAi(Unit* unit);

  // Keeps, drops or replaces the patient; examines one random unit of the own side per step.
  void ChooseTarget() override;
  // The patient is a wounded unit of the own side within the healer's attack range in x.
  bool InAttackRange(Unit* target, Unit* unit) override;

  // A unit the healer may tend: alive, not garrisoned, of the own side, wounded, no statue.
  bool IsPatient(Unit* candidate) const;
};

}  // namespace game
