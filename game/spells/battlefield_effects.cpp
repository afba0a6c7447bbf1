/*
 * Animates the cosmetic battle effects, each a component that runs on its own Update or answers a
 * single call. A splat gets its picture, colour and clock from Setup; Update then feeds the clock
 * to the shader, fades the colour and switches the object off. The enabled splats share one count,
 * which shortens the life of them all. A star flies to its target, reports its arrival and
 * destroys itself. The stone chip system publishes itself in a static pointer when it starts and
 * withdraws it when destroyed.
 */
#include "game/spells/battlefield_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/smoothing.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_controller.h"
#include "game/core/sound_manager.h"

namespace game {

// ---- blood splat ------------------------------------------------------------------------------

void DirectionalBlood::ReadFields(eng::FieldReader& r) {
  r.ReadRef("blood", blood);
  r.Read("bloodSprites", bloodSprites);
  r.Read("bigBloodSprites", bigBloodSprites);
  r.ReadInRange("timeToAnimateOverSmallBlood", timeToAnimateOverSmallBlood, 0.f, 60.f);
  r.ReadInRange("timeToAnimateOverBigBlood", timeToAnimateOverBigBlood, 0.f, 60.f);
  r.ReadInRange("timeToLive", timeToLive, 0.f, 3600.f);
  r.ReadInRange("timeToFadeOver", timeToFadeOver, 0.f, 3600.f);
  r.Read("xOffsetDueToHeight", xOffsetDueToHeight);
}

// The delay grows linearly with the height, so twice the height waits twice as long. The absolute
// value makes the sign of the gravity irrelevant.
float DirectionalBlood::FallDelay(float height) {
  const float g = GameController::FAKE_GRAVITY;
  // Without gravity the drop is on the ground at once.
  if (g == 0) return 0;
  return std::fabs(2 * height / g) * 0.18f;
}

// Falls linearly with the number of enabled splats. With timeToLive 40, 10 splats give 0.8 * 40 =
// 32 s; 40 splats give 8 s, which is raised to 15. Update asks again each frame, so new splats
// also shorten the life of those already lying.
float DirectionalBlood::Life() const {
  return std::max(15.f, eng::Mathf::Clamp01(1 - static_cast<float>(activeCount) / 50) * timeToLive);
}

void DirectionalBlood::Setup(bool big, eng::Color colour, float height, float side) {
  const std::vector<std::string>& pictures = big ? bigBloodSprites : bloodSprites;
  if (blood) {
    if (!pictures.empty()) blood->set_sprite(pictures[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pictures.size())))]);
    blood->set_color(colour);
  }
  animateTime = big ? timeToAnimateOverBigBlood : timeToAnimateOverSmallBlood;
  // The clock starts below zero: the spread stays at 0 until the drop has landed, and life and
  // fade count from the landing.
  elapsed = -FallDelay(height);
  // The clamp keeps the shift between 0 and 1 unit, however high the drop starts.
  transform()->set_position(transform()->position() +
                            eng::Vector3{eng::Mathf::Clamp01(xOffsetDueToHeight * height) * side, 0, 0});
  ApplyShaderTime();
}

void DirectionalBlood::ApplyShaderTime() {
  // A splat with no spread time is spread at once.
  const float t = animateTime > 0 ? eng::Mathf::Clamp01(elapsed / animateTime) : (elapsed >= 0 ? 1.f : 0.f);
  // The shader gets an angle from 0 to a quarter turn as the splat goes from unspread to fully
  // spread.
  propertyBlock.SetFloat(kTimeProperty, t * eng::Mathf::PI / 2);
  if (blood) blood->SetPropertyBlock(propertyBlock);
}

void DirectionalBlood::OnEnable() {
  ApplyShaderTime();
  ++activeCount;
}

void DirectionalBlood::OnDisable() { --activeCount; }

void DirectionalBlood::Update() {
  ApplyShaderTime();
  const float life = Life();
  if (blood && timeToFadeOver > 0 && elapsed > life - timeToFadeOver) {
    // f runs from 0 to 1 over the fade time, and squaring it makes the fade start gently. Each
    // frame blends from the colour the last one left, so the steps add up.
    const float f = (elapsed - (life - timeToFadeOver)) / timeToFadeOver;
    blood->set_color(eng::Color::Lerp(blood->color(), eng::Color::clear(), f * f));
  }
  if (elapsed > life) {
    // Switching off runs OnDisable, which takes this splat out of the shared count.
    gameObject()->SetActive(false);
    return;
  }
  elapsed += eng::Time::deltaTime();
}

// ---- star -------------------------------------------------------------------------------------

void StarEffect::Init(StarLandingTarget* target) {
  popup = target;
  startPosition = transform()->position();
  startTime = eng::Time::unscaledTime();
  SoundManager::PlayRandomSound("Get_a_Star", {0, 0, 0}, 1, false, 128, SoundManager::MixerGroup::DEFAULT);
}

void StarEffect::Update() {
  if (!popup) return;
  const float passed = eng::Time::unscaledTime() - startTime;
  // The factor 2 brings t to 1 after half a second, the moment the arrival test below waits for.
  const float t = passed * 2;
  eng::Transform* landing = popup->StarLandingPoint();
  // The landing point is read anew each frame, so the star follows a popup that moves. Without one
  // it stays where it began.
  const eng::Vector3 to = landing ? landing->position() : startPosition;
  transform()->set_position({eng::Mathf::SmoothStep(startPosition.x, to.x, t), eng::Mathf::SmoothStep(startPosition.y, to.y, t), 0});
  if (passed > 0.5f) {
    StarLandingTarget* p = popup;
    // Cleared before the call, so a further Update returns early and the star is counted in once.
    popup = nullptr;
    p->StarArrived();
    SoundManager::PlayRandomSound("Star_Lands", {0, 0, 0}, 1, false, 128, SoundManager::MixerGroup::DEFAULT);
    eng::Destroy(gameObject());
  }
}

// ---- spinner ----------------------------------------------------------------------------------

void GutSpinner::ReadFields(eng::FieldReader& r) { r.Read("turnSpeed", turnSpeed); }

void GutSpinner::Start() { transform()->set_localEulerAngles({0, eng::Random::value() * 10, 0}); }

void GutSpinner::Update() {
  transform()->set_localEulerAngles({0, transform()->localEulerAngles().y + eng::Time::deltaTime() * turnSpeed, 0});
}

// ---- shared particle systems ------------------------------------------------------------------

void StoneParticleSystem::Start() {
  selfParticleSystem = GetComponent<eng::ParticleSystem>();
  instance = this;
}

void StoneParticleSystem::OnDestroy() {
  // Only the current holder clears the pointer; destroying an older system leaves a newer one
  // registered.
  if (instance == this) instance = nullptr;
}

void StoneParticleSystem::Chip(eng::Vector3 at) {
  transform()->set_position(at);
  if (selfParticleSystem) selfParticleSystem->Emit(eng::Random::Range(1, 3));
}

}  // namespace game
