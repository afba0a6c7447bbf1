#pragma once
// A side's statue: a unit of type STATUE that earns gold over time; its fall ends the match.
#include <string>
#include <vector>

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

 protected:
  // Takes an income effect from the pool, shows it `raise` above the top of the statue on the
  // screen-space canvas with "+" and the amount; for the friendly side only.
  void ShowIncome(const char* effect, int amount, float raise);
};

// The standard statue: a crown per income upgrade, a size per health upgrade, and the sash the
// player's side wears with a full set of skins, which adds income and heals the statue.
class MainStatue : public Statue {
 public:
  ENG_COMPONENT(MainStatue)

  struct SashSkin {
    std::string name;  // the set name of the skins that earn it
    eng::Ref<eng::GameObject> sprite;
  };

  std::vector<eng::Ref<eng::GameObject>> crowns;  // one per income upgrade level
  float scalePerHealthLevel = 0.05f;
  std::vector<SashSkin> sashSkins;
  bool hasSash = false;
  int passiveSashIncomeAwardPeriod = 10;
  int sashHealPeriod = 5;
  static constexpr int SASH_INCOME = 4;
  static constexpr int SASH_HEAL = 5;
  // Absolute clock values: the first sash income and heal come once the clock has passed 13
  // and 6.5 seconds.
  float lastSashIncomeTime = 2;
  float lastSashHealTime = 1;

  void ReadFields(eng::FieldReader& r) override;
  void Init(Team* team) override;
  void OnPhysicsStep() override;

  // Shows the crown of the income level and scales the statue by its health level, keeping a
  // mirrored statue mirrored. `setDepth` puts the crowns just in front of the statue.
  void SetUpgrades(bool setDepth);
  // The armory's picture of the statue: its size by the health level alone.
  void SetScaleForUpgradeMenu();
  // Puts the sash on when the five unit kinds wear skins of one set.
  void SetupSkinSash();
};

}  // namespace game
