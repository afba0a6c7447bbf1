#pragma once
// Small components that give the battle its visual feedback: blood splats, the star flying to
// the star popup, spinning bits, the shared particle system of stone chips that other parts
// find through its static instance, and markers on the ground slam and scorch mark templates.
// They hold no rules.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace eng {
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace game {

// A blood splat that spreads, lingers and fades, living shorter while many are on the field.
class DirectionalBlood : public eng::Component {
 public:
  ENG_COMPONENT(DirectionalBlood)
  eng::Ref<eng::SpriteRenderer> blood;
  std::vector<std::string> bloodSprites, bigBloodSprites;
  float timeToAnimateOverSmallBlood = 0;
  float timeToAnimateOverBigBlood = 0.15f;
  float timeToLive = 8;
  float timeToFadeOver = 1;
  float xOffsetDueToHeight = 0;
  float animateTime = 0;
  float elapsed = 0;
  eng::MaterialPropertyBlock propertyBlock;

  static inline int activeCount = 0;  // enabled splats
  static constexpr const char* kTimeProperty = "_T";

  void ReadFields(eng::FieldReader& r) override;
  // `height` above the ground it falls from, `side` the way it was struck.
  void Setup(bool big, eng::Color colour, float height, float side);
  // How long the drop takes to reach the ground: none without gravity.
  static float FallDelay(float height);
  // Splats live shorter when many are enabled, but never under 15 s.
  float Life() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyShaderTime();
};

// What a flying star lands on: the star popup, which counts it in when it arrives.
class StarLandingTarget {
 public:
  virtual ~StarLandingTarget() = default;
  virtual eng::Transform* StarLandingPoint() = 0;
  virtual void StarArrived() = 0;
};

// A star flying to the star popup in unscaled time, so it flies while the game is paused.
class StarEffect : public eng::Component {
 public:
  ENG_COMPONENT(StarEffect)
  StarLandingTarget* popup = nullptr;  // the popup outlives its stars
  float startTime = 0;
  eng::Vector3 startPosition;

  void Init(StarLandingTarget* popup);
  void Update() override;
};

// Spins its object about the vertical axis.
class GutSpinner : public eng::Component {
 public:
  ENG_COMPONENT(GutSpinner)
  float turnSpeed = 1;  // degrees per second
  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void Update() override;
};

// The shared particle system of stone chips off statues and barricades.
class StoneParticleSystem : public eng::Component {
 public:
  ENG_COMPONENT(StoneParticleSystem)
  static inline StoneParticleSystem* instance = nullptr;
  eng::Ref<eng::ParticleSystem> selfParticleSystem;
  void Start() override;
  void OnDestroy() override;
  // Moves the system to `at` and emits 1 or 2 chips there.
  void Chip(eng::Vector3 at);
};

// Marks the particle system of a giant's ground slam; no behaviour.
class GroundSlam : public eng::Component {
 public:
  ENG_COMPONENT(GroundSlam)
};

// Marks the scorch mark of the mage's stun, which the mage moves to where it struck.
class ExplosionScorch : public eng::Component {
 public:
  ENG_COMPONENT(ExplosionScorch)
};

// Markers on effect templates; no behaviour.
class Blood : public eng::Component {
 public:
  ENG_COMPONENT(Blood)
};
class Rain : public eng::Component {
 public:
  ENG_COMPONENT(Rain)
};

}  // namespace game
