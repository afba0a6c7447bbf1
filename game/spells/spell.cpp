#include "game/spells/spell.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/team.h"

namespace game {

void Spell::ReadFields(eng::FieldReader& r) {
  r.Read("cooldown", cooldown);
  r.ReadEnum("item", item, ItemTypeNames());
}

void Spell::Init(Team* casting) {
  team = casting;
  cast_.value = true;
  // Counted from the cast, so the card reads a full cooldown before the first update.
  startTime = eng::Time::time();
  if (casting) casting->spells[item] = eng::Ref<Spell>(this);
}

float Spell::GetCooldownRatioRemaining() const {
  if (cooldown <= 0) return 0;
  return eng::Mathf::Clamp01(1 - (eng::Time::time() - startTime) / cooldown);
}

void Spell::Start() { startTime = eng::Time::time(); }

void Spell::Update() { ExpireWhenOver(); }

void Spell::ExpireWhenOver() {
  if (cast_.value && GetCooldownRatioRemaining() <= 0) eng::Destroy(gameObject());
}

void Spell::OnDestroy() {
  Team* t = team.get();
  if (!t) return;
  auto it = t->spells.find(item);
  // A later cast of the same kind may have taken the entry.
  if (it != t->spells.end() && (!it->second || it->second.get() == this)) t->spells.erase(it);
}

}  // namespace game
