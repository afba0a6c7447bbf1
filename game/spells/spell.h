#pragma once
// A castable ability keyed by the item that casts it. Templates live in the "Spells" folder.
// A cast is a copy of the template, given its side by Init; it stays registered in that side's
// spells for `cooldown` seconds, then destroys itself.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime_only.h"
#include "game/core/item_type.h"
#include "game/core/sound_manager.h"
#include "game/core/unit_type.h"

namespace game {

class Team;
class Unit;

class Spell : public eng::Component {
 public:
  ENG_COMPONENT(Spell)
  float cooldown = 0;  // how long the spell lasts; the item button shows it as its cooldown
  ItemType item{};
  eng::Ref<Team> team;  // the casting side, set by Init
  float startTime = 0;

  void ReadFields(eng::FieldReader& r) override;

  // Registers this spell in the side's spells, replacing any of the same kind. The spell's
  // time counts from here, so a card reads a full cooldown before the spell's first update,
  // and from its start again.
  virtual void Init(Team* casting);
  // 1 when just cast, 0 when over; 0 for a spell without a positive cooldown.
  float GetCooldownRatioRemaining() const;
  // Asked on the template, for a computer side about to cast it: only the side given counts.
  virtual bool AiShouldCast(Team* side);
  // Whether the friendly side may cast the kind now: the boosts need a living unit of the
  // exact type they boost.
  static bool MayCast(ItemType kind);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // What the kind does when the cast spell first runs (the side is set; never for a spell
  // that was not cast).
  virtual void OnCast() {}
  // The per-frame step every spell class runs: destroys the spell once its time is over.
  // A spell that was never cast (a template, a spell placed by hand) does not expire.
  void ExpireWhenOver();
  bool WasCast() const { return cast_.value; }
  Team* Side() const;
  // Brings `count` units of the type onto the field for the casting side, counted in its
  // population; the last one spawned (none when the pool has no such unit).
  Unit* SpawnUnits(UnitType type, int count) const;
  // The side is attacking, has a living unit of the type, and its front unit's target stands
  // within 10 in x: the moment for a melee boost.
  static bool FrontIsEngaged(Team* side, UnitType boosted);
  // The opposing army is attacking and its centre is within `distance` in x of the side's
  // statue.
  static bool FoeAttacksNearStatue(Team* side, float distance);
  // The damage of the casting side's spell: the enemy side's spells hit softer.
  float SideDamage(float damage) const;
  static constexpr float ENEMY_DAMAGE_FACTOR = 0.6f;

 private:
  eng::FreshOnCopy<bool> cast_;
};

}  // namespace game
