// Collider outlines in world space, the body a collider belongs to, point and circle queries,
// and the editor fields read from data files.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "tests/engine/physics/physics_fixture.h"

namespace phystest {
namespace {

using eng::RigidbodyType2D;
using eng::Vector2;
using eng::Vector3;

// ---- bounds ----------------------------------------------------------------------------------

struct BoundsCase {
  // Becomes the suffix of the generated test's name, so googletest needs it to be unique within
  // the table and made of letters, digits and underscores.
  const char* name = "";
  Shape shape = Shape::Box;
  Vector2 offset{};
  // A circle row reads only x. The box default of 1 by 1 applies when a row leaves this out.
  Vector2 extent{1, 1};  // box size, or the circle's radius in x
  Vector3 parentScale{1, 1, 1};
  float parentRotation = 0;
  Vector3 scale{1, 1, 1};
  float rotation = 0;
  Vector3 position{};  // local, under the parent at (10, 20, 3)
  Vector3 center{};
  // World-space, axis-aligned size. Its z stays 0 in every row because the outlines are flat.
  Vector3 size{};
};

class ColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

// Builds a parent and a child from one table row, then compares the child's bounds with numbers
// worked out by hand. No step is run, so the bounds must follow the transforms as they stand right
// after the setters.
TEST_P(ColliderBounds, FollowTheWorldTransform) {
  const BoundsCase& c = GetParam();
  eng::GameObject* parent = Make("Parent", {10, 20});
  // Make places the parent from a 2D position, so the depth of 3 is given here. The expected
  // centres carry it: 3 for a child at local depth 0, 3.5 for one at 0.5.
  parent->transform()->set_position({10, 20, 3});
  parent->transform()->set_localScale(c.parentScale);
  parent->transform()->set_localEulerAngles({0, 0, c.parentRotation});
  eng::GameObject* go = eng::GameObject::Create("Collider", parent);
  go->transform()->set_localPosition(c.position);
  go->transform()->set_localScale(c.scale);
  go->transform()->set_localEulerAngles({0, 0, c.rotation});
  eng::Collider2D* col;
  if (c.shape == Shape::Box) {
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    // The extent is passed on with its sign. A size of (-2, 1) is expected to give the same 2 by 1
    // outline as (2, 1).
    box->set_size(c.extent);
    col = box;
  } else {
    auto* circle = go->AddComponent<eng::CircleCollider2D>();
    // A circle stays round under uneven scale by taking the larger axis scale without its sign.
    // Radius 1 under a parent scaled (1, 3) becomes 3, hence a size of 6 by 6.
    circle->set_radius(c.extent.x);
    col = circle;
  }
  // The offset is in the collider's own space, so scale and rotation act on it. With a quarter
  // turn, (0.5, 0.25) becomes (-0.25, 0.5), which moves the centre from (10, 20) to (9.75, 20.5).
  col->set_offset(c.offset);
  eng::Bounds b = col->bounds();
  for (int axis = 0; axis < 3; ++axis) {
    const float* got = &b.center.x;
    const float* want = &c.center.x;
    EXPECT_NEAR(got[axis], want[axis], 1e-4f) << "centre axis " << axis;
    Vector3 size = b.size();
    EXPECT_NEAR((&size.x)[axis], (&c.size.x)[axis], 1e-4f) << "size axis " << axis;
  }
  // The corners must agree with centre and size. In the Plain row min x is 10.5 - 2 / 2 = 9.5 and
  // max y is 20.25 + 1 / 2 = 20.75.
  EXPECT_NEAR(b.min().x, c.center.x - c.size.x / 2, 1e-4f);
  EXPECT_NEAR(b.max().y, c.center.y + c.size.y / 2, 1e-4f);
  // The outline's centre is inside; a point just past the box's edge is not.
  EXPECT_TRUE(col->OverlapPoint(b.center));
  // The step of 0.01 is well above the 1e-4 tolerance, so rounding cannot put the point back on
  // the outline.
  EXPECT_FALSE(col->OverlapPoint({b.max().x + 0.01f, b.center.y}));
}

// Each row's centre is parent position + parent rotation and scale applied to (local position +
// the child's rotated and scaled offset). For the mirrored parent, x is 10 - 2 * (1 + 0.5) = 7 and
// the width is 1 * 2 = 2. The square turned by 45 degrees spans its diagonal, 2 * 1.414 = 2.828.
INSTANTIATE_TEST_SUITE_P(
    Transforms, ColliderBounds,
    ::testing::Values(
        BoundsCase{.name = "Plain", .offset = {0.5f, 0.25f}, .extent = {2, 1},  //
                   .center = {10.5f, 20.25f, 3}, .size = {2, 1, 0}},
        BoundsCase{.name = "Mirrored", .offset = {0.5f, 0.25f}, .extent = {2, 1}, .scale = {-1, 1, 1},
                   .center = {9.5f, 20.25f, 3}, .size = {2, 1, 0}},
        BoundsCase{.name = "Scaled", .offset = {0.5f, 0.25f}, .extent = {2, 1}, .scale = {2, 3, 1},
                   .center = {11, 20.75f, 3}, .size = {4, 3, 0}},
        BoundsCase{.name = "Rotated", .offset = {0.5f, 0.25f}, .extent = {2, 1}, .rotation = 90,
                   .center = {9.75f, 20.5f, 3}, .size = {1, 2, 0}},
        BoundsCase{.name = "RotatedHalfway", .extent = {2, 2}, .rotation = 45,  //
                   .center = {10, 20, 3}, .size = {2.828427f, 2.828427f, 0}},
        BoundsCase{.name = "MirroredParentMirrorsChildPlacement", .offset = {0.5f, 0}, .parentScale = {-2, 1, 1},
                   .position = {1, 0, 0.5f}, .center = {7, 20, 3.5f}, .size = {2, 1, 0}},
        BoundsCase{.name = "RotatedParent", .extent = {1, 2}, .parentRotation = 90, .position = {2, 0, 0},
                   .center = {10, 22, 3}, .size = {2, 1, 0}},
        BoundsCase{.name = "NegativeSizeUsesItsMagnitude", .extent = {-2, 1},  //
                   .center = {10, 20, 3}, .size = {2, 1, 0}},
        BoundsCase{.name = "Circle", .shape = Shape::Circle, .offset = {0, 1}, .extent = {0.5f, 0},
                   .center = {10, 21, 3}, .size = {1, 1, 0}},
        BoundsCase{.name = "CircleTakesTheLargerScale", .shape = Shape::Circle, .offset = {1, 0}, .extent = {0.5f, 0},
                   .scale = {-2, 1, 1}, .center = {8, 20, 3}, .size = {2, 2, 0}},
        BoundsCase{.name = "CircleUnderScaledParent", .shape = Shape::Circle, .extent = {1, 0},
                   .parentScale = {1, 3, 1}, .position = {0, 1, 0}, .center = {10, 23, 3}, .size = {6, 6, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoundsOfABodyColliderFollowTheSimulation) {
  eng::GameObject* go = Make("Unit", {0, 0});
  AddBody(go, RigidbodyType2D::Kinematic, {5, 0});
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->set_size({1, 2});
  // The mirror flips the offset's x, so 0.25 to the right becomes 0.25 to the left of the body.
  go->transform()->set_localScale({-1, 1, 1});  // facing left
  box->set_offset({0.25f, 1});
  Step(10);
  eng::Bounds b = box->bounds();
  // Ten steps of 0.02 at speed 5 move the body by 1, and the mirrored offset takes off 0.25,
  // giving 0.75.
  EXPECT_NEAR(b.center.x, 10 * 5 * kDt - 0.25f, 1e-4f);
  // The offset lifts the centre to y = 1, and half the height of 2 puts the top at 2. AddBody's
  // gravity scale defaults to 0, and the velocity has no y part.
  EXPECT_NEAR(b.max().y, 2, 1e-5f);
}

// ---- shape changes reach the simulation ------------------------------------------------------

struct ResizeCase {
  const char* name;
  // Changes the zone's collider, or its object, so that it reaches the target. It runs between two
  // steps.
  std::function<void(eng::Collider2D*)> grow;
};

class Resize : public PhysicsTest, public ::testing::WithParamInterface<ResizeCase> {};

// The target box spans x from 1.5 to 2.5 and the zone starts at the origin, short of it. Each row
// changes something other than the body's position, so an enter event shows that the simulation
// picked up the new shape.
TEST_P(Resize, GrowingIntoATargetEntersIt) {
  eng::GameObject* target = Make("Target", {2, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  eng::GameObject* zone = Make("Zone", {0, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  auto* box = zone->AddComponent<eng::BoxCollider2D>();
  box->set_isTrigger(true);
  auto* log = zone->AddComponent<TriggerLog>();
  Step(2);
  // Without this baseline, an overlap present from the start could pass for the effect of the
  // change.
  ASSERT_TRUE(log->enters.empty());
  GetParam().grow(box);
  // A single step has to be enough for the change to arrive, and it must yield exactly one enter.
  Step();
  EXPECT_EQ(log->enters.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Changes, Resize,
                         ::testing::Values(ResizeCase{"Size",
                                                      [](eng::Collider2D* c) {
                                                        // The cast holds because the test always passes a
                                                        // box. A width of 3.5 reaches x = 1.75, which is
                                                        // 0.25 into the target.
                                                        static_cast<eng::BoxCollider2D*>(c)->set_size({3.5f, 1});
                                                      }},
                                           ResizeCase{"Offset",
                                                      [](eng::Collider2D* c) {
                                                        // The shifted centre, x = 1.8, already lies inside
                                                        // the target's span of 1.5 to 2.5.
                                                        c->set_offset({1.8f, 0});
                                                      }},
                                           ResizeCase{"ObjectScale",
                                                      [](eng::Collider2D* c) {
                                                        c->transform()->set_localScale({3.5f, 1, 1});
                                                      }},
                                           ResizeCase{
                                               "ChildPlacement",
                                               [](eng::Collider2D* c) {
                                                 // Move the collider onto a child placed near the target.
                                                 eng::GameObject* child = Make("Child", {1.9f, 0}, c->gameObject());
                                                 // The child has no body of its own, so its collider
                                                 // counts for the zone's body and the event still
                                                 // reaches the log on the zone.
                                                 auto* moved = child->AddComponent<eng::BoxCollider2D>();
                                                 moved->set_isTrigger(true);
                                                 // With the original collider switched off, only the
                                                 // child's can cause the enter.
                                                 c->set_enabled(false);
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zone and target share the origin throughout, so nothing but the flat shape can hold the enter
// event back.
TEST_F(PhysicsTest, TooSmallColliderTakesPartInNothingUntilItGrows) {
  eng::GameObject* target = Make("Target", {0, 0});
  AddShape(target, Shape::Box, 0.5f, false);
  eng::GameObject* zone = Make("Zone", {0, 0});
  AddBody(zone, RigidbodyType2D::Kinematic);
  auto* box = zone->AddComponent<eng::BoxCollider2D>();
  box->set_isTrigger(true);
  box->set_size({0, 1});
  auto* log = zone->AddComponent<TriggerLog>();
  Step(2);
  EXPECT_TRUE(log->enters.empty());
  // Trades zero width for zero height before the next step: size (1, 1) times scale (1, 0) is
  // still flat, so the simulation never sees a usable shape in between.
  zone->transform()->set_localScale({1, 0, 1});
  box->set_size({1, 1});
  Step(2);
  EXPECT_TRUE(log->enters.empty()) << "a zero scale flattens it too";
  zone->transform()->set_localScale({1, 1, 1});
  Step();
  EXPECT_EQ(log->enters.size(), 1u);
}

// ---- which body a collider belongs to --------------------------------------------------------

TEST_F(PhysicsTest, AttachedRigidbodyIsTheNearestEnabledAncestorBody) {
  eng::GameObject* root = Make("Root", {0, 0});
  eng::GameObject* mid = Make("Mid", {0, 0}, root);
  eng::GameObject* leaf = Make("Leaf", {0, 0}, mid);
  eng::Collider2D* c = AddShape(leaf, Shape::Circle, 0.5f, false);
  // This local type hides the fixture's Step method, which is why the call at the end of the loop
  // is qualified.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* expected;  // name of the body's object, or nullptr
  };
  // Filled in by the second and third rows and used by later ones, so the rows depend on their
  // order.
  eng::Rigidbody2D* rootBody = nullptr;
  eng::Rigidbody2D* midBody = nullptr;
  const Step steps[] = {
      {"no body anywhere", [] {}, nullptr},
      {"body on the root", [&] { rootBody = AddBody(root, RigidbodyType2D::Dynamic); }, "Root"},
      {"nearer body on the middle", [&] { midBody = AddBody(mid, RigidbodyType2D::Kinematic); }, "Mid"},
      {"middle body disabled", [&] { midBody->set_enabled(false); }, "Root"},
      {"root body disabled too", [&] { rootBody->set_enabled(false); }, nullptr},
      {"leaf moved under a new body",
       [&] {
         eng::GameObject* other = Make("Other", {0, 0});
         AddBody(other, RigidbodyType2D::Dynamic);
         // Both earlier bodies are disabled by now, so the body found can only come from the new
         // parent chain.
         leaf->transform()->SetParent(other->transform());
       },
       "Other"},
  };
  for (const Step& s : steps) {
    s.change();
    // Asked before any step runs, so the answer has to follow the change at once.
    eng::Rigidbody2D* rb = c->attachedRigidbody();
    if (s.expected) {
      ASSERT_NE(rb, nullptr) << s.what;
      EXPECT_EQ(rb->gameObject()->name(), s.expected) << s.what;
    } else {
      EXPECT_EQ(rb, nullptr) << s.what;
    }
    // Lets the simulation take in this change before the next one is made on top of it.
    PhysicsTest::Step();
  }
}

// ---- queries ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapQueriesSeeEnabledCollidersOnMaskedLayers) {
  eng::GameObject* a = Make("A", {0, 0});
  eng::Collider2D* ca = AddShape(a, Shape::Box, 0.5f, false);
  eng::GameObject* b = Make("B", {3, 0});
  // Gives B a layer apart from A's, so that masks can pick out one of the two.
  b->set_layer(4);
  AddBody(b, RigidbodyType2D::Dynamic);
  // B is a trigger while A is not, and the queries are expected to return both kinds.
  eng::Collider2D* cb = AddShape(b, Shape::Circle, 0.5f, true);
  eng::GameObject* off = Make("Off", {0, 0});
  // Lies exactly over A, so a query that took in disabled colliders would return an extra entry
  // there.
  AddShape(off, Shape::Box, 0.5f, false)->set_enabled(false);

  struct Query {
    Vector2 center;
    float radius;
    uint32_t mask;
    // Compared as a whole vector, so the order of the results matters as well: A's collider comes
    // before B's.
    std::vector<eng::Collider2D*> expected;
  };
  // A spans x from -0.5 to 0.5 and B from 2.5 to 3.5, so a circle centred at x = 1.5 is exactly
  // 1.0 from both. Radius 1.0 finds both, because touching counts, and 0.9 finds neither. The mask
  // 1u << 4 keeps layer 4 only, which leaves B.
  const Query queries[] = {
      {{0, 0}, 0.1f, eng::Physics2D::kAllLayers, {ca}},       {{1.5f, 0}, 1.0f, eng::Physics2D::kAllLayers, {ca, cb}},
      {{1.5f, 0}, 0.9f, eng::Physics2D::kAllLayers, {}},      {{1.5f, 0}, 1.0f, 1u << 4, {cb}},
      {{0.5f, 0.5f}, 0.0f, eng::Physics2D::kAllLayers, {ca}},  // a corner touches
      {{1.25f, 1.25f}, 1.0f, eng::Physics2D::kAllLayers, {}},  // 1.06 from the corner, 0.75 from each side
  };
  for (const Query& q : queries) {
    EXPECT_EQ(eng::Physics2D::OverlapCircleAll(q.center, q.radius, q.mask), q.expected)
        << "circle at (" << q.center.x << ", " << q.center.y << ") r " << q.radius;
  }
  EXPECT_EQ(eng::Physics2D::OverlapPoint({3.4f, 0}), cb);
  EXPECT_EQ(eng::Physics2D::OverlapPoint({3.4f, 0}, 1u), nullptr) << "layer 0 only";
  EXPECT_EQ(eng::Physics2D::OverlapPoint({0.2f, -0.2f}), ca) << "the disabled collider is skipped";
  EXPECT_EQ(eng::Physics2D::OverlapPoint({1.5f, 0}), nullptr);
}

// ---- editor data -----------------------------------------------------------------------------

template <class T>
std::unique_ptr<eng::Component> Read(const char* json) {
  // Runs on every call, so a test needs no setup of its own, and registration has to put up with
  // being repeated within one process.
  eng::RegisterPhysicsComponents();
  auto j = nlohmann::json::parse(json);
  // The component is made by type name alone, with no game object around it. The caller owns the
  // result and must hold on to it while using a pointer taken from it.
  std::unique_ptr<eng::Component> c = eng::ComponentRegistry::Create(j["type"].get<std::string>());
  EXPECT_NE(dynamic_cast<T*>(c.get()), nullptr);
  eng::FieldReader r(j, "Prefab/Test.json", "$.components[0]", nullptr);
  c->ReadFields(r);
  return c;
}

TEST_F(PhysicsTest, EditorFieldsAreRead) {
  auto rbc = Read<eng::Rigidbody2D>(R"({"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 3, "drag": 2.5,
      "angularDrag": 1, "gravityScale": 0.5, "freezeRotation": true})");
  auto* rb = static_cast<eng::Rigidbody2D*>(rbc.get());
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  EXPECT_FLOAT_EQ(rb->drag(), 2.5f);
  EXPECT_FLOAT_EQ(rb->angularDrag(), 1);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_TRUE(rb->freezeRotation());
  // A separate key, isKinematic, can stand in for bodyType. The temporary owner lives until the
  // end of the full expression, so the pointer is still valid for the call.
  EXPECT_FALSE(
      static_cast<eng::Rigidbody2D*>(Read<eng::Rigidbody2D>(R"({"type": "Rigidbody2D", "isKinematic": false})").get())
          ->isKinematic());

  auto boxc =
      Read<eng::BoxCollider2D>(R"({"type": "BoxCollider2D", "isTrigger": true, "offset": [0.5, 1], "size": [2, 3]})");
  auto* box = static_cast<eng::BoxCollider2D*>(boxc.get());
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->offset(), (Vector2{0.5f, 1}));
  EXPECT_EQ(box->size(), (Vector2{2, 3}));

  // The JSON names neither field, so these are the values a collider keeps when the data is
  // silent.
  EXPECT_EQ(box->categoryBits(), eng::Collider2D::kDefaultCategory);
  EXPECT_EQ(box->maskBits(), eng::Collider2D::kAllCategories);

  // 65533 is 65535 - 2, all sixteen bits except the one this circle has as its category.
  auto circlec = Read<eng::CircleCollider2D>(
      R"({"type": "CircleCollider2D", "radius": 0.3, "categoryBits": 2, "maskBits": 65533})");
  auto* circle = static_cast<eng::CircleCollider2D*>(circlec.get());
  EXPECT_FLOAT_EQ(circle->radius(), 0.3f);
  EXPECT_FALSE(circle->isTrigger());
  EXPECT_EQ(circle->categoryBits(), 2);
  EXPECT_EQ(circle->maskBits(), 65533);
}

// Two outcomes are kept apart: data of the wrong form or range must throw DataError, while
// negative numbers in otherwise valid fields are accepted and corrected.
TEST_F(PhysicsTest, BadEditorValuesAreRefusedOrRepaired) {
  struct Bad {
    const char* json;
    bool throws;
  };
  // The bit fields hold whole numbers from 0 to 65535, so 65536, -1, 1.5 and a string all throw. A
  // number does not pass for a boolean, nor a one-element array for a size.
  const Bad cases[] = {
      {R"({"type": "Rigidbody2D", "mass": "heavy"})", true},
      {R"({"type": "Rigidbody2D", "bodyType": "Floating"})", true},
      {R"({"type": "BoxCollider2D", "size": [1]})", true},
      {R"({"type": "CircleCollider2D", "isTrigger": 1})", true},
      {R"({"type": "BoxCollider2D", "categoryBits": 65536})", true},
      {R"({"type": "BoxCollider2D", "maskBits": -1})", true},
      {R"({"type": "CircleCollider2D", "maskBits": "units"})", true},
      {R"({"type": "CircleCollider2D", "categoryBits": 1.5})", true},
      {R"({"type": "Rigidbody2D", "mass": -1, "drag": -3})", false},
      {R"({"type": "BoxCollider2D", "size": [-2, 1]})", false},
      {R"({"type": "CircleCollider2D", "radius": -0.5})", false},
  };
  eng::RegisterPhysicsComponents();
  for (const Bad& b : cases) {
    auto j = nlohmann::json::parse(b.json);
    auto c = eng::ComponentRegistry::Create(j["type"].get<std::string>());
    ASSERT_NE(c, nullptr) << b.json;
    eng::FieldReader r(j, "Prefab/Bad.json", "$.components[0]", nullptr);
    if (b.throws) {
      // Another exception type, such as one from the JSON library, would fail here too. The
      // component's fields are not looked at after a throw.
      EXPECT_THROW(c->ReadFields(r), eng::DataError) << b.json;
      continue;
    }
    EXPECT_NO_THROW(c->ReadFields(r)) << b.json;
    // The checks are chosen by component type, not by row, so any further row that does not throw
    // has to end in these same values.
    if (auto* rb = dynamic_cast<eng::Rigidbody2D*>(c.get())) {
      EXPECT_FLOAT_EQ(rb->mass(), 1) << "default kept";
      // The drag of -3 ends up as 0, whereas a size of -2 or a radius of -0.5 below loses only its
      // sign.
      EXPECT_FLOAT_EQ(rb->drag(), 0);
    } else if (auto* box = dynamic_cast<eng::BoxCollider2D*>(c.get())) {
      EXPECT_EQ(box->size(), (Vector2{2, 1}));
    } else if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(c.get())) {
      EXPECT_FLOAT_EQ(circle->radius(), 0.5f);
    }
  }
}

}  // namespace
}  // namespace phystest
