// Trigger-entered events: when they fire, who hears them, and what stops them.
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace phystest {
namespace {

using eng::RigidbodyType2D;
using eng::Vector2;

// ---- fire once per overlap, again after leaving and coming back ------------------------------

enum class Carrier { Static, Dynamic, Kinematic };

// The mover and the target each choose their shape and trigger flag. At least one side is a
// trigger in each case of the suite, since two solids do not report.
struct PassCase {
  const char* name;
  Shape moverShape;
  bool moverTrigger;
  Shape targetShape;
  bool targetTrigger;
  Carrier target;
};

class PassThrough : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A mover (kinematic, half-extent 0.25) slides along x at 0.1 per step from x = -3 across a target
// of half-extent 0.5 at the origin: the outlines first overlap after step 23 (x = -0.7), part after
// step 38 (x = 0.8). After step 44 (x = 1.4) it turns back and overlaps again after step 51 (x = 0.7).
TEST_P(PassThrough, EnterFiresOncePerOverlapOnBothSides) {
  const PassCase& c = GetParam();
  eng::GameObject* target = Make("Target", {0, 0});
  // Static means no Rigidbody2D at all, only a collider. The mover always has a body, which is
  // enough for the pair to be reported.
  if (c.target != Carrier::Static)
    AddBody(target, c.target == Carrier::Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
  eng::Collider2D* targetCollider = AddShape(target, c.targetShape, 0.5f, c.targetTrigger);
  auto* targetLog = target->AddComponent<TriggerLog>();

  eng::GameObject* mover = Make("Mover", {-3, 0});
  // Speed 5 times 0.02 s gives the 0.1 per step. Both objects stay on y = 0, where a box and a
  // circle of equal half-extent reach equally far, so the same step numbers fit every shape pair.
  auto* rb = AddBody(mover, RigidbodyType2D::Kinematic, {5, 0});
  eng::Collider2D* moverCollider = AddShape(mover, c.moverShape, 0.25f, c.moverTrigger);
  auto* moverLog = mover->AddComponent<TriggerLog>();

  Step(44);
  // These stop the test on a wrong count, because the lines below index into the logs.
  ASSERT_EQ(moverLog->enters.size(), 1u);
  ASSERT_EQ(targetLog->enters.size(), 1u);
  EXPECT_EQ(moverLog->enters[0].other, targetCollider);
  EXPECT_EQ(targetLog->enters[0].other, moverCollider);
  EXPECT_EQ(moverLog->enters[0].step, 23) << "the first step that ends overlapping";
  EXPECT_EQ(targetLog->enters[0].step, 23);
  EXPECT_NEAR(moverLog->enters[0].position.x, -0.7f, 1e-4f) << "reported after the pose is written back";

  rb->set_velocity({-5, 0});
  // The mover ends at x = -0.6 after step 64, still inside the 0.75 reach of the pair. This
  // stretch therefore holds one entry and no second exit.
  Step(20);
  ASSERT_EQ(moverLog->enters.size(), 2u);
  ASSERT_EQ(targetLog->enters.size(), 2u);
  EXPECT_EQ(moverLog->enters[1].step, 51);
  EXPECT_EQ(targetLog->enters[1].other, moverCollider);
}

// The trigger flag sits on the mover, on the target or on both, and each side still gets exactly
// one event per overlap. Two triggers do not double it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PassThrough,
    ::testing::Values(
        PassCase{"BoxTriggerThroughStaticBox", Shape::Box, true, Shape::Box, false, Carrier::Static},
        PassCase{"CircleTriggerThroughStaticBox", Shape::Circle, true, Shape::Box, false, Carrier::Static},
        PassCase{"BoxTriggerThroughDynamicCircle", Shape::Box, true, Shape::Circle, false, Carrier::Dynamic},
        PassCase{"CircleTriggerThroughKinematicCircle", Shape::Circle, true, Shape::Circle, false, Carrier::Kinematic},
        PassCase{"SolidThroughStaticTrigger", Shape::Box, false, Shape::Box, true, Carrier::Static},
        PassCase{"TriggerThroughTrigger", Shape::Circle, true, Shape::Box, true, Carrier::Dynamic}),
    [](const auto& info) { return std::string(info.param.name); });

// The solid object is created first on purpose: an order that followed creation would report
// "solid" first and fail.
TEST_F(PhysicsTest, TriggerAndSolidCollidersReportTriggerSideFirst) {
  std::vector<std::string> order;
  eng::GameObject* solid = Make("Solid", {0, 0});
  AddShape(solid, Shape::Box, 0.5f, false);
  solid->AddComponent<TriggerLog>()->onEnter = [&](eng::Collider2D*) { order.push_back("solid"); };
  eng::GameObject* trigger = Make("Trigger", {0.2f, 0});
  AddBody(trigger, RigidbodyType2D::Dynamic);
  AddShape(trigger, Shape::Circle, 0.3f, true);
  trigger->AddComponent<TriggerLog>()->onEnter = [&](eng::Collider2D*) { order.push_back("trigger"); };
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"trigger", "solid"}));
}

TEST_F(PhysicsTest, SolidCollidersNeverReportOrPushEachOther) {
  struct Case {
    Shape a, b;
  };
  // The bodies start 4 apart and close by 0.2 per step, so they pass right through each other
  // during the 40 steps.
  for (Case c : {Case{Shape::Box, Shape::Box}, Case{Shape::Circle, Shape::Circle}, Case{Shape::Box, Shape::Circle}}) {
    eng::GameObject* left = Make("Left", {-2, 0});
    eng::GameObject* right = Make("Right", {2, 0});
    auto* lb = AddBody(left, RigidbodyType2D::Dynamic, {5, 0});
    auto* rbody = AddBody(right, RigidbodyType2D::Dynamic, {-5, 0});
    AddShape(left, c.a, 0.5f, false);
    AddShape(right, c.b, 0.5f, false);
    auto* leftLog = left->AddComponent<TriggerLog>();
    auto* rightLog = right->AddComponent<TriggerLog>();
    Step(40);
    // Free flight: each covered 40 * 0.1 = 4 units straight through the other.
    EXPECT_NEAR(lb->position().x, 2, 1e-3f);
    EXPECT_NEAR(rbody->position().x, -2, 1e-3f);
    // Equality is exact because even a slight push from the other collider would change the speed.
    EXPECT_EQ(lb->velocity(), (Vector2{5, 0}));
    EXPECT_EQ(rbody->velocity(), (Vector2{-5, 0}));
    EXPECT_NEAR(lb->rotation(), 0, 1e-6f);
    EXPECT_TRUE(leftLog->enters.empty());
    EXPECT_TRUE(rightLog->enters.empty());
    // The pair has to go before the next round: Left has ended at x = 2, just where the next Right
    // is created, and would overlap it.
    eng::DestroyImmediate(left);
    eng::DestroyImmediate(right);
  }
}

TEST_F(PhysicsTest, TriggerCreatedOverlappingReportsOnItsFirstStep) {
  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 1, false);
  eng::GameObject* zone = Make("Zone", {0.5f, 0});
  AddShape(zone, Shape::Circle, 0.2f, true);
  // The body is added after the collider here, the other way round from most tests, so it must
  // also take over a collider that already exists.
  AddBody(zone, RigidbodyType2D::Kinematic);
  auto* log = zone->AddComponent<TriggerLog>();
  Step(5);
  ASSERT_EQ(log->enters.size(), 1u);
  // An overlap present from the start counts as entered in step 1, and the four steps that follow
  // add nothing.
  EXPECT_EQ(log->enters[0].step, 1);
}

// The boxes overlap and one is a trigger, so the missing Rigidbody2D is the only thing that keeps
// the pair silent.
TEST_F(PhysicsTest, TwoCollidersWithoutBodiesDoNotReport) {
  eng::GameObject* a = Make("A", {0, 0});
  AddShape(a, Shape::Box, 1, true);
  auto* log = a->AddComponent<TriggerLog>();
  eng::GameObject* b = Make("B", {0.5f, 0});
  AddShape(b, Shape::Box, 1, false);
  Step(3);
  EXPECT_TRUE(log->enters.empty());
}

// ---- what ends an overlap --------------------------------------------------------------------

struct InterruptCase {
  const char* name;
  // Both callbacks run between steps: off changes the target, two steps pass, then on undoes the
  // change.
  std::function<void(eng::GameObject* target)> off;
  std::function<void(eng::GameObject* target)> on;
  // True when off, or off and on together, ends the overlap, so that the zone reports a second
  // entry.
  bool reportsAgain;
};

class Interrupt : public PhysicsTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(Interrupt, ReenterOnlyWhenTheOverlapReallyEnded) {
  const InterruptCase& c = GetParam();
  eng::GameObject* target = Make("Target", {0, 0});
  // The target needs its own body because some cases switch or disable it through BodyOf.
  AddBody(target, RigidbodyType2D::Dynamic);
  AddShape(target, Shape::Box, 0.5f, false);
  // The half-extents add up to 1 and the centres are 0.3 apart, so the objects overlap until a
  // case changes something.
  eng::GameObject* zone = Make("Zone", {0.3f, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  AddShape(zone, Shape::Box, 0.5f, true);
  auto* log = zone->AddComponent<TriggerLog>();
  Step(3);
  ASSERT_EQ(log->enters.size(), 1u);

  c.off(target);
  // The steps between off and on let the world run with the change in place.
  // ColliderOffAndOnBetweenSteps does without them by making both changes inside off.
  Step(2);
  c.on(target);
  Step(3);
  EXPECT_EQ(log->enters.size(), c.reportsAgain ? 2u : 1u);
  // And whichever way it went, staying put reports nothing more.
  size_t n = log->enters.size();
  // Guards against a change that leaves the pair flickering, which would add entries while nothing
  // moves.
  Step(5);
  EXPECT_EQ(log->enters.size(), n);
}

// The targets passed here carry a single box collider, so looking up the base type finds it, and
// the unchecked casts to BoxCollider2D below rely on that.
eng::Collider2D* ColliderOf(eng::GameObject* g) { return g->GetComponent<eng::Collider2D>(); }
eng::Rigidbody2D* BodyOf(eng::GameObject* g) { return g->GetComponent<eng::Rigidbody2D>(); }

// Switching the body type or disabling the Rigidbody2D leaves the collider where it is, so the
// overlap goes on and no second entry is due. Taking away the collider or its object does end it.
INSTANTIATE_TEST_SUITE_P(
    Changes, Interrupt,
    ::testing::Values(InterruptCase{"DeactivateObject", [](auto* g) { g->SetActive(false); },
                                    [](auto* g) { g->SetActive(true); }, true},
                      InterruptCase{"DisableCollider", [](auto* g) { ColliderOf(g)->set_enabled(false); },
                                    [](auto* g) { ColliderOf(g)->set_enabled(true); }, true},
                      InterruptCase{"MoveAwayAndBack",
                                    [](auto* g) {
                                      // The move goes through the transform rather than the body,
                                      // so the physics side has to pick up the new pose by itself.
                                      // At a distance of 4.7 the boxes are well apart.
                                      g->transform()->set_position({5, 0, 0});
                                    },
                                    [](auto* g) {
                                      g->transform()->set_position({0, 0, 0});
                                    },
                                    true},
                      InterruptCase{"ColliderOffAndOnBetweenSteps",
                                    [](auto* g) {
                                      // No step ever sees the collider disabled, yet the change
                                      // still counts as an end to the overlap and gives a second
                                      // entry.
                                      ColliderOf(g)->set_enabled(false);
                                      ColliderOf(g)->set_enabled(true);
                                    },
                                    [](auto*) {}, true},
                      InterruptCase{"SwitchToKinematicAndBack", [](auto* g) { BodyOf(g)->set_isKinematic(true); },
                                    [](auto* g) { BodyOf(g)->set_isKinematic(false); }, false},
                      InterruptCase{"ResizeWhileOverlapping",
                                    [](auto* g) {
                                      // The box grows to half-extent 0.75 and later shrinks to
                                      // 0.4. With the zone's 0.5 that reaches 1.25 and then 0.9,
                                      // both more than the 0.3 between the centres, so the overlap
                                      // never breaks.
                                      static_cast<eng::BoxCollider2D*>(ColliderOf(g))->set_size({1.5f, 1.5f});
                                    },
                                    [](auto* g) {
                                      static_cast<eng::BoxCollider2D*>(ColliderOf(g))->set_size({0.8f, 0.8f});
                                    },
                                    false},
                      InterruptCase{"DisableBodyColliderStays", [](auto* g) { BodyOf(g)->set_enabled(false); },
                                    [](auto* g) { BodyOf(g)->set_enabled(true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TurningOffTheOnlyTriggerEndsTheOverlap) {
  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  eng::GameObject* zone = Make("Zone", {0.3f, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  eng::Collider2D* trigger = AddShape(zone, Shape::Box, 0.5f, true);
  auto* log = zone->AddComponent<TriggerLog>();
  Step(2);
  // The target is solid, so without this flag the pair has no trigger left and its overlap ends,
  // although nothing has moved. Setting the flag again starts a new overlap.
  trigger->set_isTrigger(false);
  Step(2);
  EXPECT_EQ(log->enters.size(), 1u);
  trigger->set_isTrigger(true);
  Step(2);
  EXPECT_EQ(log->enters.size(), 2u);
}

// ---- callbacks that change the world ---------------------------------------------------------

struct CallbackCase {
  const char* name;
  // Called from inside the first arrow's trigger handler, so it changes or destroys the target
  // while events are still being delivered.
  std::function<void(eng::GameObject* target)> act;
};

class CallbackSideEffect : public PhysicsTest, public ::testing::WithParamInterface<CallbackCase> {};

// Two arrows enter one target in the same step; the first arrow's handler takes the target away,
// so neither the target's side of that pair nor the second pair is reported.
TEST_P(CallbackSideEffect, LaterPairsOfARemovedTargetAreSkipped) {
  // The box reaches 0.5 and the circle 0.2, so an arrow overlaps when its centre is within 0.7 of
  // the target's. Both start at 0.6 and move inwards, so both overlap in the first step.
  eng::GameObject* first = Make("First", {-0.6f, 0});
  AddBody(first, RigidbodyType2D::Kinematic, {5, 0});
  AddShape(first, Shape::Circle, 0.2f, true);
  auto* firstLog = first->AddComponent<TriggerLog>();

  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  int targetHeard = 0;  // the target's log may be gone by the time we look
  target->AddComponent<TriggerLog>()->onEnter = [&](eng::Collider2D*) { ++targetHeard; };

  eng::GameObject* second = Make("Second", {0.6f, 0});
  AddBody(second, RigidbodyType2D::Kinematic, {-5, 0});
  AddShape(second, Shape::Circle, 0.2f, true);
  auto* secondLog = second->AddComponent<TriggerLog>();

  // The expectations hold only if First's pair is reported before Second's. Otherwise the target
  // would still be there for Second to hear about.
  firstLog->onEnter = [&](eng::Collider2D* other) { GetParam().act(other->gameObject()); };
  // The steps after the removal show that nothing about the target is reported late either.
  Step(3);
  EXPECT_EQ(firstLog->enters.size(), 1u);
  // The trigger side hears first, so the arrow's handler has already removed the target when its
  // own turn would come.
  EXPECT_EQ(targetHeard, 0);
  EXPECT_TRUE(secondLog->enters.empty());
}

// The target is destroyed, left alive but inactive, or left active with just its collider off. In
// the last case its TriggerLog could still be called, so skipping the event must depend on the
// collider too.
INSTANTIATE_TEST_SUITE_P(Removals, CallbackSideEffect,
                         ::testing::Values(CallbackCase{"DestroyImmediate", [](auto* g) { eng::DestroyImmediate(g); }},
                                           CallbackCase{"Deactivate", [](auto* g) { g->SetActive(false); }},
                                           CallbackCase{"DisableCollider",
                                                        [](auto* g) { ColliderOf(g)->set_enabled(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ThrowingHandlerIsLoggedAndOthersStillHear) {
  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  auto* targetLog = target->AddComponent<TriggerLog>();
  eng::GameObject* zone = Make("Zone", {0.2f, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  AddShape(zone, Shape::Circle, 0.2f, true);
  // The throwing handler sits on the trigger side, which is told first, so the other listeners
  // come after the exception.
  zone->AddComponent<TriggerLog>()->onEnter = [](eng::Collider2D*) { throw std::runtime_error("handler failed"); };
  auto* after = zone->AddComponent<TriggerLog>();
  Step();
  // One throw gives exactly one logged error, and the exception does not leave the step.
  EXPECT_EQ(eng::World::Get().errorCount(), 1);
  EXPECT_EQ(after->enters.size(), 1u) << "the next component of the same object";
  EXPECT_EQ(targetLog->enters.size(), 1u) << "the other side";
}

TEST_F(PhysicsTest, DisabledComponentsStillHearTriggers) {
  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  auto* log = target->AddComponent<TriggerLog>();
  // This disables the listening component, not a collider. Disabling a collider is what stops
  // events; a disabled listener still gets them.
  log->set_enabled(false);
  eng::GameObject* zone = Make("Zone", {0.2f, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  AddShape(zone, Shape::Circle, 0.2f, true);
  Step();
  EXPECT_EQ(log->enters.size(), 1u);
}

// ---- layers ------------------------------------------------------------------------------------

class LayerSwitch : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// The trigger either sits still or keeps drifting (its transform changes every step) while
// layers change under it.
TEST_P(LayerSwitch, IgnoredLayerPairsStaySilentUntilAllowedAgain) {
  eng::GameObject* target = Make("Target", {0, 0});
  target->set_layer(9);
  AddShape(target, Shape::Box, 0.5f, false);
  eng::GameObject* zone = Make("Zone", {0.2f, 0});
  zone->set_layer(8);
  // The parameter is the zone's speed. At 0.5 it drifts 0.01 per step, from 0.2 to 0.28 over the
  // eight steps, well within the reach of 0.7, so every silence below comes from the layers and
  // not from distance.
  AddBody(zone, RigidbodyType2D::Kinematic, {GetParam(), 0});
  AddShape(zone, Shape::Circle, 0.2f, true);
  auto* log = zone->AddComponent<TriggerLog>();

  eng::Physics2D::IgnoreLayerCollision(8, 9);
  // The layers are asked for in the opposite order from the call above, because ignoring a pair
  // works both ways.
  EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(9, 8));
  Step(3);
  EXPECT_TRUE(log->enters.empty());
  eng::Physics2D::IgnoreLayerCollision(8, 9, false);
  // One step must be enough even when the zone stands still, so the change of layers cannot wait
  // for a moved transform to be noticed.
  Step();
  EXPECT_EQ(log->enters.size(), 1u) << "allowed again while overlapping";

  // Moving the object onto an ignored layer ends the overlap; back on its layer it enters again.
  eng::Physics2D::IgnoreLayerCollision(9, 10);
  // The target stays on layer 9, so the zone's move to layer 10 puts the pair on the combination
  // just ignored.
  zone->set_layer(10);
  Step(2);
  EXPECT_EQ(log->enters.size(), 1u);
  zone->set_layer(8);
  Step(2);
  EXPECT_EQ(log->enters.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerSwitch, ::testing::Values(0.f, 0.5f),
                         [](const auto& info) { return info.param == 0 ? "Still" : "Drifting"; });

// ---- category and mask bits -------------------------------------------------------------------

struct FilterCase {
  const char* name;
  // Each category says what a collider is, and each mask says which categories it accepts. Both
  // directions must agree: zoneMask & targetCategory and targetMask & zoneCategory must be
  // non-zero.
  uint16_t zoneCategory, zoneMask, targetCategory, targetMask;
  bool meets;
};

class CategoryFilter : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

// A trigger overlapping a solid target reports only when each one's category is in the other's
// mask; a pair that does not meet gets no physics contact at all.
TEST_P(CategoryFilter, PairMeetsOnlyWhenBothMasksAgree) {
  const FilterCase& c = GetParam();
  eng::GameObject* target = Make("Target", {0, 0});
  AddBody(target, RigidbodyType2D::Dynamic);
  eng::Collider2D* targetCollider = AddShape(target, Shape::Box, 0.5f, false);
  // The bits are set after the shape is made but before the first step, so they must already apply
  // to the first overlap check.
  targetCollider->set_categoryBits(c.targetCategory);
  targetCollider->set_maskBits(c.targetMask);
  auto* targetLog = target->AddComponent<TriggerLog>();
  eng::GameObject* zone = Make("Zone", {0.3f, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  eng::Collider2D* zoneCollider = AddShape(zone, Shape::Circle, 0.3f, true);
  zoneCollider->set_categoryBits(c.zoneCategory);
  zoneCollider->set_maskBits(c.zoneMask);
  auto* zoneLog = zone->AddComponent<TriggerLog>();
  Step(3);
  EXPECT_EQ(zoneLog->enters.size(), c.meets ? 1u : 0u);
  EXPECT_EQ(targetLog->enters.size(), c.meets ? 1u : 0u);
  // Counting contacts tells a filtered pair from one that made a contact and merely had its events
  // dropped.
  EXPECT_EQ(eng::PhysicsWorld::Get().box2dContactCount(), c.meets ? 1 : 0);
}

// This has to be a compile-time constant: kAll & ~2 is an int, and braces accept it for a uint16_t
// field only as a constant that fits.
constexpr uint16_t kAll = eng::Collider2D::kAllCategories;
// SameCategoryExcluded fails both ways, as category 2 is missing from both masks.
// ZoneMaskLacksTarget fails one way only: 4 & 2 is 0 although the target accepts the zone. An
// empty category matches no mask, not even kAll.
INSTANTIATE_TEST_SUITE_P(Bits, CategoryFilter,
                         ::testing::Values(FilterCase{"Defaults", 1, kAll, 1, kAll, true},
                                           FilterCase{"SameCategoryExcluded", 2, kAll & ~2, 2, kAll & ~2, false},
                                           FilterCase{"ZoneMaskLacksTarget", 1, 4, 2, kAll, false},
                                           FilterCase{"TargetMaskLacksZone", 1, kAll, 2, 4, false},
                                           FilterCase{"OtherCategoryMeets", 1, kAll, 2, kAll & ~2, true},
                                           FilterCase{"EmptyCategory", 0, kAll, 1, kAll, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangingTheBitsWhileOverlappingTakesEffectAtTheNextStep) {
  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 0.5f, false)->set_categoryBits(2);
  eng::GameObject* zone = Make("Zone", {0.2f, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  eng::Collider2D* trigger = AddShape(zone, Shape::Circle, 0.2f, true);
  // The target's category is 2, so mask 1 gives 1 & 2 = 0 and no report; mask 3 gives 3 & 2 = 2
  // and lets the pair meet.
  trigger->set_maskBits(1);
  auto* log = zone->AddComponent<TriggerLog>();
  Step(2);
  EXPECT_TRUE(log->enters.empty());
  trigger->set_maskBits(3);
  Step();
  ASSERT_EQ(log->enters.size(), 1u) << "allowed while overlapping";
  // The first two steps were silent, so the entry belongs to the third, the first after the
  // change.
  EXPECT_EQ(log->enters[0].step, 3);
  trigger->set_maskBits(1);
  // The pair is excluded again here, which ends the overlap without an event. Only the next entry
  // shows that it ended.
  Step(2);
  trigger->set_maskBits(kAll);
  Step();
  EXPECT_EQ(log->enters.size(), 2u) << "excluding the pair ended the overlap";
}

TEST_F(PhysicsTest, LayerCollisionRejectsLayersOutOfRange) {
  // Layer 32 is the first value past the valid range 0 to 31. A call that names it must be
  // dropped, so the pair still counts as interacting and not as ignored.
  eng::Physics2D::IgnoreLayerCollision(3, 32);
  eng::Physics2D::IgnoreLayerCollision(-1, 3);
  EXPECT_FALSE(eng::Physics2D::GetIgnoreLayerCollision(3, 32));
  EXPECT_TRUE(eng::Physics2D::LayersInteract(3, 32));
}

}  // namespace
}  // namespace phystest
