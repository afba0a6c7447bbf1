#include "game/spells/effects_showcase.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/ai/unit_ai.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/spells/lightning.h"
#include "game/spells/spell.h"
#include "game/spells/turret_power.h"

namespace game {

namespace {

Spell* Cast(ItemType kind, Team* side) {
  Spell* prefab = GamePool::GetSpellPrefab(kind);
  if (!prefab) return nullptr;
  auto* spell = eng::Instantiate(prefab->gameObject())->GetComponent<Spell>();
  if (spell) spell->Init(side);
  return spell;
}

}  // namespace

bool StageEffectsShowcase() {
  GameController* gc = GameController::instance;
  Team* friendly = gc ? gc->friendlyTeam.get() : nullptr;
  Team* enemy = gc ? gc->enemyTeam.get() : nullptr;
  if (!friendly || !enemy || !friendly->statue) {
    eng::LogError("the effects scene needs a running battle");
    return false;
  }
  const eng::Vector3 statue = friendly->statue->transform()->position();

  // The camera looks at the statue and the field in front of it.
  gc->SetCameraPosition(statue.x + 2.5f * static_cast<float>(friendly->direction), 1);

  // An enemy that outlasts the scene, close enough for the turret.
  Unit* target = enemy->Spawn(UnitType::SWORDSMAN, false);
  if (target) {
    target->maxHealth = target->health = 1e6f;
    target->SetPosition({statue.x + 4.5f * static_cast<float>(friendly->direction), GameController::DepthY(0.5f), 0});
    enemy->frontUnit = target;
    target->ai.reset();  // it stands where the beam can reach it
  }
  // Shots overlap, so a beam is always burning.
  auto* turret = dynamic_cast<TurretPower*>(Cast(ItemType::STATUE_TURRET, friendly));
  if (turret) {
    turret->turretAttackSpeed = 1;
    turret->cooldown = 1e6f;
  }
  // The enemy's rain: its arrows start behind the enemy's wall and come down over this end of
  // the field from about five seconds on, for the rain's own ten seconds.
  Cast(ItemType::RUDIVOZA_RAIN, enemy);

  // The strike comes down between the statue and the enemy, again and again.
  Lightning* bolt = nullptr;
  if (eng::GameObject* fx = GamePool::TryGetEffect("Lightning")) bolt = fx->GetComponent<Lightning>();
  if (bolt) {
    const float x = statue.x + 2.8f * static_cast<float>(friendly->direction);
    bolt->transform()->set_position({x, 0, 0});
    bolt->HasLoop = true;
    bolt->Create({0.5f, 2.6f, 0}, {0, GameController::DepthY(0.6f), 0});
  }
  return turret && bolt && target;
}

}  // namespace game
