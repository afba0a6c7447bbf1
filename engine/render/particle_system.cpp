/*
 * Simulates a particle emitter: moves and ages live particles, emits new ones, and runs a stop
 * action when a run is over. Update scales the frame time and calls Simulate, which steps the
 * particles, emits through EmitOverTime and EmitOne, then calls FinishIfDone. The run's state is
 * one Sim value, also changed by Play, Stop, Pause and the enable hooks. Its state and emitting
 * are separate, so a system can count as playing while its last particles die.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace eng {

namespace {

// The most particles one system keeps, or emits in a burst or a second: each is drawn.
constexpr int kMaxParticleCount = 100000;

// Rate emission sums float frame times in a double; this keeps exact counts exact.
constexpr double kCarryTolerance = 1e-6;
// Keeps the cycle length above zero; with a zero length EmitOverTime would take zero-length steps
// and never use up its time.
constexpr float kMinDuration = 1e-4f;

// Positive degrees turn counter-clockwise: (0, 1) by 90 becomes (-1, 0).
Vector2 Rotate(Vector2 v, float degrees) {
  float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// A constant takes no random draw, so turning one into a range shifts the later draws of a seeded
// run.
float MinMaxValue::Sample() const { return constant() ? min : Random::Range(min, max); }

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  Sim& s = sim_.value;
  // This includes a non-looping system that has stopped emitting but still has particles: it is
  // not restarted until it has finished.
  if (s.state == State::Playing) return;
  // Resuming keeps cycle time, remaining delay and rate carry. A system paused after its emission
  // ended falls through and starts a new cycle, with its old particles still alive.
  if (s.state == State::Paused && s.emitting) {
    s.state = State::Playing;
    return;
  }
  s.state = State::Playing;
  s.emitting = true;
  s.played = true;
  s.time = 0;
  s.delayLeft = std::max(0.f, main_.startDelay);
  s.rateCarry = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : Targets(withChildren)) {
    Sim& s = ps->sim_.value;
    // played is left set, so FinishIfDone still runs the stop action once the remaining particles
    // are gone.
    s.state = State::Stopped;
    s.emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) {
    Sim& s = ps->sim_.value;
    // A stopped system can be paused too while particles remain, which freezes them; an empty one
    // stays stopped.
    if (s.state == State::Playing || !s.particles.empty()) s.state = State::Paused;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Targets(withChildren)) ps->sim_.value.particles.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Sim& s = sim_.value;
  // At the limit the new particle is dropped, not an old one, and no random numbers are drawn for
  // it.
  if (static_cast<int>(s.particles.size()) >= main_.maxParticles) return;
  Particle p;
  // Draws come in a fixed order: lifetime, speed, size, then shape. Reordering them changes what a
  // seeded run produces.
  p.startLifetime = p.remainingLifetime = std::max(0.f, main_.startLifetime.Sample());
  float speed = main_.startSpeed.Sample();
  p.size = std::max(0.f, main_.startSize.Sample());
  p.color = main_.startColor;

  Vector2 pos, dir{0, 1};
  if (shape_.enabled) {
    switch (shape_.shapeType) {
      case ParticleShapeType::Cone:
        pos = {Random::Range(-shape_.radius, shape_.radius), 0};
        dir = Rotate({0, 1}, Random::Range(-shape_.angle, shape_.angle));
        break;
      case ParticleShapeType::Circle: {
        Vector2 u = Random::insideUnitCircle();
        pos = u * shape_.radius;
        // A point almost at the centre has no usable outward direction, so it goes up.
        dir = u.sqrMagnitude() > 1e-8f ? u.normalized() : Vector2{0, 1};
        break;
      }
      case ParticleShapeType::Edge:
        pos = {Random::Range(-shape_.radius, shape_.radius), 0};
        break;
      case ParticleShapeType::Point:
        dir = Rotate({0, 1}, Random::Range(0.f, 360.f));
        break;
    }
  }
  Vector2 vel = dir * speed;
  // World particles are transformed once, here, and stay behind when the object moves. Local ones
  // are stored untransformed and follow it, since ParticleWorldPosition applies the transform when
  // they are read.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
    Affine2D m = transform()->localToWorld();
    p.position = m.Apply({pos.x, pos.y, 0});
    Vector2 v = m.ApplyVector(vel);
    p.velocity = {v.x, v.y, 0};
  } else {
    p.position = {pos.x, pos.y, 0};
    p.velocity = {vel.x, vel.y, 0};
  }
  s.particles.push_back(p);
}

void ParticleSystem::EmitOverTime(float dt) {
  Sim& s = sim_.value;
  // Cycle time in a double: float sums drift enough to lose the last particle of a run.
  const double duration = std::max(main_.duration, kMinDuration);
  double left = dt;
  // Walks the step cycle by cycle so bursts fire once per cycle, also across a loop.
  while (s.emitting) {
    // Stops at the cycle's end. With duration 1, time 0.9 and 0.25 to spend, the steps are 0.1 and
    // then 0.15 in the next cycle.
    double step = std::min(left, duration - s.time);
    if (emission_.enabled) {
      // The interval includes its start but not its end, so a burst on the border of two steps
      // fires only in the later one.
      for (const ParticleBurst& b : emission_.bursts)
        if (b.time >= s.time && b.time < s.time + step) Emit(b.count);
      // Fractions of a particle carry over between steps. At rate 10 and steps of 0.016 each adds
      // 0.16; the seventh reaches 1.12, emits one and leaves 0.12.
      s.rateCarry += static_cast<double>(std::max(0.f, emission_.rateOverTime)) * step;
      int n = static_cast<int>(std::floor(s.rateCarry + kCarryTolerance));
      if (n > 0) {
        // The tolerance can round a carry just below n up to n, so the difference may be slightly
        // negative and is held at 0.
        s.rateCarry = std::max(0.0, s.rateCarry - n);
        Emit(n);
      }
    }
    s.time += step;
    left -= step;
    // The margin ends a cycle that rounding left a hair short, instead of leaving a sliver for
    // another step.
    if (s.time + 1e-9 >= duration) {
      if (!main_.loop) {
        s.time = duration;
        s.emitting = false;
        break;
      }
      s.time = 0;
      if (left <= 0) break;
      continue;
    }
    if (left <= 0) break;
  }
}

void ParticleSystem::Simulate(float dt) {
  Sim& s = sim_.value;
  // A zero dt still goes on to FinishIfDone; a paused system doesn't, so its stop action waits.
  if (s.state == State::Paused || dt < 0) return;

  Vector2 g{0, -kGravity * main_.gravityModifier};
  // Gravity is a world direction. Local particles need it in the object's space, or a rotated
  // object would turn the pull with it.
  if (main_.simulationSpace == ParticleSystemSimulationSpace::Local && transform() && g.y != 0)
    g = transform()->worldToLocal().ApplyVector(g);
  for (auto& p : s.particles) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so gravity already counts in this step: from rest with
    // modifier 1 and dt 0.1, velocity is -0.981 and the move -0.0981.
    p.velocity += Vector3{g.x, g.y, 0} * dt;
    p.position += p.velocity * dt;
  }
  // Dead particles go before emission, which frees room under maxParticles. New ones are added
  // after the ageing loop and lose no lifetime in this step.
  std::erase_if(s.particles, [](const Particle& p) { return p.remainingLifetime <= 0; });

  if (s.state == State::Playing && s.emitting) {
    float emitDt = dt;
    if (s.delayLeft > 0) {
      s.delayLeft -= dt;
      // Time beyond the delay is spent emitting: with 0.05 left and dt 0.2, emission gets 0.15.
      emitDt = s.delayLeft < 0 ? -s.delayLeft : 0;
      if (s.delayLeft < 0) s.delayLeft = 0;
    }
    if (s.delayLeft <= 0) EmitOverTime(emitDt);
  }
  FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
  Sim& s = sim_.value;
  // Finished means a run was started, no particles remain, and the system is neither emitting nor
  // paused. Stopped systems pass too, which is how a run ended by Stop gets its action.
  if (!s.played || !s.particles.empty() || (s.state == State::Playing && s.emitting) || s.state == State::Paused)
    return;
  s.state = State::Stopped;
  // Cleared before the action so that it runs once per run, and so that an onStopped that calls
  // Play arms the next run.
  s.played = false;
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      eng::Destroy(gameObject());
      break;
    case ParticleSystemStopAction::Callback:
      if (onStopped) onStopped();
      break;
  }
}

void ParticleSystem::Update() {
  float dt = main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A negative speed counts as 0, which holds the particles still.
  Simulate(dt * std::max(0.f, main_.simulationSpeed));
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) {
    // A fresh Sim discards old particles, delay and carry before the new run.
    sim_.value = Sim{};
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  // A pooled effect comes back clean.
  Sim& s = sim_.value;
  s.particles.clear();
  s.state = State::Stopped;
  s.emitting = false;
  // Disabling in mid-run also cancels the pending stop action.
  s.played = false;
}

Vector3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
  if (main_.simulationSpace == ParticleSystemSimulationSpace::World || !transform()) return p.position;
  return transform()->TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
  const auto& ps = sim_.value.particles;
  if (ps.empty()) return Bounds(transform()->position(), Vector3{});
  Bounds b(ParticleWorldPosition(ps.front()), Vector3{});
  for (const Particle& p : ps) {
    Vector3 c = ParticleWorldPosition(p);
    // Each particle adds a square of its full size around its centre, so the box covers edges as
    // well as centres.
    float h = p.size / 2;
    b.Encapsulate(c - Vector3{h, h, 0});
    b.Encapsulate(c + Vector3{h, h, 0});
  }
  return b;
}

namespace {
// A number gives a constant and [min, max] a range; a missing key leaves out unchanged. A pair
// such as [2, 2] also samples as a constant.
void ReadMinMax(FieldReader& r, const char* name, MinMaxValue& out) {
  if (!r.Has(name)) return;
  const auto& j = r.Raw(name);
  if (j.is_number()) {
    out = MinMaxValue(r.Float(name, j));
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = MinMaxValue(r.Float(name, j[0]), r.Float(name, j[1]));
    if (out.min > out.max) r.Fail(name, "the first value of [min, max] is the smaller");
  } else {
    r.Fail(name, "expected a number or [min, max]");
  }
}
}  // namespace

void ParticleSystem::ReadFields(FieldReader& r) {
  Renderer::ReadFields(r);
  static const EnumNames<ParticleSystemSimulationSpace> spaces{
      {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}}};
  static const EnumNames<ParticleSystemStopAction> actions{{{"None", ParticleSystemStopAction::None},
                                                            {"Disable", ParticleSystemStopAction::Disable},
                                                            {"Destroy", ParticleSystemStopAction::Destroy},
                                                            {"Callback", ParticleSystemStopAction::Callback}}};
  static const EnumNames<ParticleShapeType> shapes{{{"Cone", ParticleShapeType::Cone},
                                                    {"Circle", ParticleShapeType::Circle},
                                                    {"Edge", ParticleShapeType::Edge},
                                                    {"Point", ParticleShapeType::Point}}};
  r.Read("duration", main_.duration);
  // Written as a negation so that NaN is rejected too.
  if (!(main_.duration > 0)) r.Fail("duration", "a duration is positive");
  r.Read("loop", main_.loop);
  r.Read("startDelay", main_.startDelay);
  ReadMinMax(r, "startLifetime", main_.startLifetime);
  ReadMinMax(r, "startSpeed", main_.startSpeed);
  ReadMinMax(r, "startSize", main_.startSize);
  r.Read("startColor", main_.startColor);
  r.Read("gravityModifier", main_.gravityModifier);
  r.ReadEnum("simulationSpace", main_.simulationSpace, spaces);
  r.ReadInRange("maxParticles", main_.maxParticles, 0, kMaxParticleCount);
  r.Read("playOnAwake", main_.playOnAwake);
  r.ReadEnum("stopAction", main_.stopAction, actions);
  r.Read("useUnscaledTime", main_.useUnscaledTime);
  r.Read("simulationSpeed", main_.simulationSpeed);
  r.Read("emissionEnabled", emission_.enabled);
  r.ReadInRange("rateOverTime", emission_.rateOverTime, 0.f, static_cast<float>(kMaxParticleCount));
  if (r.Has("bursts")) {
    const auto& j = r.Raw("bursts");
    if (!j.is_array()) r.Fail("bursts", "expected [{\"time\": t, \"count\": n}, ...]");
    // The loaded list replaces the old one. An entry without a time gets 0, so {"count": 20} emits
    // 20 at the start of each cycle.
    emission_.bursts.clear();
    for (auto& b : j) {
      if (!b.is_object() || !b.contains("count") || !b["count"].is_number_integer() ||
          (b.contains("time") && !b["time"].is_number()))
        r.Fail("bursts", "expected [{\"time\": t, \"count\": n}, ...]");
      emission_.bursts.push_back({b.contains("time") ? r.Float("bursts", b["time"]) : 0.f,
                                  r.IntInRange("bursts", b["count"], 0, kMaxParticleCount)});
    }
  }
  if (r.Has("shape")) {
    const auto& j = r.Raw("shape");
    if (!j.is_object()) r.Fail("shape", "expected {\"type\": ..., \"angle\": ..., \"radius\": ...}");
    FieldReader sr(j, r.file(), r.Where("shape"), nullptr);
    sr.Read("enabled", shape_.enabled);
    sr.ReadEnum("type", shape_.shapeType, shapes);
    sr.Read("angle", shape_.angle);
    sr.Read("radius", shape_.radius);
  }
}

}  // namespace eng
