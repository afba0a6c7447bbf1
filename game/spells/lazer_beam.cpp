/*
 * Runs one shot of two beams that share a moving end point, with damage on a timer of its own.
 * Init aims the shot and restarts its clock. Update sweeps the end point, darkens the beams after
 * one lifetime and switches the object off after two, while FixedUpdate hurts the target for as
 * long as LiveTarget returns it.
 */
#include "game/spells/lazer_beam.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/damage_kind.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"

namespace game {

void LazerBeam::ReadFields(eng::FieldReader& r) {
  // Update divides by this lifetime, so the lower limit also keeps the divisor above zero.
  r.ReadInRange("lazerLifeTime", lazerLifeTime, 0.05f, 60.f);
  // A frequency of 0 would hurt every physics step; the floor keeps the damage per second.
  r.ReadInRange("damageFrequency", damageFrequency, 0.02f, 10.f);
  r.ReadRef("lazerRenderer", lazerRenderer);
  r.ReadRef("lazerRenderer2", lazerRenderer2);
  r.ReadRef("groundSmoke", groundSmoke);
}

// Asked again at each use, because the target can die or leave the field in the middle of a shot.
Unit* LazerBeam::LiveTarget() const {
  Unit* u = target.get();
  if (!u || u->IsDead() || !u->gameObject()->activeInHierarchy()) return nullptr;
  return u;
}

void LazerBeam::Init(Unit* targetIn, float damagePerSecondIn, Team* teamIn) {
  target = targetIn;
  damagePerSecond = damagePerSecondIn;
  team = teamIn;
  eng::Vector3 p = transform()->position();
  Statue* statue = teamIn ? teamIn->statue.get() : nullptr;
  // The beam starts at the tower's animator if there is one, else at the statue, else at the beam
  // object itself.
  if (statue && statue->towerPowerAnimator) {
    p = statue->towerPowerAnimator->transform()->position();
  } else if (statue) {
    p = statue->transform()->position();
  }
  lazerOrigin = p + eng::Vector3{0, 0.01f, 0};
  lazerOrigin2 = p + eng::Vector3{0.14f, 0.01f, 0};
  const eng::Vector2 r = eng::Random::insideUnitCircle();
  const eng::Vector3 at = targetIn ? targetIn->transform()->position() : p;
  // The two ends lie opposite each other around the target, so the sweep crosses it halfway. A
  // target at (5, 1) with r (0.6, 0.2) is swept from (5.6, 1.2) to (4.4, 0.8).
  lazerEndpointA = at + eng::Vector3{r.x, r.y, 0};
  lazerEndpointB = at - eng::Vector3{r.x, r.y, 0};
  // The first hit comes only after a full damage interval.
  lastDamageTime = eng::Time::time();
  // Update turned the lines off at the end of the previous shot, so a reused beam has to turn them
  // on again.
  if (lazerRenderer) lazerRenderer->set_enabled(true);
  if (lazerRenderer2) lazerRenderer2->set_enabled(true);
  elapsed = 0;
  endSoundPlayed = false;
}

void LazerBeam::OnEnable() {
  elapsed = 0;
  endSoundPlayed = false;
  lastDamageTime = eng::Time::time();
}

void LazerBeam::Start() {
  sources_.clear();
  for (eng::AudioSource* a : gameObject()->GetComponentsInChildren<eng::AudioSource>(true)) sources_.emplace_back(a);
  if (lazerRenderer) lazerRenderer->set_sortingLayerName("Stage");
  if (lazerRenderer2) lazerRenderer2->set_sortingLayerName("Stage");
}

void LazerBeam::Update() {
  const float dt = eng::Time::deltaTime();
  elapsed += dt;
  const eng::Vector3 q = eng::Vector3::Lerp(lazerEndpointA, lazerEndpointB, elapsed / lazerLifeTime);
  if (groundSmoke) groundSmoke->transform()->set_position(q);
  for (auto [line, origin] : {std::pair{lazerRenderer.get(), lazerOrigin}, std::pair{lazerRenderer2.get(), lazerOrigin2}}) {
    if (!line) continue;
    line->set_useWorldSpace(true);
    line->set_positionCount(2);
    line->SetPosition(0, origin);
    line->SetPosition(1, q);
  }
  // The sweep's end follows the target.
  if (Unit* u = LiveTarget(); u && u->rigidbody2d) {
    const eng::Vector2 v = u->rigidbody2d->velocity();
    // Only the far end moves. A target walking at 2 units per second shifts it by 3 units over 1.5
    // s, while the start of the sweep stays put.
    lazerEndpointB += eng::Vector3{v.x, v.y, 0} * dt;
  }
  // Starts the closing sound 0.26 s before the beams go dark, at 1.24 s of a 1.5 s shot. The flag
  // keeps it from restarting each frame.
  if (elapsed > lazerLifeTime - 0.26f && !endSoundPlayed) {
    endSoundPlayed = true;
    if (sources_.size() > 2 && sources_[2]) sources_[2]->Play();
  }
  if (elapsed > lazerLifeTime) {
    if (lazerRenderer) lazerRenderer->set_enabled(false);
    if (lazerRenderer2) lazerRenderer2->set_enabled(false);
    if (!sources_.empty() && sources_[0]) sources_[0]->Stop();
  }
  // The object stays active for a second lifetime, so a 1.5 s beam can hit until 3 s.
  if (elapsed > 2 * lazerLifeTime) gameObject()->SetActive(false);
}

void LazerBeam::FixedUpdate() {
  if (eng::Time::time() - lastDamageTime <= damageFrequency) return;
  Unit* u = LiveTarget();
  if (!u) return;
  const float direction = team ? static_cast<float>(team->direction) : 1.f;
  // Each hit carries one interval's share: 50 damage per second at a frequency of 0.1 makes hits
  // of 5.
  u->Damage(damagePerSecond * damageFrequency, direction, nullptr, false, true, DamageKind::NORMAL);
  lastDamageTime = eng::Time::time();
}

}  // namespace game
