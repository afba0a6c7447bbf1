#pragma once
// The unit-type battlefield with mages and minions: the units rig plus a stun blast and a
// summon (1 s each, their "Hit" half-way), a mage template with round numbers and pooled
// minion and effect templates, so that a blast and a summon can be watched through the pools.
#include <string>

#include "game/spells/battlefield_effects.h"
#include "game/units/minion.h"
#include "game/units/wizard.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {

inline constexpr const char* kMageRig = "MageTestRig";

class MageFixture : public UnitsFixture {
 public:
  void SetUp() override {
    UnitsFixture::SetUp();
    RegisterMageRig();
    for (const char* name : {"WizardStun", "SpawnMinion"}) effectPools[name] = RegisterEffect(name);
    effectPools["ExplosionGroundScorch"] = RegisterScorchEffect();
  }

  // The scorch effect with its mark on a child placed away from the root, as a template may.
  static std::shared_ptr<ObjectPool> RegisterScorchEffect() {
    eng::GameObject* live = eng::GameObject::Create("ExplosionGroundScorch");
    eng::GameObject* mark = eng::GameObject::Create("Mark", live);
    mark->transform()->set_localPosition({5, 5, 0});
    mark->AddComponent<ExplosionScorch>();
    return PoolEffect(live);
  }

  static void RegisterMageRig() {
    std::string json = kUnitsRigJson;
    const std::string list = "\"animations\": [";
    const size_t at = json.find(list);
    ASSERT_NE(at, std::string::npos);
    json.insert(at + list.size(),
                R"({"name": "Stun", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
                   {"name": "Summon", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},)");
    RegisterRigOnce(kMageRig, json, "mage_fixture.h");
  }

  // Mage template: maxHealth 200, range 3.5 (second line 5), stun 10 damage for 3 s, push 0.
  static void MageTemplate(Wizard* w) {
    w->GetComponentInChildren<eng::SkeletonAnimation>(true)->set_skeletonDataName(kMageRig);
    w->maxHealth = w->health = 200;
    w->formationGroup = GroupKind::CASTERS;
    w->attackRange = 3.5f;
    w->attackRangeSecondLine = 5;
    w->attackAnimations = {};
    w->stunAnimation = "Stun";
    w->summonAnimation = "Summon";
    w->stunDuration = 3;
    w->stunDamage = 10;
    w->runningDrag = 4;
    w->stoppingDrag = 6;
    w->staticDrag = 10;
    w->blockingDrag = 0;
  }

  static void MinionTemplate(Minion* m) {
    m->maxHealth = m->health = 60;
    m->attackDamage = 12;
    m->runningDrag = 3;
    m->stoppingDrag = 5;
    m->staticDrag = 9;
    m->blockingDrag = 2;
  }

  Wizard* MakeMage(Team* team, float x, float y = kMidY, const std::function<void(Wizard*)>& extra = {}) {
    auto* w = BuildUnitObject<Wizard>(x, y, UnitType::WIZARD, [&](Wizard* u) {
      MageTemplate(u);
      if (extra) extra(u);
    });
    JoinTeam(w, team);
    return w;
  }

  Minion* MakeMinion(Team* team, float x, float y = kMidY) {
    auto* m = BuildUnitObject<Minion>(x, y, UnitType::MINION, MinionTemplate);
    JoinTeam(m, team);
    return m;
  }

  static void RegisterMinionTemplate() { RegisterTemplate<Minion>(UnitType::MINION, MinionTemplate); }

  std::map<std::string, std::shared_ptr<ObjectPool>> effectPools;
};

}  // namespace game::testing
