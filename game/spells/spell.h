#pragma once
// A castable ability keyed by the item that casts it. Templates live in the "Spells" folder.
// A cast is a copy of the template, given its side by Init; it stays registered in that side's
// spells for `cooldown` seconds, then destroys itself.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/runtime_only.h"
#include "game/core/item_type.h"

namespace game {

class Team;

class Spell : public eng::Component {
 public:
  ENG_COMPONENT(Spell)
  float cooldown = 0;  // how long the spell lasts; the item button shows it as its cooldown
  ItemType item{};
  eng::Ref<Team> team;  // the casting side, set by Init
  float startTime = 0;

  void ReadFields(eng::FieldReader& r) override;

  // Registers this spell in the side's spells, replacing any of the same kind.
  virtual void Init(Team* casting);
  // 1 when just cast, 0 when over.
  float GetCooldownRatioRemaining() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // The per-frame step every spell class runs: destroys the spell once its time is over.
  // A spell that was never cast (a template, a spell placed by hand) does not expire.
  void ExpireWhenOver();

 private:
  eng::FreshOnCopy<bool> cast_;
};

}  // namespace game
