#pragma once
// Raise gold: a new gold mine rises out of the ground at a random spot near the casting side's
// home edge, an ordinary mine of the match that miners of either side can work. The rocks pop
// up at once; the gold pile grows and shakes while it rises. When the raise is over the whole
// spell goes (and with it the side's registration of the kind); a spell whose time runs out
// before that leaves the mine as a finished one.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/spells/spell.h"

namespace game {

class Mine;

class RaiseGold : public Spell {
 public:
  ENG_COMPONENT(RaiseGold)
  float minDistanceFromBase = 3;  // the x band, from the home edge toward the field
  float maxDistanceFromBase = 15;
  float animationLength = 2;
  float shakeFrequency = 40;  // radians a second of the pile's side-to-side shake
  float shakeAmplitude = 0.08f;
  eng::Ref<Mine> mine;
  float elapsed = 0;
  float rocksScale = 1;  // the rock picture's own scale, read from the new mine

  void ReadFields(eng::FieldReader& r) override;
  void LateUpdate() override;
  void OnDestroy() override;

  // A random point of the band near the side's home edge, at a random depth.
  eng::Vector3 PickSpot() const;

 protected:
  void OnCast() override;

 private:
  // The mine as a finished one: rocks and pile at their own scale and place.
  void SettleMine();
  eng::Vector3 pileScale_{1, 1, 1};
  eng::Vector3 pilePosition_{};
  bool settled_ = false;
};

}  // namespace game
