#pragma once
// One shot of the statue turret, on the pooled effect "LazerBeam": two beams from the turret to
// a point that sweeps across the target, a smoke puff where they touch, and damage to the
// target every damageFrequency seconds. Visible for lazerLifeTime, then silent and dark for as
// long again while it still damages, then back to the pool.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class AudioSource;
class LineRenderer;
class ParticleSystem;
}  // namespace eng

namespace game {

class Team;
class Unit;

class LazerBeam : public eng::Component {
 public:
  ENG_COMPONENT(LazerBeam)
  float lazerLifeTime = 1.5f;
  float damageFrequency = 0.1f;
  eng::Ref<eng::LineRenderer> lazerRenderer, lazerRenderer2;
  eng::Ref<eng::ParticleSystem> groundSmoke;

  float damagePerSecond = 0;
  eng::Ref<Unit> target;
  eng::Ref<Team> team;
  eng::Vector3 lazerOrigin, lazerOrigin2, lazerEndpointA, lazerEndpointB;
  float lastDamageTime = 0;
  float elapsed = 0;
  bool endSoundPlayed = false;

  void ReadFields(eng::FieldReader& r) override;
  // Aims a fresh shot from the turret of the side's statue at the target.
  void Init(Unit* target, float damagePerSecond, Team* team);
  // The target while it can still be hurt: alive and on the field (a pooled unit that died
  // and went back to its pool is no longer this beam's target).
  Unit* LiveTarget() const;

  // A beam taken from the pool starts its life afresh, even before Init aims it.
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // The hum, the shot and the fizzle: the first three audio sources of the hierarchy.
  std::vector<eng::Ref<eng::AudioSource>> sources_;
};

}  // namespace game
