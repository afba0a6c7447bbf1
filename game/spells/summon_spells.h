#pragma once
// The summons: each brings its units onto the field for the casting side the moment it starts,
// counted in the side's population; the spell object lingers only to mark the kind active.
#include "game/spells/spell.h"

namespace game {

// One golden spearman.
class SummonGoldenSpearman : public Spell {
 public:
  ENG_COMPONENT(SummonGoldenSpearman)

 protected:
  void OnCast() override;
};

// Four elite spearmen, then four elite archers.
class SummonElite : public Spell {
 public:
  ENG_COMPONENT(SummonElite)

 protected:
  void OnCast() override;
};

// The ancient giant: one giant leader, without a sound of its own.
class SummonGiant : public Spell {
 public:
  ENG_COMPONENT(SummonGiant)

 protected:
  void OnCast() override;
};

}  // namespace game
