#pragma once
// Spear units for the unit-type tests: the units fixture's battlefield with a rig that holds a
// spear and a sword for the "weapon" slot, a shield on "Arrow1", a 1 s throw whose "Hit" comes
// half-way and the throwing arm "minerarm4".
#include <functional>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/units/arrow.h"
#include "game/units/spear_upgrade_picker.h"
#include "game/units/spearman.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {

inline constexpr const char* kSpearRig = "SpearTestRig";

inline constexpr const char* kSpearRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1.0},
    {"name": "torso", "parent": "hip", "y": 0.2, "length": 0.6},
    {"name": "head", "parent": "torso", "y": 0.6},
    {"name": "minerarm4", "parent": "torso", "x": 0.2, "y": 0.5, "rotation": -90, "length": 0.4},
    {"name": "leg", "parent": "hip", "rotation": -90, "length": 1.0}
  ],
  "attachments": [
    {"name": "body", "kind": "region", "width": 0.4, "height": 1.6, "offset": [0, 0.3]},
    {"name": "helm", "kind": "region", "width": 0.3, "height": 0.2},
    {"name": "spear", "kind": "line", "points": [[-0.3, 0], [1.0, 0]], "width": 0.05},
    {"name": "sword", "kind": "line", "points": [[0, 0], [0.8, 0]], "width": 0.05},
    {"name": "shield", "kind": "region", "width": 0.1, "height": 0.5}
  ],
  "slots": [
    {"name": "body", "bone": "torso", "attachment": "body"},
    {"name": "helm", "bone": "head", "attachment": "helm"},
    {"name": "weapon", "bone": "minerarm4", "attachment": "spear"},
    {"name": "Arrow1", "bone": "torso", "attachment": "shield"},
    {"name": "root", "bone": "root"}
  ],
  "skins": [
    {"name": "default", "attachments": {"weapon": ["spear", "sword"], "helm": ["helm"], "Arrow1": ["shield"]}}
  ],
  "animations": [
    {"name": "Stand", "duration": 1.0},
    {"name": "Stand-Block", "duration": 1.0},
    {"name": "Run", "duration": 0.8},
    {"name": "Run-Block", "duration": 0.8},
    {"name": "Attack", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Attack-Block", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Throw", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Block", "duration": 0.5},
    {"name": "Block-Neutral", "duration": 0.3},
    {"name": "Death", "duration": 1.2},
    {"name": "Fall", "duration": 1.0}
  ]
})";

class SpearFixture : public UnitsFixture {
 public:
  void SetUp() override {
    UnitsFixture::SetUp();
    RegisterRigOnce(kSpearRig, kSpearRigJson, "spear_fixture.h");
  }

  // A spear template with round numbers: maxHealth 200, attackDamage 40, block chance 0.1,
  // spear 60; reach 1.5 in both lines.
  static void SpearTemplate(Spearman* s) {
    s->GetComponentInChildren<eng::SkeletonAnimation>()->set_skeletonDataName(kSpearRig);
    s->maxHealth = s->health = 200;
    s->attackDamage = 40;
    s->spearmanBlockChance = 0.1f;
    s->spearDamage = 60;
    s->sword = "sword";
    s->spearThrowAnimation = "Throw";
    s->slot_weapon = "spear";
    s->slot_arrow1 = "shield";
    s->runWhileBlockingAnimations = {"Run-Block"};
    s->runningDrag = 10;
    s->stoppingDrag = 5;
    s->staticDrag = 20;
  }

  Spearman* MakeSpearman(Team* team, float x, float y = kMidY, const std::function<void(Spearman*)>& extra = {}) {
    auto* s = BuildUnitObject<Spearman>(x, y, UnitType::SPEARMAN, [&](Spearman* u) {
      SpearTemplate(u);
      if (extra) extra(u);
    });
    JoinTeam(s, team);
    return s;
  }

  // The pooled "Spear" as the template makes it: a projectile under gravity with a trigger
  // box and two looks, the second shown in flight.
  static std::shared_ptr<ObjectPool> RegisterSpearPool() {
    eng::GameObject* live = eng::GameObject::Create("Spear");
    auto* rb = live->AddComponent<eng::Rigidbody2D>();
    rb->set_mass(0.5f);
    rb->set_gravityScale(0.6f);
    auto* box = live->AddComponent<eng::BoxCollider2D>();
    box->set_isTrigger(true);
    box->set_size({0.2f, 0.08f});
    box->set_offset({-0.1f, 0});
    live->AddComponent<Arrow>()->projectileSpeed = 12;
    auto* picker = live->AddComponent<SpearUpgradePicker>();
    for (const char* look : {"Shaft", "Thrown"}) picker->spears.emplace_back(eng::GameObject::Create(look, live));
    return PoolEffect(live);
  }

  // A sword unit with the hit box child that projectiles strike, facing -1, never blocking.
  Swordsman* SpearTarget(Team* team, float x, float health = 1000) {
    Swordsman* s = MakeSwordsman(team, x, kMidY, [&](Swordsman* u) {
      u->maxHealth = u->health = health;
      u->blockAnimations.clear();
    });
    eng::GameObject* hit = eng::GameObject::Create("Hit", s->gameObject());
    auto* box = hit->AddComponent<eng::BoxCollider2D>();
    box->set_isTrigger(true);
    box->set_size({0.6f, 2.4f});
    box->set_offset({0, 1.2f});
    s->directionFacing = s->intendedFacing = -1;
    return s;
  }

  // A plain unit of a type, as a target of the given kind.
  Unit* MakeUnitOfType(Team* team, UnitType type, float x, float y = kMidY) {
    Unit* u = BuildUnitObject<Unit>(x, y, type, {});
    JoinTeam(u, team);
    return u;
  }
};

}  // namespace game::testing
