#pragma once
// The unit fixture with projectiles: hit boxes on the test units, the pooled "Arrow" effect
// built in code, targets that never raise a shield and a friendly shooter far to the left.
#include <memory>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/timed_hide.h"
#include "game/units/archer.h"
#include "game/units/arrow.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {

inline constexpr const char* kArcherRig = "ArcherTestRig";
// The bow arm is "minerarm4" (its shoulder is the launch point) with the forearm "bone3"; the
// attack lasts 1 s, is fully drawn at 0.46 s and lets the arrow go on its "Hit" at 0.6 s.
inline constexpr const char* kArcherRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "torso", "parent": "root", "y": 1.0, "rotation": 90, "length": 0.4},
    {"name": "head", "parent": "torso", "x": 0.5},
    {"name": "minerarm4", "parent": "torso", "x": 0.3, "rotation": -90, "length": 0.2},
    {"name": "bone3", "parent": "minerarm4", "x": 0.2, "length": 0.2}
  ],
  "attachments": [
    {"name": "body", "kind": "region", "width": 0.4, "height": 1.6, "offset": [0, 0.3]},
    {"name": "bow", "kind": "line", "points": [[0, 0], [0.5, 0]], "width": 0.05},
    {"name": "quiver", "kind": "region", "width": 0.3, "height": 0.1},
    {"name": "quiver-gold", "kind": "region", "width": 0.3, "height": 0.12},
    {"name": "castle_helm0", "kind": "region", "width": 0.3, "height": 0.2},
    {"name": "castle_helm1", "kind": "region", "width": 0.3, "height": 0.2},
    {"name": "castle_helm2", "kind": "region", "width": 0.3, "height": 0.2},
    {"name": "castle_quiver0", "kind": "region", "width": 0.3, "height": 0.1},
    {"name": "castle_quiver1", "kind": "region", "width": 0.3, "height": 0.1},
    {"name": "castle_quiver2", "kind": "region", "width": 0.3, "height": 0.1},
    {"name": "Starwdropshadow", "kind": "region", "width": 0.3, "height": 0.3, "offset": [0, 2.6]},
    {"name": "StarEnemy", "kind": "region", "width": 0.3, "height": 0.3, "offset": [0, 2.6]}
  ],
  "slots": [
    {"name": "body", "bone": "torso", "attachment": "body"},
    {"name": "helm", "bone": "head"},
    {"name": "Quiver1", "bone": "torso", "attachment": "quiver"},
    {"name": "weapon", "bone": "bone3", "attachment": "bow"},
    {"name": "root", "bone": "root"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "helm": ["castle_helm0", "castle_helm1", "castle_helm2"],
      "Quiver1": ["quiver", "quiver-gold", "castle_quiver0", "castle_quiver1", "castle_quiver2"],
      "weapon": ["bow"],
      "root": ["Starwdropshadow", "StarEnemy"]
    }},
    {"name": "enemy", "attachments": {}}
  ],
  "animations": [
    {"name": "Stand", "duration": 1.0},
    {"name": "Rudivoza-Run", "duration": 0.8},
    {"name": "Rudivoza-Walk", "duration": 1.0},
    {"name": "Rudivoza-Walk2", "duration": 1.0},
    {"name": "Rudivoza-Hold", "duration": 1.0},
    {"name": "Attack", "duration": 1.0, "events": [{"time": 0.6, "name": "Hit"}],
     "bones": [{"bone": "minerarm4", "rotate": [{"time": 0, "value": 0}, {"time": 0.46, "value": 90}, {"time": 1, "value": 0}]}]},
    {"name": "Death", "duration": 1.2},
    {"name": "Fall", "duration": 1.0}
  ]
})";

inline constexpr float kHitBoxHeight = 1.8f;
inline constexpr float kArrowDamage = 20;
inline constexpr float kHeadBonus = 30;

class ArrowFixture : public UnitsFixture {
 public:
  // A hit box child, as the unit templates carry: the projectile finds the unit through its
  // parent.
  static void AddHitBox(Unit* u) {
    eng::GameObject* hit = eng::GameObject::Create("Hit", u->gameObject());
    auto* box = hit->AddComponent<eng::BoxCollider2D>();
    box->set_isTrigger(true);
    box->set_size({0.6f, kHitBoxHeight});
    box->set_offset({0, kHitBoxHeight / 2});
  }

  static eng::GameObject* BuildArrowObject() {
    eng::GameObject* go = eng::GameObject::Create("Arrow");
    auto* rb = go->AddComponent<eng::Rigidbody2D>();
    rb->set_mass(0.1f);
    rb->set_gravityScale(1);
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->set_isTrigger(true);
    box->set_size({0.12f, 0.06f});
    box->set_offset({-0.06f, 0});
    go->AddComponent<eng::SpriteRenderer>();
    go->AddComponent<Arrow>();
    return go;
  }

  // The pooled "Arrow" effect, as the launchers take it.
  static std::shared_ptr<ObjectPool> RegisterArrowPool() {
    return PoolEffect(BuildArrowObject());
  }

  Swordsman* Target(Team* team, float x, float y, float health = 1000) {
    Swordsman* s = MakeSwordsman(team, x, y, [&](Swordsman* u) {
      u->maxHealth = u->health = health;
      u->blockAnimations.clear();  // never raises a shield against the arrow
    });
    AddHitBox(s);
    s->directionFacing = -1;  // facing the arrow: no blow from behind
    return s;
  }

  // A friendly shooter far to the left: the arrows' owner and the source of the head bonus.
  Swordsman* Shooter() {
    if (!shooter) {
      shooter = MakeSwordsman(Friendly(), -8, kMidY);
      shooter->headShotBonusDamage = kHeadBonus;
    }
    return shooter;
  }

  // Launched flat to the right 0.4 in front of x at height h above the lane.
  Arrow* Launch(float x, float lane, float h, float speed = 20) {
    eng::GameObject* go = GamePool::GetEffect("Arrow");
    Arrow* a = go->GetComponent<Arrow>();
    a->Prepare(kArrowDamage, Friendly(), lane);
    a->projectileSpeed = speed;
    go->transform()->set_position({x - 0.4f, lane + h, 0});
    a->Init({1, 0}, 1, Shooter());
    return a;
  }

  static void RegisterArcherRig() { RegisterRigOnce(kArcherRig, kArcherRigJson, "arrow_fixture.h"); }

  // An archer template with round numbers: attackDamage 20, castle damage 10, range 15.
  static void ArcherTemplate(Archer* a) {
    a->skeletonAnimation->set_skeletonDataName(kArcherRig);
    a->maxHealth = a->health = 100;
    a->formationGroup = GroupKind::ARCHERS;
    a->runAnimations = {"Rudivoza-Run"};
    a->standAnimations = {"Stand"};
    a->standWhileBlockingAnimations.clear();
    a->attackAnimations = {"Attack"};
    a->attackWhileBlockingAnimations.clear();
    a->blockAnimations.clear();
    a->neutralAnimationAfterBlocking.clear();
    a->attackDamage = 20;
    a->castleArcherAttackDamage = 10;
    a->headShotBonusDamage = 0;
    a->enemySkin = "enemy";
    a->skin = "default";
    a->castleArcherHelmentUpgrades = {"castle_helm0", "castle_helm1", "castle_helm2"};
    a->castleArcherQuiverUpgrades = {"castle_quiver0", "castle_quiver1", "castle_quiver2"};
  }

  // The archer template on the archer rig's skeleton.
  static void ArcherOnItsRig(Archer* a) {
    a->skeletonAnimation = a->gameObject()->transform()->Find("Skeleton")->gameObject()
                               ->GetComponent<eng::SkeletonAnimation>();
    ArcherTemplate(a);
  }

  static Archer* BuildArcher(float x, float y, const std::function<void(Archer*)>& extra = {}) {
    RegisterArcherRig();
    return BuildUnitObject<Archer>(x, y, UnitType::ARCHER, [&](Archer* a) {
      ArcherOnItsRig(a);
      if (extra) extra(a);
    });
  }

  Archer* MakeArcher(Team* team, float x, float y = kMidY, const std::function<void(Archer*)>& extra = {}) {
    Archer* a = BuildArcher(x, y, extra);
    AddHitBox(a);
    JoinTeam(a, team);
    return a;
  }

  // The archer template registered in the pool, as the castle-archer group creates from.
  static Archer* RegisterArcherTemplate(int instances = 1) {
    RegisterArcherRig();
    return RegisterTemplate<Archer>(
        UnitType::ARCHER,
        [](Archer* a) {
          ArcherOnItsRig(a);
          AddHitBox(a);
        },
        instances);
  }

  // The pooled "ArrowFlame": a particle system with a child system and its own timed hide.
  static std::shared_ptr<ObjectPool> RegisterFlamePool(float secondsToWait = 1) {
    eng::GameObject* live = eng::GameObject::Create("ArrowFlame");
    live->AddComponent<eng::ParticleSystem>();
    live->AddComponent<SetInActiveAfterTimeOnDemand>()->secondsToWait = secondsToWait;
    eng::GameObject::Create("Smoke", live)->AddComponent<eng::ParticleSystem>();
    auto pool = PoolEffect(live);
    RegisterEffect("ArrowImpact");
    return pool;
  }

  Swordsman* shooter = nullptr;
};

}  // namespace game::testing
