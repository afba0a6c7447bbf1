/*
 * Carries a spell from cast to removal. Init marks it as cast and stores a handle under its item
 * in the side's map; Start runs the kind's OnCast, Update destroys the object once its time is
 * over, and OnDestroy takes the map entry out. Init has to come before Start, since without its
 * flag OnCast is skipped and the spell does not expire. The static checks need no cast spell.
 */
#include "game/spells/spell.h"

#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/ai/unit_ai.h"
#include "game/core/game_controller.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void Spell::ReadFields(eng::FieldReader& r) {
  r.Read("cooldown", cooldown);
  r.ReadEnum("item", item, ItemTypeNames());
}

void Spell::Init(Team* casting) {
  team = casting;
  cast_.value = true;
  startTime = eng::Time::time();
  // An earlier spell of this kind loses its entry but is not destroyed here; it runs on until its
  // own time ends.
  if (casting) casting->spells[item] = eng::Ref<Spell>(this);
}

float Spell::GetCooldownRatioRemaining() const {
  if (cooldown <= 0) return 0;
  // With a cooldown of 10, four seconds after startTime the result is 0.6.
  return eng::Mathf::Clamp01(1 - (eng::Time::time() - startTime) / cooldown);
}

bool Spell::AiShouldCast(Team*) { return true; }

Team* Spell::Side() const { return team.get(); }

bool Spell::MayCast(ItemType kind) {
  GameController* gc = GameController::instance;
  Team* friendly = gc ? gc->friendlyTeam.get() : nullptr;
  // With no controller or friendly team the count is 0, so the three boosts are refused while the
  // other kinds stay allowed.
  auto aliveOf = [friendly](UnitType t) { return friendly ? friendly->CountAlive(t) : 0; };
  switch (kind) {
    case ItemType::MINER_GOLD_RUSH: return aliveOf(UnitType::MINER) > 0;
    case ItemType::SWORDSMAN_RAGE: return aliveOf(UnitType::SWORDSMAN) > 0;
    case ItemType::SPEARMAN_MADNESS: return aliveOf(UnitType::SPEARMAN) > 0;
    default: return true;
  }
}

void Spell::Start() {
  if (!cast_.value) return;
  // Counted again from the first update, the moment the spell takes effect.
  startTime = eng::Time::time();
  // A spell cast without a side does nothing, yet still expires.
  if (team) OnCast();
}

void Spell::Update() { ExpireWhenOver(); }

void Spell::ExpireWhenOver() {
  if (cast_.value && GetCooldownRatioRemaining() <= 0) eng::Destroy(gameObject());
}

void Spell::OnDestroy() {
  // The side may be gone already when the scene ends: the handle says so.
  Team* t = team.get();
  if (!t) return;
  auto it = t->spells.find(item);
  // A later cast of the same kind may have taken the entry.
  if (it != t->spells.end() && (!it->second || it->second.get() == this)) t->spells.erase(it);
}

Unit* Spell::SpawnUnits(UnitType type, int count) const {
  Team* t = team.get();
  Unit* last = nullptr;
  for (int i = 0; t && i < count; ++i)
    if (Unit* u = t->Spawn(type, true)) last = u;
  return last;
}

bool Spell::FrontIsEngaged(Team* side, UnitType boosted) {
  if (!side || side->command != Team::ArmyCommand::ATTACK || side->CountAlive(boosted) <= 0) return false;
  Unit* front = side->frontUnit.get();
  if (!front || !front->ai) return false;
  Unit* target = front->ai->target.get();
  // The limit is strict and ignores depth: 9 apart in x is engaged, exactly 10 is not.
  return target && std::abs(front->transform()->position().x - target->transform()->position().x) < 10;
}

bool Spell::FoeAttacksNearStatue(Team* side, float distance) {
  if (!side || !side->opposingTeam || !side->statue) return false;
  const Team* foe = side->opposingTeam;
  return foe->command == Team::ArmyCommand::ATTACK &&
         std::abs(foe->armyCenterX - side->statue->transform()->position().x) < distance;
}

float Spell::SideDamage(float damage) const {
  const GameController* gc = GameController::instance;
  const bool enemySide = gc && team.get() == gc->enemyTeam.get();
  // For the enemy side 50 becomes 30; without a controller damage stays whole.
  return enemySide ? damage * ENEMY_DAMAGE_FACTOR : damage;
}

}  // namespace game
