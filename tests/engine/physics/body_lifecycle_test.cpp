// When bodies exist, how moved transforms reach them, and how copies and hierarchies behave.
#include <string>

#include "tests/engine/physics/physics_fixture.h"

namespace phystest {
namespace {

using eng::RigidbodyType2D;
using eng::Vector2;
using eng::Vector3;

eng::PhysicsWorld& World2D() { return eng::PhysicsWorld::Get(); }

// ---- teleports through the transform ---------------------------------------------------------

struct TeleportCase {
  const char* name;
  std::function<void(eng::GameObject* body, eng::GameObject* holder)> move;
  Vector2 expected;  // body position right after the move
};

class Teleport : public PhysicsTest, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(Teleport, MovedTransformMovesTheBodyAndKeepsItsVelocity) {
  const TeleportCase& c = GetParam();
  eng::GameObject* holder = Make("Holder", {0, 0});
  eng::GameObject* go = Make("Body", {1, 1}, holder);
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {2, 0});
  AddShape(go, Shape::Box, 0.25f, false);
  // Five steps at speed 2 take the body from x = 1 to 1.2, the step being 0.02. The relative cases
  // start from there: Translate by (0, -2) expects (1.2, -1).
  Step(5);
  c.move(go, holder);
  // Read before the next Step, so the body must already reflect a transform that was moved between
  // steps.
  EXPECT_NEAR(rb->position().x, c.expected.x, 1e-5f) << "readable at once";
  EXPECT_NEAR(rb->position().y, c.expected.y, 1e-5f);
  Step();
  // The step has to start from the new place with the old velocity: x grows by exactly one step's
  // travel and y stays put.
  EXPECT_NEAR(rb->position().x, c.expected.x + 2 * kDt, 1e-4f);
  EXPECT_NEAR(rb->position().y, c.expected.y, 1e-4f);
  EXPECT_EQ(rb->velocity(), (Vector2{2, 0}));
  Vector3 t = go->transform()->position();
  EXPECT_NEAR(t.x, c.expected.x + 2 * kDt, 1e-4f);
  // The collider went along: its bounds are centred on the body.
  EXPECT_NEAR(go->GetComponent<eng::Collider2D>()->bounds().center.x, t.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Moves, Teleport,
                         ::testing::Values(TeleportCase{"SetPosition",
                                                        [](auto* g, auto*) {
                                                          g->transform()->set_position({10, 5, 0});
                                                        },
                                                        {10, 5}},
                                           TeleportCase{"SetLocalPosition",
                                                        [](auto* g, auto*) {
                                                          // The holder stands at the origin, so the local
                                                          // position is also the world position.
                                                          g->transform()->set_localPosition({-4, 3, 0});
                                                        },
                                                        {-4, 3}},
                                           TeleportCase{"Translate",
                                                        [](auto* g, auto*) {
                                                          g->transform()->Translate({0, -2, 0});
                                                        },
                                                        {1.2f, -1}},
                                           TeleportCase{"MoveTheParent",
                                                        [](auto*, auto* h) {
                                                          // Only the parent is moved, yet the child's body has
                                                          // to follow: 100 + 1.2 = 101.2.
                                                          h->transform()->set_position({100, 0, 0});
                                                        },
                                                        {101.2f, 1}},
                                           TeleportCase{"Reparent",
                                                        [](auto* g, auto*) {
                                                          // Passing false keeps the local position (1.2, 1),
                                                          // so under the new parent the body lands at -50 +
                                                          // 1.2 = -48.8.
                                                          eng::GameObject* other = Make("Other", {-50, 0});
                                                          g->transform()->SetParent(other->transform(), false);
                                                        },
                                                        {-48.8f, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TransformRotationTurnsTheBody) {
  eng::GameObject* go = Make("Body", {0, 0});
  auto* rb = AddBody(go, RigidbodyType2D::Kinematic);
  go->transform()->set_eulerAngles({0, 0, 90});
  EXPECT_NEAR(rb->rotation(), 90, 1e-4f);
  // The step must not write an outdated angle from the simulation back over the one just set.
  Step();
  EXPECT_NEAR(rb->rotation(), 90, 1e-4f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 1e-4f);
}

TEST_F(PhysicsTest, TeleportedTriggerReportsAtItsNewPlace) {
  eng::GameObject* target = Make("Target", {20, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  eng::GameObject* zone = Make("Zone", {0, 0});
  AddBody(zone, RigidbodyType2D::Dynamic);
  AddShape(zone, Shape::Circle, 0.3f, true);
  auto* log = zone->AddComponent<TriggerLog>();
  Step(3);
  // Lands with its centre inside the target's box, which spans 19.5 to 20.5. Three steps have run,
  // so the contact belongs to the fourth, with no trace of the path jumped over.
  zone->transform()->set_position({20.2f, 0, 0});
  Step();
  ASSERT_EQ(log->enters.size(), 1u);
  EXPECT_EQ(log->enters[0].step, 4);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsTransform) {
  eng::GameObject* zone = Make("Zone", {0, 0});
  // Neither side is dynamic here: the zone is kinematic and the wall has no body component. Such a
  // pair must still produce trigger events.
  AddBody(zone, RigidbodyType2D::Kinematic);
  AddShape(zone, Shape::Circle, 0.3f, true);
  auto* log = zone->AddComponent<TriggerLog>();
  eng::GameObject* wall = Make("Wall", {5, 0});
  AddShape(wall, Shape::Box, 0.5f, false);
  Step(2);
  EXPECT_TRUE(log->enters.empty());
  // The wall now covers x from 0 to 1 and overlaps the circle of radius 0.3 at the origin.
  wall->transform()->set_position({0.5f, 0, 0});
  Step();
  EXPECT_EQ(log->enters.size(), 1u);
  // Scaling the static collider up from afar reaches the trigger too.
  wall->transform()->set_position({3, 0, 0});
  // This step lets the pair separate; without it, the overlap after scaling would continue the
  // first contact and give no second enter.
  Step();
  // Scaling by 6 turns the half width of 0.5 into 3, so a wall centred at 3 spans 0 to 6 and
  // reaches the circle.
  wall->transform()->set_localScale({6, 1, 1});
  Step();
  EXPECT_EQ(log->enters.size(), 2u);
}

// ---- a kinematic body nested under a moving one (a stuck projectile) -------------------------

TEST_F(PhysicsTest, RestingKinematicChildBodyRidesAlongWithItsParent) {
  eng::GameObject* unit = Make("Unit", {0, 0});
  auto* unitBody = AddBody(unit, RigidbodyType2D::Dynamic, {3, 0});
  AddShape(unit, Shape::Box, 0.5f, false);
  eng::GameObject* arrow = Make("Arrow", {0.4f, 0.3f});
  auto* arrowBody = AddBody(arrow, RigidbodyType2D::Kinematic);
  // Passing true keeps the world position, so the arrow stays 0.4 to the right of the unit's
  // centre; the loop checks that offset after each step.
  arrow->transform()->SetParent(unit->transform(), true);
  for (int i = 1; i <= 20; ++i) {
    Step();
    Vector3 u = unit->transform()->position();
    EXPECT_NEAR(u.x, 3 * kDt * i, 1e-4f);
    EXPECT_NEAR(arrow->transform()->position().x, u.x + 0.4f, 1e-4f) << "step " << i;
    // The body is checked as well as the transform, since the two could drift apart if only the
    // hierarchy carried the arrow.
    EXPECT_NEAR(arrowBody->position().x, u.x + 0.4f, 1e-4f) << "step " << i;
  }
  // The nested body must not slow or push its parent.
  EXPECT_EQ(unitBody->velocity(), (Vector2{3, 0}));
}

TEST_F(PhysicsTest, MovingChildBodyKeepsItsOwnPath) {
  eng::GameObject* parent = Make("Parent", {0, 0});
  AddBody(parent, RigidbodyType2D::Dynamic, {3, 0});
  eng::GameObject* child = Make("Child", {0, 1}, parent);
  // With a velocity of its own the child no longer rides along. After ten steps the parent has
  // moved 0.6 in x while the child stays at x = 0 and rises from 1 to 1.2.
  auto* childBody = AddBody(child, RigidbodyType2D::Kinematic, {0, 1});
  Step(10);
  EXPECT_NEAR(childBody->position().x, 0, 1e-4f);
  EXPECT_NEAR(childBody->position().y, 1 + 10 * kDt, 1e-4f);
  EXPECT_NEAR(child->transform()->position().x, 0, 1e-4f);
}

// ---- a collider on a child without its own body ----------------------------------------------

TEST_F(PhysicsTest, ChildColliderRidesWithTheNearestAncestorBody) {
  eng::GameObject* unit = Make("Unit", {-3, 1});
  auto* rb = AddBody(unit, RigidbodyType2D::Kinematic, {5, 0});
  auto* unitLog = unit->AddComponent<TriggerLog>();
  // An object without a body lies between the collider and the unit, so the search for a body has
  // to go past the direct parent.
  eng::GameObject* skeleton = Make("Skeleton", {0, 0}, unit);
  eng::GameObject* hitBox = Make("HitBox", {0, 0.5f}, skeleton);
  eng::Collider2D* hit = AddShape(hitBox, Shape::Box, 0.25f, true);
  auto* hitLog = hitBox->AddComponent<TriggerLog>();
  eng::GameObject* post = Make("Post", {0, 1.5f});
  eng::Collider2D* postCollider = AddShape(post, Shape::Circle, 0.5f, false);
  auto* postLog = post->AddComponent<TriggerLog>();

  EXPECT_EQ(hit->attachedRigidbody(), rb);
  Step();
  EXPECT_EQ(World2D().box2dBodyCount(), 2) << "the unit's body and the post's static one";
  // The bounds follow the unit's body although nothing moved the hit box itself.
  EXPECT_NEAR(hit->bounds().center.x, -3 + 5 * kDt, 1e-4f);
  Step(29);
  // Same geometry as a box of half 0.25 sliding from -3 into a target of half 0.5: step 23.
  ASSERT_EQ(hitLog->enters.size(), 1u);
  // The box's right edge starts at -2.75 and the circle's left edge is at -0.5. The gap of 2.25
  // closes by 0.1 a step, so 22 steps leave 0.05 and the 23rd makes contact.
  EXPECT_EQ(hitLog->enters[0].step, 23);
  EXPECT_EQ(hitLog->enters[0].other, postCollider);
  ASSERT_EQ(unitLog->enters.size(), 1u) << "the body's object hears its child colliders";
  EXPECT_EQ(unitLog->enters[0].other, postCollider);
  ASSERT_EQ(postLog->enters.size(), 1u);
  // The other side is given the collider that was hit, not the body; the body is reached through
  // attachedRigidbody.
  EXPECT_EQ(postLog->enters[0].other, hit);
  EXPECT_EQ(postLog->enters[0].other->attachedRigidbody(), rb);
}

// A collider riding a moving body is measured again when the game moves it on the body.
TEST_F(PhysicsTest, ChildColliderMovedOnAMovingBodyMeetsAtItsNewPlace) {
  eng::GameObject* unit = Make("Unit", {-3, 1});
  AddBody(unit, RigidbodyType2D::Kinematic, {5, 0});
  eng::GameObject* hitBox = Make("HitBox", {0, 0.5f}, unit);
  eng::Collider2D* hit = AddShape(hitBox, Shape::Box, 0.25f, true);
  auto* hitLog = hitBox->AddComponent<TriggerLog>();
  eng::GameObject* post = Make("Post", {-2.2f, -2});  // far below the box's path
  AddShape(post, Shape::Circle, 0.5f, false);
  Step(5);
  EXPECT_NEAR(hit->bounds().center.x, -3 + 5 * 5 * kDt, 1e-4f) << "riding along";
  EXPECT_TRUE(hitLog->enters.empty());
  // The unit stands at y = 1, so the box drops to y = -2, level with the post. At x of about -2.4
  // it lies within the circle, which spans -2.7 to -1.7.
  hitBox->transform()->set_localPosition({0, -3, 0});  // down onto the post
  Step();
  ASSERT_EQ(hitLog->enters.size(), 1u);
  // The new offset takes effect in the very next step after the five already run, although the
  // body itself was not teleported.
  EXPECT_EQ(hitLog->enters[0].step, 6);
  EXPECT_NEAR(hit->bounds().center.y, -2, 1e-4f);
}

TEST_F(PhysicsTest, ChildColliderPicksUpABodyAddedLaterAndFallsBackWhenItGoes) {
  eng::GameObject* root = Make("Root", {0, 0});
  eng::GameObject* child = Make("Child", {1, 0}, root);
  eng::Collider2D* c = AddShape(child, Shape::Box, 0.25f, false);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  Step();
  EXPECT_EQ(World2D().box2dBodyCount(), 1) << "a static body of its own";
  auto* rb = AddBody(root, RigidbodyType2D::Kinematic, {10, 0});
  // The lookup answers at once, while the collider's move from its static body to the root's is
  // checked only after a step.
  EXPECT_EQ(c->attachedRigidbody(), rb);
  Step();
  EXPECT_EQ(World2D().box2dBodyCount(), 1) << "the static body is gone, the root's carries it";
  EXPECT_NEAR(c->bounds().center.x, 1 + 10 * kDt, 1e-4f);
  rb->set_enabled(false);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  // The collider goes back to a static body of its own at x = 1.2, where the root had carried it,
  // not at its starting place of 1. The fixture count below shows that no duplicate is left on the
  // old body.
  Step(3);
  EXPECT_EQ(World2D().box2dBodyCount(), 1);
  EXPECT_NEAR(c->bounds().center.x, 1 + 10 * kDt, 1e-4f) << "stays where it was";
  EXPECT_EQ(World2D().box2dFixtureCount(), 1);
}

// ---- bodies exist only while active and enabled ----------------------------------------------

TEST_F(PhysicsTest, DeactivationRemovesTheBodyAndReactivationStartsAtRest) {
  eng::GameObject* go = Make("Unit", {0, 0});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {4, 0});
  AddShape(go, Shape::Box, 0.5f, false);
  eng::GameObject* child = Make("Head", {0, 1}, go);
  AddShape(child, Shape::Circle, 0.2f, true);
  Step(5);
  EXPECT_TRUE(rb->simulated());
  EXPECT_EQ(World2D().box2dBodyCount(), 1);
  // The child has no body, so its circle is the second fixture on the unit's single body.
  EXPECT_EQ(World2D().box2dFixtureCount(), 2);

  go->SetActive(false);
  EXPECT_FALSE(rb->simulated());
  // Checked without a step in between: deactivation takes body and fixtures out immediately.
  EXPECT_EQ(World2D().box2dBodyCount(), 0);
  EXPECT_EQ(World2D().box2dFixtureCount(), 0);
  EXPECT_TRUE(World2D().colliders().empty());
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
  Vector3 before = go->transform()->position();
  Step(5);
  EXPECT_EQ(go->transform()->position(), before) << "nothing moves an inactive object";

  // Moved while no body exists, so the body made on activation has to take its place from the
  // transform.
  go->transform()->set_position({-7, 2, 0});
  go->SetActive(true);
  EXPECT_TRUE(rb->simulated());
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
  EXPECT_EQ(rb->position(), (Vector2{-7, 2}));
  Step();
  EXPECT_EQ(World2D().box2dFixtureCount(), 2);
  // An exact comparison is possible because the body restarts at rest; the velocity of 4 from
  // before would have moved it.
  EXPECT_EQ(go->transform()->position(), (Vector3{-7, 2, 0}));
}

TEST_F(PhysicsTest, DisabledBodyComponentLeavesTheSimulation) {
  eng::GameObject* go = Make("Unit", {0, 0});
  auto* rb = AddBody(go, RigidbodyType2D::Dynamic, {4, 0});
  Step(2);
  rb->set_enabled(false);
  EXPECT_FALSE(rb->simulated());
  EXPECT_EQ(World2D().box2dBodyCount(), 0);
  Vector3 p = go->transform()->position();
  // Neither this velocity nor the force may be stored up and released later: the object stays
  // still, and the velocity reads zero once the body is enabled again.
  rb->set_velocity({9, 9});
  rb->AddForce({100, 0});
  Step(3);
  EXPECT_EQ(go->transform()->position(), p);
  rb->set_enabled(true);
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
}

TEST_F(PhysicsTest, DestroyedObjectsLeaveNothingBehind) {
  eng::GameObject* go = Make("Unit", {0, 0});
  AddBody(go, RigidbodyType2D::Dynamic);
  AddShape(go, Shape::Box, 0.5f, true);
  eng::GameObject* wall = Make("Wall", {0, 0});
  AddShape(wall, Shape::Box, 0.5f, false);
  Step();
  // Both boxes lie at the origin and one is a trigger, so there is a touching pair whose
  // bookkeeping must go away with the destroyed object.
  EXPECT_EQ(World2D().touchingPairCount(), 1u);
  eng::Destroy(go);
  Step();
  EXPECT_EQ(World2D().box2dBodyCount(), 1) << "only the wall's";
  EXPECT_EQ(World2D().touchingPairCount(), 0u);
}

TEST_F(PhysicsTest, TemplatesHaveNoBodies) {
  eng::GameObject* tmpl = eng::GameObject::CreateAsset("Arrow");
  auto* rb = AddBody(tmpl, RigidbodyType2D::Dynamic, {1, 0});
  AddShape(tmpl, Shape::Circle, 0.1f, true);
  // A step gives the world its chance to create bodies, so the zero counts below don't just mean
  // that nothing has run yet.
  Step();
  EXPECT_FALSE(rb->simulated());
  EXPECT_EQ(World2D().box2dBodyCount(), 0);
  EXPECT_TRUE(World2D().colliders().empty());
}

// ---- copies ----------------------------------------------------------------------------------

struct CopyCase {
  // Copies can be made from a template, which has no body in the world, or from an object that is
  // being simulated itself.
  const char* name;
  bool fromTemplate;
};

class Copies : public PhysicsTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(Copies, EveryCopyGetsItsOwnBody) {
  eng::GameObject* original = GetParam().fromTemplate ? eng::GameObject::CreateAsset("Arrow") : Make("Arrow", {0, 0});
  auto* originalBody = AddBody(original, RigidbodyType2D::Dynamic);
  // Mass and drag get values that can be recognised in the copies.
  originalBody->set_mass(3);
  originalBody->set_drag(0.5f);
  AddShape(original, Shape::Circle, 0.1f, true);
  // The copies must not inherit this motion. In the live case it also keeps the original moving
  // until the last check.
  originalBody->set_velocity({1, 0});

  eng::GameObject* a = eng::Instantiate(original, Vector3{5, 0, 0});
  eng::GameObject* b = eng::Instantiate(original, Vector3{-5, 0, 0});
  auto* ra = a->GetComponent<eng::Rigidbody2D>();
  auto* rbb = b->GetComponent<eng::Rigidbody2D>();
  EXPECT_TRUE(ra->simulated());
  EXPECT_FLOAT_EQ(ra->mass(), 3) << "editor fields are copied";
  EXPECT_FLOAT_EQ(ra->drag(), 0.5f);
  EXPECT_EQ(ra->velocity(), (Vector2{0, 0})) << "the simulation state is not";
  // Two copies, plus the original when it is a live object. The count is taken before any step.
  EXPECT_EQ(World2D().box2dBodyCount(), GetParam().fromTemplate ? 2 : 3);
  // Drag would slow the bodies and spoil the plain speed times time figures below.
  for (eng::Rigidbody2D* r : {originalBody, ra, rbb}) r->set_drag(0);

  ra->set_velocity({0, 10});
  Step(5);
  // Five steps of 0.02 at speed 10 make 1. The other copy must stay exactly where it was, which
  // shows that the two don't share a body.
  EXPECT_NEAR(a->transform()->position().y, 5 * 10 * kDt, 1e-4f);
  EXPECT_EQ(b->transform()->position(), (Vector3{-5, 0, 0}));
  // Removing one copy must leave the other's body alive and able to move.
  eng::DestroyImmediate(a);
  Step(5);
  EXPECT_TRUE(rbb->simulated());
  rbb->set_velocity({1, 0});
  Step();
  EXPECT_NEAR(b->transform()->position().x, -5 + kDt, 1e-5f);
  if (!GetParam().fromTemplate) {
    // The original has moved at speed 1 through all 5 + 5 + 1 steps, which gives 0.22.
    EXPECT_NEAR(original->transform()->position().x, 11 * kDt, 1e-4f) << "the original keeps going";
  }
}

INSTANTIATE_TEST_SUITE_P(Sources, Copies,
                         ::testing::Values(CopyCase{"OfATemplate", true}, CopyCase{"OfALiveObject", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace phystest
