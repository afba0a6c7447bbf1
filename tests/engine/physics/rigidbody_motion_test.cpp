// Integration of velocity and position: gravity, forces, drag, kinematic bodies, rotation.
#include <cmath>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace phystest {
namespace {

using eng::RigidbodyType2D;
using eng::Vector2;

// The documented per-step rule: v = (v + dt * (g * gs + F / m)) / (1 + dt * drag); x += dt * v.
struct Model {
  Vector2 v, x;
  // A kinematic step skips gravity, force and drag together but still moves by its unchanged
  // velocity. Drag divides after the acceleration is added, so a large drag slows the body towards
  // zero without ever reversing it. With dt 0.02, speed 8 and drag 2, the new speed is 8 / 1.04 =
  // 7.692.
  void Step(float dt, Vector2 g, float gs, Vector2 force, float mass, float drag, bool kinematic) {
    if (!kinematic) v = (v + (g * gs + force / mass) * dt) / (1 + dt * drag);
    // Position uses the velocity just computed, not the one the step began with. Swapping these
    // two lines would leave every later position off by the change in velocity, which the per-step
    // comparisons would notice.
    x += v * dt;
  }
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  // The tolerance is relative for vectors longer than 1, because float rounding grows with the
  // value, and an absolute 1e-4 below that, so an expected zero still leaves some room.
  float tol = 1e-4f * std::max(1.f, expected.magnitude());
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// ---- dynamic integration against the model -------------------------------------------------

struct IntegrationCase {
  // GoogleTest makes this part of the test's name, so each must be unique in its suite and hold
  // only letters, digits and underscores.
  const char* name;
  float mass;
  float drag;
  float gravityScale;
  Vector2 force;
  Vector2 v0;
};

class Integration : public PhysicsTest, public ::testing::WithParamInterface<IntegrationCase> {};

// Runs the engine and the model side by side for 50 steps, one simulated second, and compares them
// after each one. The step number in the message shows where they first parted, which an end-only
// check would hide.
TEST_P(Integration, FiftyStepsFollowTheRecurrence) {
  const IntegrationCase& c = GetParam();
  eng::GameObject* go = Make("Body", {1, 2});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, c.v0, c.gravityScale);
  rb->set_mass(c.mass);
  // The model divides by c.mass throughout, so adding a collider after set_mass must leave the
  // mass as it was set.
  go->AddComponent<eng::BoxCollider2D>();
  auto* driver = go->AddComponent<Driver>();
  // The model applies the force in every step, so the driver has to push again each step rather
  // than once.
  driver->force = c.force;
  driver->drag = c.drag;

  Model m{c.v0, {1, 2}};
  for (int n = 1; n <= 50; ++n) {
    Step();
    m.Step(kDt, eng::Physics2D::gravity(), c.gravityScale, c.force, c.mass, c.drag, false);
    ExpectNear(rb->velocity(), m.v, "velocity after step " + std::to_string(n));
    ExpectNear(rb->position(), m.x, "position after step " + std::to_string(n));
  }
  EXPECT_NEAR(rb->speed(), m.v.magnitude(), 1e-4f * std::max(1.f, m.v.magnitude()));
  // The pose is written back to the transform after every step.
  ExpectNear(go->transform()->position(), m.x, "transform");

  // Without force or gravity the recurrence has an exact solution, which checks the result without
  // relying on the model. Three cases reach this: DragOnly, StaticDrag and NoDragCoasts.
  if (c.force == Vector2{} && c.gravityScale == 0) {
    // Closed form for pure drag: v_n = v0 (1 + dt d)^-n, x_n = x0 + dt v0 r (1 - r^n) / (1 - r).
    float r = 1.f / (1.f + kDt * c.drag);
    ExpectNear(rb->velocity(), c.v0 * std::pow(r, 50.f), "closed-form velocity");
    // Zero drag makes r exactly 1 and the geometric sum 0 / 0, so that case uses 50 terms of 1
    // instead. For DragOnly, r = 1 / 1.04 and the sum is about 21.48, which puts x at 1 + 8 * 0.02
    // * 21.48 = 4.44.
    float sum = c.drag > 0 ? r * (1 - std::pow(r, 50.f)) / (1 - r) : 50.f;
    ExpectNear(rb->position(), Vector2{1, 2} + c.v0 * (kDt * sum), "closed-form position");
  }
}

// RunAgainstDrag starts against its force, so the velocity passes through zero on the way. In
// ForceAndDoubleGravity the force lifts by 30 / 3 = 10 while gravity pulls by 2 * 9.81 = 19.62, so
// the body still falls.
INSTANTIATE_TEST_SUITE_P(Dynamic, Integration,
                         ::testing::Values(IntegrationCase{"DragOnly", 1, 2, 0, {}, {8, -3}},
                                           IntegrationCase{"StaticDrag", 4, 10, 0, {}, {5, 0}},
                                           IntegrationCase{"NoDragCoasts", 1, 0, 0, {}, {-2, 1.5f}},
                                           IntegrationCase{"ForceOnHeavyBody", 2, 0, 0, {10, 4}, {}},
                                           IntegrationCase{"RunAgainstDrag", 1.5f, 1.7f, 0, {50, 0}, {-3, 0}},
                                           IntegrationCase{"FallWithDrag", 1, 0.5f, 1, {}, {3, 6}},
                                           IntegrationCase{"ForceAndDoubleGravity", 3, 0.8f, 2, {0, 30}, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DragRewrittenBetweenStepsActsFromTheNextStep) {
  eng::GameObject* go = Make("Runner", {});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic);
  auto* driver = go->AddComponent<Driver>();
  driver->force = {40, 0};
  // Running drag, then stopping drag, then the resting drag.
  driver->schedule = [](int step, Driver& d) {
    // Steps count from 1 here as in the loop below. Step 15 is the last with drag 1 and the push;
    // step 16 must already run with drag 4 and no force. If the two countings differed by one, the
    // velocities would part at the changeover.
    d.drag = step <= 15 ? 1.f : step <= 30 ? 4.f : 10.f;
    if (step > 15) d.force = {};
  };
  Model m;
  for (int n = 1; n <= 45; ++n) {
    Step();
    float drag = n <= 15 ? 1.f : n <= 30 ? 4.f : 10.f;
    // The model gets no gravity and mass 1, so this relies on AddBody's defaults giving the body
    // the same.
    m.Step(kDt, {}, 0, n <= 15 ? Vector2{40, 0} : Vector2{}, 1, drag, false);
    ExpectNear(rb->velocity(), m.v, "step " + std::to_string(n));
  }
}

TEST_F(PhysicsTest, StepCountFollowsGameTimeAtSixtyFramesPerSecond) {
  eng::GameObject* go = Make("Body", {});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {6, 0});
  auto* driver = go->AddComponent<Driver>();
  driver->drag = 3;
  // A frame of 1/60 s is shorter than a 0.02 s step, so some frames run no step: on average six
  // frames give five steps.
  for (int i = 0; i < 120; ++i) eng::Engine::Frame(1.f / 60);
  // The expected velocity below raises the drag factor to the power 100, so it means nothing
  // unless exactly 100 steps ran.
  ASSERT_EQ(StepClock::steps, 100) << "two seconds of 0.02 s steps";
  ExpectNear(rb->velocity(), Vector2{6, 0} * std::pow(1 / (1 + kDt * 3), 100.f), "velocity");
}

// ---- gravity ---------------------------------------------------------------------------------

struct GravityCase {
  const char* name;
  Vector2 gravity;
  float gravityScale;
};

class Gravity : public PhysicsTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(Gravity, ScaledGravityAccelerates) {
  const GravityCase& c = GetParam();
  eng::Physics2D::set_gravity(c.gravity);
  eng::GameObject* go = Make("Falling", {0, 10});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {}, c.gravityScale);
  // Forty steps are 0.8 s. At scale 1 the speed becomes -9.81 * 0.8 = -7.848 and the height 10 -
  // 9.81 * 0.0004 * 820 = 6.78.
  Step(40);
  Vector2 a = c.gravity * c.gravityScale;
  ExpectNear(rb->velocity(), a * (40 * kDt), "velocity");
  // Semi-implicit Euler: x_n = x0 + dt^2 a n (n + 1) / 2.
  ExpectNear(rb->position(), Vector2{0, 10} + a * (kDt * kDt * 40 * 41 / 2), "position");
}

// A negative scale turns the pull upwards, here to +4.905, and the sideways case shows that
// gravity is a full vector, not just a downward amount.
INSTANTIATE_TEST_SUITE_P(Scales, Gravity,
                         ::testing::Values(GravityCase{"ScaleZeroFloats", {0, -9.81f}, 0},
                                           GravityCase{"ScaleOneFalls", {0, -9.81f}, 1},
                                           GravityCase{"ScaleTwoFallsFaster", {0, -9.81f}, 2},
                                           GravityCase{"NegativeScaleRises", {0, -9.81f}, -0.5f},
                                           GravityCase{"SidewaysWorldGravity", {3, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DefaultGravityPointsDown) {
  // Gravity is shared by the whole process and other tests change it, so this first check also
  // relies on the setting having been put back before the test starts.
  EXPECT_EQ(eng::Physics2D::gravity(), (Vector2{0, -9.81f}));
  eng::Physics2D::set_gravity({1, 2});
  eng::Physics2D::ResetSettings();
  EXPECT_EQ(eng::Physics2D::gravity(), (Vector2{0, -9.81f}));
}

// ---- kinematic switches ----------------------------------------------------------------------

struct KinematicCase {
  const char* name;
  bool startKinematic;
  int toggleAt;      // step from which the type flips (0: never)
  int toggleBackAt;  // step from which it flips back (0: never)
  Vector2 v0;
  float drag;
  Vector2 force;
};

// The driver's schedule and the expectations both call this, so they cannot disagree about the
// switch step. DynamicKinematicDynamic (10, 30) is dynamic in steps 1 to 9, kinematic in 10 to 29
// and dynamic again from 30, where the second flip cancels the first.
bool KinematicAt(const KinematicCase& c, int step) {
  bool k = c.startKinematic;
  // Zero means no flip and needs its own test, as step >= 0 would otherwise hold from the start.
  if (c.toggleAt && step >= c.toggleAt) k = !k;
  if (c.toggleBackAt && step >= c.toggleBackAt) k = !k;
  return k;
}

class KinematicSwitch : public PhysicsTest, public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(KinematicSwitch, KinematicIgnoresForceGravityAndDrag) {
  const KinematicCase& c = GetParam();
  eng::GameObject* go = Make("Body", {0, 0});
  auto* rb = AddBody(go, c.startKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic, c.v0, 1);
  go->AddComponent<eng::CircleCollider2D>();
  auto* driver = go->AddComponent<Driver>();
  driver->force = c.force;
  driver->drag = c.drag;
  driver->schedule = [&c](int step, Driver& d) {
    // This runs on every step, mostly with the value the body already has, so setting an unchanged
    // type must not disturb the velocity.
    d.GetComponent<eng::Rigidbody2D>()->set_isKinematic(KinematicAt(c, step));
  };

  Model m{c.v0, {}};
  for (int n = 1; n <= 50; ++n) {
    Step();
    bool k = KinematicAt(c, n);
    EXPECT_EQ(rb->isKinematic(), k);
    EXPECT_EQ(rb->bodyType(), k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    // The driver keeps pushing during kinematic steps as well. The model drops those pushes, so
    // the engine must not save them up and release them when the body turns dynamic again.
    m.Step(kDt, eng::Physics2D::gravity(), 1, c.force, 1, c.drag, k);
    ExpectNear(rb->velocity(), m.v, "velocity after step " + std::to_string(n));
    ExpectNear(rb->position(), m.x, "position after step " + std::to_string(n));
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, KinematicSwitch,
                         ::testing::Values(KinematicCase{"KinematicThroughout", true, 0, 0, {3, 1}, 4, {20, 0}},
                                           KinematicCase{"DynamicThenKinematic", false, 20, 0, {2, 0}, 1, {5, 0}},
                                           KinematicCase{"KinematicThenDynamic", true, 15, 0, {-4, 2}, 0.5f, {0, 3}},
                                           KinematicCase{"DynamicKinematicDynamic", false, 10, 30, {1, 4}, 2, {-6, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ImpulseChangesVelocityAtOnceExceptOnKinematicBodies) {
  eng::GameObject* go = Make("Body", {});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {1, 0});
  rb->set_mass(4);
  rb->AddForce({8, -4}, eng::ForceMode2D::Impulse);
  // An impulse adds J / m without waiting for a step: 1 + 8 / 4 = 3 and 0 - 4 / 4 = -1. These
  // values are exact in float, so equality is fair.
  EXPECT_EQ(rb->velocity(), (Vector2{3, -1}));
  rb->set_isKinematic(true);
  rb->AddForce({8, -4}, eng::ForceMode2D::Impulse);
  rb->AddForce({800, 0});
  Step();
  // Both the impulse and the plain force are ignored, and the switch to kinematic keeps the
  // velocity instead of clearing it.
  EXPECT_EQ(rb->velocity(), (Vector2{3, -1}));
}

TEST_F(PhysicsTest, ForceQueuedBeforeSwitchingToKinematicIsDropped) {
  eng::GameObject* go = Make("Body", {});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic);
  rb->AddForce({100, 0});
  rb->set_isKinematic(true);
  // Back to dynamic, so a force that survived the switch would show: 100 * 0.02 gives a speed of
  // 2.
  rb->set_isKinematic(false);
  Step();
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
}

TEST_F(PhysicsTest, NonPositiveMassIsRefused) {
  eng::GameObject* go = Make("Body", {});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic);
  rb->set_mass(2);
  // NAN is listed because it compares false with everything, so a plain "mass <= 0" test would let
  // it through.
  for (float bad : {0.f, -3.f, NAN}) {
    rb->set_mass(bad);
    EXPECT_FLOAT_EQ(rb->mass(), 2) << bad;
  }
  rb->AddForce({10, 0});
  Step();
  // The step itself must use the kept mass, not just the getter: 10 / 2 * 0.02 = 0.1.
  EXPECT_NEAR(rb->velocity().x, 10 / 2.f * kDt, 1e-6f);
}

// ---- rotation --------------------------------------------------------------------------------

struct SpinCase {
  const char* name;
  float angularVelocity;  // degrees per second
  float angularDrag;
  bool freeze;
};

class Spin : public PhysicsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, AngularVelocityTurnsTheTransform) {
  const SpinCase& c = GetParam();
  eng::GameObject* go = Make("Wheel", {2, 0});
  // The angle is set before the body exists, so the body has to take its starting rotation from
  // the transform.
  go->transform()->set_eulerAngles({0, 0, 10});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic);
  rb->set_angularDrag(c.angularDrag);
  rb->set_freezeRotation(c.freeze);
  rb->set_angularVelocity(c.angularVelocity);
  // A frozen body must report zero spin even though set_angularVelocity is called after the
  // freeze.
  float w = c.freeze ? 0 : c.angularVelocity, angle = 10;
  for (int n = 0; n < 50; ++n) {
    w /= 1 + kDt * c.angularDrag;
    angle += w * kDt;
  }
  Step(50);
  EXPECT_NEAR(rb->angularVelocity(), w, 1e-3f);
  EXPECT_NEAR(rb->rotation(), angle, 1e-2f);
  // The angle is compared unwrapped. Damped ends near -27.8 degrees, and 332.2 would fail although
  // it is the same direction.
  EXPECT_NEAR(go->transform()->eulerAngles().z, angle, 1e-2f);
  EXPECT_NEAR(go->transform()->position().x, 2, 1e-6f) << "turning does not move the body";
}

INSTANTIATE_TEST_SUITE_P(Rotation, Spin,
                         ::testing::Values(SpinCase{"Free", 90, 0, false}, SpinCase{"Damped", -120, 3, false},
                                           SpinCase{"Frozen", 90, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MoveRotationAndMovePositionLandAtTheNextStep) {
  eng::GameObject* go = Make("Arrow", {0, 5});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {10, 0});
  rb->MoveRotation(30);
  rb->MovePosition({1, 5});
  EXPECT_FLOAT_EQ(rb->rotation(), 0) << "not before the step";
  EXPECT_FLOAT_EQ(rb->position().x, 0);
  Step();
  EXPECT_NEAR(rb->rotation(), 30, 1e-4f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 30, 1e-4f);
  // The queued move replaces the position first, then the velocity acts on it: 1 + 10 * 0.02 =
  // 1.2.
  EXPECT_NEAR(rb->position().x, 1 + 10 * kDt, 1e-5f) << "the move, then the step's own travel";
  EXPECT_EQ(rb->velocity(), (Vector2{10, 0}));
}

TEST_F(PhysicsTest, SettingPositionAndRotationMovesBodyAndTransformAtOnce) {
  eng::GameObject* go = Make("Body", {0, 0});
  go->transform()->set_position({0, 0, 4});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {2, 0});
  rb->set_position({5, -1});
  rb->set_rotation(45);
  EXPECT_EQ(go->transform()->position(), (eng::Vector3{5, -1, 4})) << "depth kept";
  EXPECT_NEAR(go->transform()->eulerAngles().z, 45, 1e-5f);
  EXPECT_EQ(rb->position(), (Vector2{5, -1}));
  Step();
  // A step that still used the old pose would end at x = 0.04 instead of 5.04.
  EXPECT_NEAR(rb->position().x, 5 + 2 * kDt, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 45, 1e-4f);
}

}  // namespace
}  // namespace phystest
