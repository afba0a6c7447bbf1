#pragma once
// A side's statue: a unit of type STATUE that earns gold over time; its fall ends the match.
#include "engine/core/object.h"
#include "game/core/unit.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace game {

class Statue : public Unit {
 public:
  ENG_COMPONENT(Statue)

  eng::Ref<eng::Renderer> statusRenderer;
  eng::Ref<eng::Animator> towerPowerAnimator;  // driven by the turret spell
  float passiveIncomePerSecond = 1;
  float passiveIncomeUpgradePerLevel = 1;
  int passiveIncomeAwardPeriod = 5;
  bool isPassiveIncomeEnabled = true;
  float statueHealthUpgradePercentagePerLevel = 1;
  float lastIncomeTime = 0;
  eng::Ref<eng::GameObject> hurtEffect;

  void ReadFields(eng::FieldReader& r) override;

  void Init(Team* team) override;
  void CreateHealthBar() override;
  void Damage(float amount, float direction, Unit* attacker, bool headshot, bool blockable, DamageKind kind) override;
  void Kill(bool headshot, int direction, bool bySpear) override;
  // Statues are immune to these.
  void Poison(int) override {}
  void Burn() override {}
  void Freeze() override {}
  void Slow() override {}
  void OnFrame() override;
  // Passive income only: a statue does not move.
  void OnPhysicsStep() override;

  // Health and maximum health at once (levels give statues a fixed health).
  void SetHealth(int value);
};

}  // namespace game
