/*
 * Checks the particle system frame by frame: emission by rate, burst and hand, the end of a run,
 * motion, clocks, repeatability and loading from JSON. Most tests build a system with Make, adjust
 * its settings, start it with Play or Emit, advance it with Frames and compare the particle count
 * with one worked out by hand. Those counts rest on a frame of 1/60 s and on rate-born particles
 * having age 0 at the end of their frame, so a change to the step or to the order of ageing and
 * emitting shifts them.
 */
#include "engine/core/field_reader.h"

#include <nlohmann/json.hpp>
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_fixture.h"

using rendertest::kDt;
using rendertest::RenderFixture;

namespace {

class Particles : public RenderFixture {
 protected:
  // A looping system with a fixed lifetime, emitting straight up from a point.
  // Configured while inactive, as a loaded template would be, then woken.
  static eng::ParticleSystem* Make(float rate, float lifetime, bool playOnAwake = true) {
    auto* go = eng::GameObject::Create("Sparks");
    go->SetActive(false);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->main().playOnAwake = playOnAwake;
    ps->main().startLifetime = lifetime;
    ps->emission().rateOverTime = rate;
    ps->shape().enabled = false;
    // Activation is what starts a playOnAwake system, so the values set above already hold when
    // its run begins.
    go->SetActive(true);
    return ps;
  }
};

// ---- emission by rate ----------------------------------------------------------------------

// Lifetimes sit between frame boundaries so the frame a particle dies in is unambiguous.
struct RateCase {
  const char* name;
  float rate, lifetime;
  int frames;
  // Particles born up to and including the last frame, less those that have reached their lifetime
  // by then.
  int alive;
};
class RateEmission : public Particles, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateEmission, KeepsRateTimesLifetimeAlive) {
  const RateCase& c = GetParam();
  eng::ParticleSystem* ps = Make(c.rate, c.lifetime);
  Frames(c.frames);
  EXPECT_EQ(ps->particleCount(), c.alive);
  for (auto& p : ps->particles()) {
    EXPECT_GE(p.age(), 0);
    // Strictly less: a particle that reaches its lifetime is removed in that same frame and is
    // never seen in the list.
    EXPECT_LT(p.age(), c.lifetime);
    EXPECT_FLOAT_EQ(p.startLifetime, c.lifetime);
  }
}

// A lifetime of 0.99 s is 59.4 frames, so a particle is still there 59 frames after its birth and
// gone after 60. By frame 66 eleven have been born and the one from frame 6 is dead, which leaves
// 10. With 0.49 s, or 29.4 frames, frame 300 holds those born at 276, 282, 288, 294 and 300.
INSTANTIATE_TEST_SUITE_P(
    Rates, RateEmission,
    ::testing::Values(RateCase{"BeforeTheTenth", 10, 0.99f, 59, 9},   // one every 6 frames: 6, 12, ... 54
                      RateCase{"TenthArrives", 10, 0.99f, 60, 10},
                      RateCase{"FirstDiesAsNextIsBorn", 10, 0.99f, 66, 10},
                      RateCase{"ShortLivesSteadyState", 10, 0.49f, 300, 5},
                      RateCase{"EveryOtherFrame", 30, 0.99f, 30, 15},
                      RateCase{"EveryFrame", 60, 0.99f, 120, 60},
                      RateCase{"NoRate", 0, 1, 120, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, AgesAdvanceOneFrameAtATime) {
  eng::ParticleSystem* ps = Make(10, 5);
  Frames(6);
  // An ASSERT, because the next line indexes the list and an empty one must end the test first.
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_FLOAT_EQ(ps->particles()[0].age(), 0) << "born at the end of its frame";
  Frames(10);
  EXPECT_NEAR(ps->particles()[0].age(), 10 * kDt, 1e-5);
  // The second particle was born in frame 12, so after 16 frames it is 4 frames old and the first,
  // from frame 6, is 10.
  EXPECT_NEAR(ps->particles()[1].age(), 4 * kDt, 1e-5);
}

TEST_F(Particles, StartDelayHoldsEmissionBack) {
  eng::ParticleSystem* ps = Make(60, 5, false);
  // 0.49 s is 29.4 frames, so the delay runs out inside frame 30. The 0.01 s left of that frame is
  // shorter than the 1/60 s between births, so the first particle comes in frame 31. The system
  // counts as playing throughout the delay.
  ps->main().startDelay = 0.49f;
  ps->Play();
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 1);
}

// ---- bursts --------------------------------------------------------------------------------

TEST_F(Particles, BurstsFireOnceAtTheirTime) {
  eng::ParticleSystem* ps = Make(0, 10, false);
  ps->main().loop = false;
  ps->main().duration = 1;
  // Each burst is a time in seconds and a count. The lifetime of 10 s outlasts the 228 frames of
  // this test, so the particle count equals the total ever emitted.
  ps->emission().bursts = {{0, 5}, {0.46f, 3}};
  ps->Play();
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(26);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(1);  // frame 28 covers 0.45 to 0.4667 s
  EXPECT_EQ(ps->particleCount(), 8);
  Frames(200);
  EXPECT_EQ(ps->particleCount(), 8) << "no more bursts once the duration is over";
}

TEST_F(Particles, LoopingRepeatsBurstsEveryCycle) {
  eng::ParticleSystem* ps = Make(0, 10, false);
  ps->main().duration = 1;
  // 0.254 s is 15.24 frames. Keeping the time off a frame boundary means rounding cannot move the
  // burst to a neighbouring frame in later cycles, so it fires in frames 16, 76 and 136.
  ps->emission().bursts = {{0.254f, 4}};  // inside frame 16 of each 60-frame cycle
  ps->Play();
  Frames(15);
  EXPECT_EQ(ps->particleCount(), 0);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 4);
  Frames(59);
  EXPECT_EQ(ps->particleCount(), 4);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 8);
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(Particles, DisabledEmissionStillPlaysButEmitsNothing) {
  eng::ParticleSystem* ps = Make(60, 5);
  ps->emission().enabled = false;
  // The burst at time 0 falls due while emission is off.
  ps->emission().bursts = {{0, 10}};
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  ps->emission().enabled = true;
  Frames(1);
  // Time passed with emission off is not made up: neither the burst of 10 nor the 30 particles of
  // the rate appear, only the one due in this frame.
  EXPECT_EQ(ps->particleCount(), 1);
}

// ---- explicit emission ---------------------------------------------------------------------

TEST_F(Particles, EmitWorksStoppedAndStopsAtTheCap) {
  eng::ParticleSystem* ps = Make(0, 0.99f, false);
  ps->main().maxParticles = 7;
  EXPECT_TRUE(ps->isStopped());
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Emit(5);
  // The second call has room for two of its five particles, 7 - 5, and the rest are dropped; the
  // existing ones are not replaced.
  EXPECT_EQ(ps->particleCount(), 7);
  EXPECT_FALSE(ps->isPlaying()) << "emitting by hand does not start the system";
  // Particles emitted by hand start at age 0 between frames and age in the very next one: after 59
  // frames they are 0.983 s old, and after 60 they pass 0.99 s and die together.
  Frames(59);
  EXPECT_EQ(ps->particleCount(), 7) << "particles of a stopped system still live";
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  // Zero and negative counts are accepted and do nothing.
  ps->Emit(0);
  ps->Emit(-3);
  EXPECT_EQ(ps->particleCount(), 0);
}

// ---- the end of a run ----------------------------------------------------------------------

struct FinishCase {
  const char* name;
  eng::ParticleSystemStopAction action;
};
class Finish : public Particles, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finish, StopActionRunsWhenTheLastParticleDies) {
  // 0.5 s at 20 per second: one particle every 3 frames up to frame 30, each living 15 frames.
  eng::ParticleSystem* ps = Make(20, 0.24f, false);
  ps->main().loop = false;
  ps->main().duration = 0.5f;
  ps->main().stopAction = GetParam().action;
  int callbacks = 0;
  ps->onStopped = [&] { ++callbacks; };
  // Destroy leaves ps dangling, so what happens to the object is asked through this Ref, which
  // turns false once the object is gone. After the last frame below, ps may be used only in cases
  // where the object survives.
  eng::Ref<eng::GameObject> go(ps->gameObject());
  ps->Play();
  Frames(30);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
  // Ten were born, in frames 3 to 30. At 0.24 s, or 14.4 frames, those from frame 15 and before
  // are dead, leaving the ones from 18, 21, 24, 27 and 30.
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(14);
  EXPECT_EQ(ps->particleCount(), 1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(callbacks, 0);
  // The particle from frame 30 turns 15 frames old and dies here, in frame 45, and the stop action
  // runs in the same frame.
  Frames(1);
  switch (GetParam().action) {
    case eng::ParticleSystemStopAction::None:
      EXPECT_TRUE(go->activeSelf());
      EXPECT_FALSE(ps->isPlaying());
      EXPECT_TRUE(ps->isStopped());
      break;
    case eng::ParticleSystemStopAction::Disable:
      EXPECT_FALSE(go->activeSelf());
      break;
    case eng::ParticleSystemStopAction::Destroy:
      EXPECT_FALSE(go);
      break;
    case eng::ParticleSystemStopAction::Callback:
      EXPECT_TRUE(go->activeSelf());
      break;
  }
  EXPECT_EQ(callbacks, GetParam().action == eng::ParticleSystemStopAction::Callback ? 1 : 0);
  // Where the object still exists, another 60 frames show that a finished system does not report
  // its end again.
  if (go) {
    Frames(60);
    EXPECT_LE(callbacks, 1) << "once per run";
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, Finish,
                         ::testing::Values(FinishCase{"None", eng::ParticleSystemStopAction::None},
                                           FinishCase{"Disable", eng::ParticleSystemStopAction::Disable},
                                           FinishCase{"Destroy", eng::ParticleSystemStopAction::Destroy},
                                           FinishCase{"Callback", eng::ParticleSystemStopAction::Callback}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, StopEndsEmissionAndLetsParticlesLiveOut) {
  eng::ParticleSystem* ps = Make(60, 0.99f);
  // Set after the system has started, yet still obeyed: the action is looked up when the run ends.
  ps->main().stopAction = eng::ParticleSystemStopAction::Disable;
  Frames(30);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // One birth per frame from frame 1 to 30. Each lives through 59 further frames, so the first
  // dies in frame 61 and the last in frame 90, one per frame in between.
  EXPECT_EQ(ps->particleCount(), 30);
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 30) << "the oldest is 59 frames old";
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 29) << "the oldest died and none were born";
  Frames(28);
  EXPECT_EQ(ps->particleCount(), 1);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->gameObject()->activeSelf()) << "the stop action follows a Stop too";
}

TEST_F(Particles, StopAndClearEmptiesAtOnce) {
  eng::ParticleSystem* ps = Make(60, 5);
  Frames(10);
  // The first argument includes child systems. With nothing left alive, IsAlive turns false at
  // once, unlike after a plain Stop, where it stays true until the last particle dies.
  ps->Stop(true, eng::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  Frames(10);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PauseFreezesEverything) {
  eng::ParticleSystem* ps = Make(10, 5);
  Frames(30);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  // Plain auto rather than auto&: a reference would compare the live list with itself in the loop
  // below.
  auto before = ps->particles();
  Frames(60);
  ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i].position, before[i].position);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Frames(6);
  // The 30 frames before the pause gave 5 particles, in frames 6 to 30, so the next is due 6
  // frames after resuming. The 60 paused frames, worth 10 more, are not caught up.
  EXPECT_EQ(ps->particleCount(), static_cast<int>(before.size()) + 1) << "emission resumes where it was";
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
  eng::ParticleSystem* parent = Make(60, 5, false);
  auto* childGo = eng::GameObject::Create("Embers", parent->gameObject());
  auto* child = childGo->AddComponent<eng::ParticleSystem>();
  // This system was added to an active object and may already be playing. Stopping it first makes
  // sure that only the parent's Play can account for its playing below.
  child->Stop();
  ASSERT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying()) << "without children only the system itself stops";
  // Without an argument Stop takes the children along, as Play does.
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, ReactivationRestartsCleanWithPlayOnAwake) {
  eng::ParticleSystem* ps = Make(60, 5);
  Frames(20);
  ps->gameObject()->SetActive(false);
  // Deactivating the object discards its particles at once, without waiting for a frame.
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // The run starts over instead of going on from the 20 frames before, so one frame later there is
  // just one particle.
  EXPECT_FLOAT_EQ(ps->time(), 0);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 1);
}

// ---- motion --------------------------------------------------------------------------------

TEST_F(Particles, GravityModifierPullsDown) {
  eng::ParticleSystem* ps = Make(0, 10, false);
  ps->main().startSpeed = 0;
  ps->main().gravityModifier = 1;
  ps->Emit(1);
  Frames(60);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3);
  // Velocity first, then position, each frame: -g dt^2 (1 + 2 + ... + 60).
  EXPECT_NEAR(p.position.y, -9.81f * 1830.f / 3600.f, 1e-3);
  // Speed 0 leaves gravity as the one thing that moves the particle. The expected fall is 4.987;
  // the continuous formula g t^2 / 2 would give 4.905, far outside the tolerance, so this pins
  // down the integration order as well.
  EXPECT_FLOAT_EQ(p.position.x, 0);
}

// Another test source has a SpaceCase of its own; the unnamed namespace keeps the two types apart
// when both are linked into one program.
struct SpaceCase {
  const char* name;
  eng::ParticleSystemSimulationSpace space;
  eng::Vector3 expectedWorld;
};
class SimulationSpace : public Particles, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SimulationSpace, DecidesWhetherParticlesFollowTheObject) {
  eng::ParticleSystem* ps = Make(0, 10, false);
  ps->main().startSpeed = 0;
  ps->main().simulationSpace = GetParam().space;
  ps->transform()->set_position({1, 2, 0});
  ps->Emit(1);
  // Moved after the emission, so the two spaces part ways: a local particle is carried along to x
  // 5, a world one stays at x 1 where it was born. Speed 0 keeps its own motion out of the result.
  ps->transform()->set_position({5, 2, 0});
  Frames(1);
  eng::Vector3 w = ps->ParticleWorldPosition(ps->particles()[0]);
  rendertest::ExpectNear(w, GetParam().expectedWorld);
  // The bounds have to follow the same rule, or the box would be in a different place from the
  // particles it encloses.
  rendertest::ExpectNear(ps->bounds().center, GetParam().expectedWorld);
}

INSTANTIATE_TEST_SUITE_P(Spaces, SimulationSpace,
                         ::testing::Values(SpaceCase{"Local", eng::ParticleSystemSimulationSpace::Local, {5, 2, 0}},
                                           SpaceCase{"World", eng::ParticleSystemSimulationSpace::World, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DirectionCase {
  const char* name;
  // Degrees about z, counterclockwise: 90 turns the upward velocity (0, 2) into (-2, 0).
  float rotation;
  eng::Vector2 velocity;
};
class EmissionDirection : public Particles, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(EmissionDirection, FollowsTheObjectsTurn) {
  eng::ParticleSystem* ps = Make(0, 10, false);
  ps->shape().enabled = true;
  ps->shape().shapeType = eng::ParticleShapeType::Cone;
  // Angle and radius 0 reduce the cone to a single line from a single point, which takes the
  // randomness out of the direction so that an exact velocity can be expected.
  ps->shape().angle = 0;
  ps->shape().radius = 0;
  ps->main().startSpeed = 2;
  // In world space the stored velocity already includes the object's turn, which is what the
  // checks read.
  ps->main().simulationSpace = eng::ParticleSystemSimulationSpace::World;
  ps->transform()->set_localEulerAngles({0, 0, GetParam().rotation});
  ps->Emit(1);
  eng::Vector3 v = ps->particles()[0].velocity;
  EXPECT_NEAR(v.x, GetParam().velocity.x, 1e-5);
  EXPECT_NEAR(v.y, GetParam().velocity.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Turns, EmissionDirection,
                         ::testing::Values(DirectionCase{"Up", 0, {0, 2}}, DirectionCase{"TurnedLeft", 90, {-2, 0}},
                                           DirectionCase{"UpsideDown", 180, {0, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, ConeSpreadStaysInsideItsAngle) {
  eng::ParticleSystem* ps = Make(0, 10, false);
  ps->shape().enabled = true;
  ps->shape().angle = 30;
  ps->shape().radius = 0.5f;
  ps->main().startSpeed = eng::MinMaxValue(1, 3);
  ps->Emit(200);
  for (auto& p : ps->particles()) {
    float speed = p.velocity.magnitude();
    EXPECT_GE(speed, 1 - 1e-4);
    EXPECT_LE(speed, 3 + 1e-4);
    // For a unit direction, y is the cosine of its angle from straight up, so within 30 degrees y
    // / speed is at least 0.866. The division is sound because the lowest start speed is 1.
    EXPECT_GE(p.velocity.y / speed, std::cos(30 * eng::Mathf::Deg2Rad) - 1e-4);
    EXPECT_LE(std::fabs(p.position.x), 0.5f);
  }
}

// ---- determinism and clocks ----------------------------------------------------------------

std::vector<eng::Vector3> RunSparks(uint64_t seed) {
  // Each run begins from a fresh engine with the given seed, so nothing drawn or created by an
  // earlier run can influence it. Objects made before this call must not be used after it.
  eng::Engine::Reset(seed, 1000.0);
  auto* ps = eng::GameObject::Create("Sparks")->AddComponent<eng::ParticleSystem>();
  ps->main().startLifetime = eng::MinMaxValue(0.5f, 1.5f);
  ps->main().startSpeed = eng::MinMaxValue(1, 4);
  ps->main().gravityModifier = 0.5f;
  ps->shape().shapeType = eng::ParticleShapeType::Circle;
  ps->emission().rateOverTime = 40;
  // A free function cannot use the fixture's Frames, so it steps the engine itself.
  for (int i = 0; i < 90; ++i) eng::Engine::Frame(kDt);
  std::vector<eng::Vector3> out;
  // Only the positions are handed back, as values, because the next run resets the engine that ps
  // belongs to.
  for (auto& p : ps->particles()) out.push_back(p.position);
  return out;
}

TEST_F(Particles, SameSeedReplaysExactly) {
  auto a = RunSparks(42);
  auto b = RunSparks(42);
  auto c = RunSparks(43);
  // Two empty lists would compare equal and prove nothing. After 90 frames, 1.5 s at 40 per
  // second, there have been 60 births, with lifetimes from 0.5 to 1.5 s.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

struct ClockCase {
  const char* name;
  bool unscaled;
  float timeScale;
  int alive;
};
class ParticleClock : public Particles, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ParticleClock, RunsInItsOwnClock) {
  // The scale applies to the whole engine, not to this one system; useUnscaledTime decides whether
  // the system heeds it.
  eng::Time::set_timeScale(GetParam().timeScale);
  eng::ParticleSystem* ps = Make(10, 5, false);
  ps->main().useUnscaledTime = GetParam().unscaled;
  ps->Play();
  Frames(60);
  EXPECT_EQ(ps->particleCount(), GetParam().alive);
}

// 60 frames are one second of real time, which is 10 births at 10 per second. At half speed the
// scaled clock covers 0.5 s and gives 5, and at scale 0 it does not move at all.
INSTANTIATE_TEST_SUITE_P(Clocks, ParticleClock,
                         ::testing::Values(ClockCase{"ScaledFrozen", false, 0, 0},
                                           ClockCase{"UnscaledAtFrozenClock", true, 0, 10},
                                           ClockCase{"ScaledHalfSpeed", false, 0.5f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- editor fields -------------------------------------------------------------------------

TEST_F(RenderFixture, ParticleSystemReadsItsFields) {
  // Emission and main settings share the top level of the JSON, while the shape has an object of
  // its own. A range is written as [min, max], and a single number such as startSpeed 3 stands for
  // a constant value.
  auto fields = nlohmann::json::parse(R"({"duration": 2, "loop": false, "startLifetime": [0.5, 1],
      "startSpeed": 3, "startColor": "#ff0000", "gravityModifier": 0.3, "rateOverTime": 0,
      "bursts": [{"time": 0, "count": 12}], "maxParticles": 50, "playOnAwake": false,
      "stopAction": "Destroy", "simulationSpace": "World", "shape": {"type": "Circle", "radius": 0.2},
      "sortingLayerName": "Effects"})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::ParticleSystem ps;
  ps.ReadFields(r);
  EXPECT_FLOAT_EQ(ps.main().duration, 2);
  EXPECT_FALSE(ps.main().loop);
  EXPECT_FLOAT_EQ(ps.main().startLifetime.min, 0.5f);
  EXPECT_FLOAT_EQ(ps.main().startLifetime.max, 1);
  EXPECT_TRUE(ps.main().startSpeed.constant());
  EXPECT_EQ(ps.main().startColor, (eng::Color{1, 0, 0, 1}));
  // An ASSERT, because the next line reads the first burst.
  ASSERT_EQ(ps.emission().bursts.size(), 1u);
  EXPECT_EQ(ps.emission().bursts[0].count, 12);
  EXPECT_EQ(ps.main().stopAction, eng::ParticleSystemStopAction::Destroy);
  EXPECT_EQ(ps.main().simulationSpace, eng::ParticleSystemSimulationSpace::World);
  EXPECT_EQ(ps.shape().shapeType, eng::ParticleShapeType::Circle);
  EXPECT_EQ(ps.sortingLayerName(), "Effects");
}

struct BadField {
  const char* name;
  // JSON text that must parse: parsing happens outside the EXPECT_THROW, so a syntax error would
  // fail the test instead of satisfying it.
  const char* fields;
};
class MalformedParticleFields : public RenderFixture, public ::testing::WithParamInterface<BadField> {};

TEST_P(MalformedParticleFields, AreDataErrors) {
  auto fields = nlohmann::json::parse(GetParam().fields);
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::ParticleSystem ps;
  EXPECT_THROW(ps.ReadFields(r), eng::DataError);
}

// Each row breaks one rule: a range has min before max and exactly two numbers, a duration is
// above 0, names of stop actions must be known, a burst needs a count, and a shape is an object,
// not a bare name.
INSTANTIATE_TEST_SUITE_P(Fields, MalformedParticleFields,
                         ::testing::Values(BadField{"ReversedRange", R"({"startSpeed": [3, 1]})"},
                                           BadField{"RangeOfThree", R"({"startSize": [1, 2, 3]})"},
                                           BadField{"ZeroDuration", R"({"duration": 0})"},
                                           BadField{"UnknownStopAction", R"({"stopAction": "Explode"})"},
                                           BadField{"BurstWithoutCount", R"({"bursts": [{"time": 1}]})"},
                                           BadField{"ShapeNotObject", R"({"shape": "Cone"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
