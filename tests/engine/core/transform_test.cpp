// Local and world placement through rotated and mirrored parents, re-parenting and sibling order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

constexpr float kTol = 1e-4f;

// Compares x and y only; z is ignored. The argument is copied once, so a call passed in runs a
// single time, and the do-while makes the macro one statement that can stand anywhere a call can.
#define EXPECT_VEC2_NEAR(actual, ex, ey)       \
  do {                                         \
    Vector3 _v = (actual);                     \
    EXPECT_NEAR(_v.x, (ex), kTol) << #actual;  \
    EXPECT_NEAR(_v.y, (ey), kTol) << #actual;  \
  } while (0)

// Brings an angle into the range above -180 up to and including 180, so that equal directions
// compare equal. fmod keeps the sign of its input: 270 becomes -90, -270 becomes 90, and -180
// becomes 180.
float NormalizeAngle(float deg) {
  float d = std::fmod(deg, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// Trailing members may be left out of a braced pose. The scale then defaults to 1, since zero
// would collapse everything below it to a point.
struct Pose {
  Vector3 position;
  float rotation = 0;
  Vector3 scale{1, 1, 1};
};

void Apply(Transform* t, const Pose& p) {
  t->set_localPosition(p.position);
  t->set_localEulerAngles({0, 0, p.rotation});
  t->set_localScale(p.scale);
}

struct ChainCase {
  const char* name;
  Pose grandparent;
  Pose parent;
  Pose child;
  Vector2 worldPosition;  // of the child
  // A mirror reverses the sense of the turns below it. A child at 20 degrees under a parent turned
  // by 90 and mirrored in x is drawn at 90 - 20 = 70; a second mirror above restores the sense.
  float worldRotation;    // of the child, as it is drawn
};

// Worked by hand: each level maps p to R(rotation) * S(scale) * p + position.
const ChainCase kChains[] = {
    {"plain offsets", {}, {{1, 2, 0}}, {{3, 4, 0}}, {4, 6}, 0},
    {"rotated parent", {}, {{10, 0, 0}, 90}, {{1, 0, 0}, 10}, {10, 1}, 100},
    {"scaled parent", {}, {{0, 0, 0}, 0, {2, 3, 1}}, {{1, 1, 0}}, {2, 3}, 0},
    {"mirrored parent", {}, {{5, 0, 0}, 0, {-1, 1, 1}}, {{2, 1, 0}, 30}, {3, 1}, -30},
    {"mirrored and rotated parent", {}, {{0, 0, 0}, 90, {-1, 1, 1}}, {{1, 0, 0}, 20}, {0, -1}, 70},
    {"rotated grandparent over a mirrored parent", {{0, 0, 0}, 90}, {{1, 0, 0}, 0, {-1, 1, 1}}, {{1, 0, 0}, 0},
     {0, 0}, 90},
    {"two mirrors cancel", {{0, 0, 0}, 0, {-1, 1, 1}}, {{0, 0, 0}, 0, {-1, 1, 1}}, {{2, 3, 0}, 40}, {2, 3}, 40},
    {"mirrored grandparent, rotated parent", {{0, 0, 0}, 0, {-1, 1, 1}}, {{0, 0, 0}, 90}, {{1, 0, 0}, 0}, {0, 1},
     -90},
};

class TransformTest : public CoreTest {
 protected:
  // Clearing the world invalidates the three pointers from the previous case, so all of them are
  // assigned again here. Parents are created first because each child is given its parent on
  // creation.
  void BuildChain(const ChainCase& c) {
    World::Get().Clear();
    gp = GameObject::Create("gp")->transform();
    p = GameObject::Create("p", gp->gameObject())->transform();
    ch = GameObject::Create("c", p->gameObject())->transform();
    Apply(gp, c.grandparent);
    Apply(p, c.parent);
    Apply(ch, c.child);
  }
  Transform *gp = nullptr, *p = nullptr, *ch = nullptr;
};

TEST_F(TransformTest, WorldPlacementThroughParents) {
  for (const ChainCase& c : kChains) {
    SCOPED_TRACE(c.name);
    BuildChain(c);
    EXPECT_VEC2_NEAR(ch->position(), c.worldPosition.x, c.worldPosition.y);
    // Both angles are normalized because the transform may report the same direction a full turn
    // away, such as 330 for -30.
    EXPECT_NEAR(NormalizeAngle(ch->eulerAngles().z), NormalizeAngle(c.worldRotation), 1e-3f);
    // The world matrix maps the local origin and axes the same way.
    EXPECT_VEC2_NEAR(ch->TransformPoint({0, 0, 0}), c.worldPosition.x, c.worldPosition.y);
    // The child's own position, taken back through the inverse, must land on its local origin.
    Vector3 back = ch->InverseTransformPoint(ch->position());
    EXPECT_VEC2_NEAR(back, 0.f, 0.f);
  }
}

TEST_F(TransformTest, SettingWorldPlacementRoundTrips) {
  for (const ChainCase& c : kChains) {
    SCOPED_TRACE(c.name);
    BuildChain(c);
    Vector3 local = ch->localPosition();
    // Writing the world position back unchanged has to recover the same local position, which
    // shows that the setter undoes every rotation, scale and mirror above the child.
    ch->set_position(ch->position());
    EXPECT_VEC2_NEAR(ch->localPosition(), local.x, local.y);
    ch->set_position({-7, 2.5f, 0});
    EXPECT_VEC2_NEAR(ch->position(), -7.f, 2.5f);
    ch->set_eulerAngles({0, 0, 33});
    EXPECT_NEAR(NormalizeAngle(ch->eulerAngles().z), 33.f, 1e-3f);
    // Setting the rotation must turn the child in place and leave the position set just before.
    EXPECT_VEC2_NEAR(ch->position(), -7.f, 2.5f);
    // The drawn x axis really points at 33 degrees (the opposite way under a mirror), as far
    // as the parents scale evenly.
    Vector3 ps = p->lossyScale();
    // Uneven scale bends directions: under a parent scaled (2, 3) an x axis turned by 33 degrees
    // is drawn at about 44. The axis checks come last in the loop so that only they are skipped.
    if (std::fabs(std::fabs(ps.x) - std::fabs(ps.y)) > kTol) continue;
    Affine2D m = ch->localToWorld();
    Vector2 axis = m.ApplyVector({1, 0}).normalized();
    // A negative determinant means an odd number of mirrors. Under a parent scaled (-1, 1), a
    // reported 33 is a local -33, whose x axis (cos 33, -sin 33) is mirrored to (-cos 33, -sin
    // 33), the exact opposite direction.
    float sign = m.determinant() < 0 ? -1.f : 1.f;
    EXPECT_NEAR(axis.x, sign * std::cos(33 * Mathf::Deg2Rad), kTol);
    EXPECT_NEAR(axis.y, sign * std::sin(33 * Mathf::Deg2Rad), kTol);
  }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
  for (const ChainCase& c : kChains) {
    for (bool keepWorld : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.name << (keepWorld ? ", keep world" : ", keep local"));
      BuildChain(c);
      Transform* target = ch;
      Transform* mover = GameObject::Create("mover")->transform();
      // The mover is still at the root here, so these local values are its world placement too.
      Apply(mover, {{4, -3, 0}, 25});
      mover->SetParent(target, keepWorld);
      EXPECT_EQ(mover->parent(), target);
      if (keepWorld) {
        EXPECT_VEC2_NEAR(mover->position(), 4.f, -3.f);
        EXPECT_NEAR(NormalizeAngle(mover->eulerAngles().z), 25.f, 1e-3f);
        // Drawn as before: unmirrored, x axis at 25 degrees (where the chain scales evenly).
        Affine2D m = mover->localToWorld();
        // The target may be mirrored, yet the mover must not become so. Its local scale then has
        // to carry a flip that cancels the one above.
        EXPECT_GT(m.determinant(), 0.f);
        Vector3 ts = target->lossyScale();
        if (std::fabs(std::fabs(ts.x) - std::fabs(ts.y)) < kTol) {
          // Not normalized, unlike in the round trip test, so the comparison also requires the
          // drawn length to stay 1.
          Vector2 axis = m.ApplyVector({1, 0});
          EXPECT_NEAR(axis.x, std::cos(25 * Mathf::Deg2Rad), kTol);
          EXPECT_NEAR(axis.y, std::sin(25 * Mathf::Deg2Rad), kTol);
        }
      } else {
        // Compared exactly, since keeping the local placement should leave the stored values alone
        // and not recompute them.
        EXPECT_EQ(mover->localPosition(), (Vector3{4, -3, 0}));
        EXPECT_EQ(mover->localEulerAngles().z, 25.f);
        EXPECT_EQ(mover->localScale(), (Vector3{1, 1, 1}));
      }
      // And back out to the root, keeping the world placement.
      Vector3 world = mover->position();
      // Detaching is checked against the position read just before, so it covers both modes: a
      // mover that kept its local placement now sits somewhere else in the world.
      mover->SetParent(nullptr, true);
      EXPECT_EQ(mover->parent(), nullptr);
      EXPECT_VEC2_NEAR(mover->position(), world.x, world.y);
    }
  }
}

TEST_F(TransformTest, RightAndUpFollowRotation) {
  struct Case {
    float parentRotation;
    float childRotation;
    Vector2 right;
    Vector2 up;
  };
  // The angles of parent and child add up, and up is right turned by another 90 degrees. A total
  // of 270 gives right (0, -1) and up (1, 0).
  const Case cases[] = {
      {0, 0, {1, 0}, {0, 1}},
      {90, 0, {0, 1}, {-1, 0}},
      {45, 45, {0, 1}, {-1, 0}},
      {180, 0, {-1, 0}, {0, -1}},
      {30, -30, {1, 0}, {0, 1}},
      {0, 270, {0, -1}, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.parentRotation << " + " << c.childRotation);
    World::Get().Clear();
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c", parent->gameObject())->transform();
    parent->set_localEulerAngles({0, 0, c.parentRotation});
    // The expected vectors have length 1, so a scale of 3 leaking into right() or up() would show.
    parent->set_localScale({3, 3, 1});  // scale does not change a direction
    child->set_localEulerAngles({0, 0, c.childRotation});
    EXPECT_VEC2_NEAR(child->right(), c.right.x, c.right.y);
    EXPECT_VEC2_NEAR(child->up(), c.up.x, c.up.y);
  }
}

TEST_F(TransformTest, SiblingOrder) {
  GameObject* parent = GameObject::Create("p");
  std::vector<Transform*> kids;
  // kids keeps the order of creation, so kids[0] remains a wherever it moves among its siblings.
  for (const char* n : {"a", "b", "c", "d"}) kids.push_back(GameObject::Create(n, parent)->transform());
  auto names = [&] {
    std::string s;
    for (GameObject* g : parent->children()) s += g->name();
    return s;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* order;
  };
  // The steps build on each other: every one starts from the order the last one left, so they
  // cannot be reordered or run alone. The index counts places after the moved child is taken out:
  // from abdc, removing a leaves bdc, and inserting it at 2 gives bdac.
  const Step steps[] = {
      {"created in order", [] {}, "abcd"},
      {"c to the front", [&] { kids[2]->SetAsFirstSibling(); }, "cabd"},
      {"c to the back", [&] { kids[2]->SetAsLastSibling(); }, "abdc"},
      {"a to index 2", [&] { kids[0]->SetSiblingIndex(2); }, "bdac"},
      {"index past the end clamps", [&] { kids[1]->SetSiblingIndex(99); }, "dacb"},
      {"negative index clamps", [&] { kids[1]->SetSiblingIndex(-5); }, "bdac"},
      {"re-parenting appends", [&] {
         // Detaching d leaves bac, and attaching it again puts it at the end instead of at its old
         // place.
         kids[3]->SetParent(nullptr);
         kids[3]->SetParent(parent->transform());
       },
       "bacd"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(names(), s.order);
    // The index each child reports must match its place in the parent's list after every move, not
    // only at the end.
    for (int i = 0; i < parent->transform()->childCount(); ++i)
      EXPECT_EQ(parent->transform()->GetChild(i)->GetSiblingIndex(), i);
  }
}

TEST_F(TransformTest, HierarchyLinks) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c", b);
  EXPECT_EQ(c->transform()->root(), a->transform());
  EXPECT_TRUE(c->transform()->IsChildOf(a->transform()));
  // A transform counts as a child of itself, so callers that mean strict descendants have to
  // exclude that case.
  EXPECT_TRUE(c->transform()->IsChildOf(c->transform()));
  EXPECT_FALSE(a->transform()->IsChildOf(c->transform()));
  EXPECT_EQ(c->parent(), b);
  EXPECT_EQ(c->transform()->gameObject(), c);
  // A cycle is refused and nothing changes.
  EXPECT_THROW(a->transform()->SetParent(c->transform()), std::logic_error);
  // The refusal must come before any link is altered: a stays at the root and c stays under b.
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(c->parent(), b);
  // Parenting to itself is the shortest cycle and is refused in the same way.
  EXPECT_THROW(a->transform()->SetParent(a->transform()), std::logic_error);
}

TEST_F(TransformTest, MovingAParentBumpsTheVersionOfTheWholeSubtree) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  // Read before the move. Nothing local to b changes afterwards, so a different version can only
  // come from its parent, and code that caches by version would notice the move.
  unsigned before = b->transform()->version();
  a->transform()->Translate({1, 0, 0});
  EXPECT_NE(b->transform()->version(), before);
  EXPECT_VEC2_NEAR(b->transform()->position(), 1.f, 0.f);
  a->transform()->Rotate(90);
  // a now stands at (1, 0) turned by 90 degrees, so the local offset (1, 0) becomes (0, 1) and b
  // ends at (1, 1).
  b->transform()->set_localPosition({1, 0, 0});
  EXPECT_VEC2_NEAR(b->transform()->position(), 1.f, 1.f);
}

}  // namespace
}  // namespace eng::testing
