// Deep copies: structure, fields, independence, references and the hooks of the copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a tree with components, transforms and references, copies it with Instantiate, and checks
// that the copy is complete, separate and correctly linked. Stats supplies plain values, and
// Linker supplies references into and out of the tree plus a record of what it saw in Awake. Most
// cases run twice, from a template and from a live object, because both must copy alike although a
// template never wakes. Build sets up the common source, and Recorder's log shows which hooks run
// and in what order. Later cases cover placement, copying by component, and several trees copied
// together.
class Stats : public Component {
 public:
  ENG_COMPONENT(Stats)
  int hp = 10;
  float speed = 1.5f;
  std::string label = "stats";
  std::vector<int> levels{1, 2, 3};
};

// Holds references of every kind, and what it saw of them when it woke.
class Linker : public Component {
 public:
  ENG_COMPONENT(Linker)
  Ref<GameObject> inner;
  Ref<Stats> innerStats;
  Ref<Transform> innerTransform;
  Ref<GameObject> outer;
  Ref<Stats> outerStats;
  Ref<Stats> own;
  Ref<GameObject> root;
  std::vector<Ref<GameObject>> many;

  // Stores what is reachable at this moment, so a copy woken before its references or children
  // were ready would be caught. An empty innerStats gives -1.
  void Awake() override {
    awakeInner = inner.get();
    awakeInnerHp = innerStats ? innerStats->hp : -1;
    awakeChildCount = gameObject()->transform()->root()->childCount();
  }
  GameObject* awakeInner = nullptr;
  // -2 means Awake has not run, as distinct from the -1 it stores when the reference was empty.
  int awakeInnerHp = -2;
  int awakeChildCount = -1;
};

// Root(Stats, Linker) with children A(Stats) -> A1(Stats) and B(Stats, inactive), plus an
// outside object the linker also points at.
struct Prefab {
  GameObject* root;
  GameObject* a;
  GameObject* a1;
  GameObject* b;
  GameObject* outside;
};

class InstantiateTest : public CoreTest {
 protected:
  // Only the root is created differently for a template; children made under it belong to the
  // template as well. The Linker comes last because its references need the other objects and
  // their components to exist. Each Stats has its own hp, so a reference that ends up at the wrong
  // one shows in the number.
  Prefab Build(bool asAsset) {
    Prefab p;
    p.outside = GameObject::Create("Outside");
    p.outside->AddComponent<Stats>()->hp = 99;
    p.root = asAsset ? GameObject::CreateAsset("Root") : GameObject::Create("Root");
    p.a = GameObject::Create("A", p.root);
    p.a1 = GameObject::Create("A1", p.a);
    p.b = GameObject::Create("B", p.root);
    p.b->SetActive(false);
    auto* rs = p.root->AddComponent<Stats>();
    rs->hp = 50;
    rs->label = "root";
    p.a->AddComponent<Stats>()->hp = 20;
    p.a1->AddComponent<Stats>()->hp = 21;
    p.b->AddComponent<Stats>()->hp = 30;
    p.root->set_tag("Unit");
    p.a1->set_layer(5);
    p.a->transform()->set_localPosition({1, 2, 3});
    p.a->transform()->set_localEulerAngles({0, 0, 45});
    // The negative x mirrors the object; the sign has to survive the copy.
    p.a->transform()->set_localScale({-1, 2, 1});
    auto* l = p.root->AddComponent<Linker>();
    l->inner = p.a1;
    l->innerStats = p.a1->GetComponent<Stats>();
    l->innerTransform = p.a->transform();
    l->outer = p.outside;
    l->outerStats = p.outside->GetComponent<Stats>();
    l->own = rs;
    l->root = p.root;
    // The outside object sits between two inside ones, so the elements have to be handled one by
    // one, not as a whole list.
    l->many = {Ref<GameObject>(p.a), Ref<GameObject>(p.outside), Ref<GameObject>(p.b)};
    return p;
  }
};

TEST_F(InstantiateTest, CopiesTheTreeWithEveryComponentAndField) {
  for (bool asAsset : {true, false}) {
    SCOPED_TRACE(asAsset ? "from a template" : "from a live object");
    // Removes the previous round's objects, so each round starts with an empty world.
    World::Get().Clear();
    Prefab p = Build(asAsset);
    GameObject* copy = Instantiate(p.root);

    EXPECT_EQ(copy->name(), "Root (Clone)");
    EXPECT_EQ(p.root->name(), "Root");
    EXPECT_FALSE(copy->isAsset());
    EXPECT_EQ(copy->tag(), "Unit");
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* a = copy->transform()->GetChild(0)->gameObject();
    GameObject* b = copy->transform()->GetChild(1)->gameObject();
    ASSERT_EQ(a->transform()->childCount(), 1);
    GameObject* a1 = a->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(a->name(), "A");  // only the root is renamed
    EXPECT_EQ(a1->name(), "A1");
    EXPECT_EQ(b->name(), "B");
    EXPECT_NE(a, p.a);
    EXPECT_EQ(a1->layer(), 5);
    EXPECT_TRUE(a->activeInHierarchy());
    // B's own flag is copied, not just its state in the hierarchy.
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(a->transform()->localEulerAngles(), (Vector3{0, 0, 45}));
    EXPECT_EQ(a->transform()->localScale(), (Vector3{-1, 2, 1}));

    // Stats and Linker; the transform is not in this list.
    ASSERT_EQ(copy->components().size(), 2u);
    auto* s = copy->GetComponent<Stats>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, p.root->GetComponent<Stats>());
    EXPECT_EQ(s->gameObject(), copy);
    EXPECT_EQ(s->hp, 50);
    EXPECT_EQ(s->label, "root");
    EXPECT_FLOAT_EQ(s->speed, 1.5f);
    EXPECT_THAT(s->levels, ElementsAre(1, 2, 3));
    EXPECT_EQ(a->GetComponent<Stats>()->hp, 20);
    EXPECT_EQ(a1->GetComponent<Stats>()->hp, 21);
    EXPECT_EQ(b->GetComponent<Stats>()->hp, 30);
  }
}

TEST_F(InstantiateTest, CopyAndOriginalNeverShareState) {
  struct Case {
    const char* name;
    bool asAsset;
    bool changeCopy;  // else change the original after copying
  };
  const Case cases[] = {
      {"changing the copy of a template", true, true},
      {"changing a template after copying", true, false},
      {"changing the copy of a live object", false, true},
      {"changing a live object after copying", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Clear();
    Prefab p = Build(c.asAsset);
    GameObject* copy = Instantiate(p.root);
    // The same edits run in either direction, and the side that was not edited must still hold the
    // values from Build.
    GameObject* changed = c.changeCopy ? copy : p.root;
    GameObject* other = c.changeCopy ? p.root : copy;

    auto* s = changed->GetComponent<Stats>();
    s->hp = 1;
    s->label = "changed";
    // The vector and the string would show a shallow copy, which separate numbers alone would not.
    s->levels.push_back(4);
    changed->transform()->GetChild(0)->set_localPosition({7, 7, 7});
    changed->transform()->GetChild(0)->gameObject()->SetActive(false);
    // The component lists must be separate too: adding one here may not make it appear on the
    // other side.
    changed->transform()->GetChild(0)->gameObject()->AddComponent<Recorder>();
    changed->set_tag("Changed");
    changed->GetComponent<Linker>()->many.clear();

    auto* o = other->GetComponent<Stats>();
    EXPECT_EQ(o->hp, 50);
    EXPECT_EQ(o->label, "root");
    EXPECT_THAT(o->levels, ElementsAre(1, 2, 3));
    Transform* oa = other->transform()->GetChild(0);
    EXPECT_EQ(oa->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(oa->gameObject()->activeSelf());
    EXPECT_EQ(oa->gameObject()->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(other->tag(), "Unit");
    EXPECT_EQ(other->GetComponent<Linker>()->many.size(), 3u);
  }
}

TEST_F(InstantiateTest, ReferencesInsideTheTreePointAtTheCopyAndOutsideOnesStay) {
  for (bool asAsset : {true, false}) {
    SCOPED_TRACE(asAsset ? "from a template" : "from a live object");
    World::Get().Clear();
    Prefab p = Build(asAsset);
    GameObject* copy = Instantiate(p.root);
    GameObject* a = copy->transform()->Find("A")->gameObject();
    GameObject* a1 = copy->transform()->Find("A/A1")->gameObject();
    GameObject* b = copy->transform()->Find("B")->gameObject();
    auto* l = copy->GetComponent<Linker>();

    // Every reference to something in the source tree now names the matching object or component
    // in the copy, including those to the root and to a component on the Linker's own object.
    EXPECT_EQ(l->inner.get(), a1);
    EXPECT_EQ(l->innerStats.get(), a1->GetComponent<Stats>());
    EXPECT_EQ(l->innerTransform.get(), a->transform());
    EXPECT_EQ(l->own.get(), copy->GetComponent<Stats>());
    EXPECT_EQ(l->root.get(), copy);
    // The outside object was not copied, so both trees go on sharing it.
    EXPECT_EQ(l->outer.get(), p.outside);
    EXPECT_EQ(l->outerStats.get(), p.outside->GetComponent<Stats>());
    ASSERT_EQ(l->many.size(), 3u);
    EXPECT_EQ(l->many[0].get(), a);
    EXPECT_EQ(l->many[1].get(), p.outside);
    EXPECT_EQ(l->many[2].get(), b);

    // The original's references are untouched.
    auto* ol = p.root->GetComponent<Linker>();
    // Relinking must write only to the copy.
    EXPECT_EQ(ol->inner.get(), p.a1);
    EXPECT_EQ(ol->innerStats.get(), p.a1->GetComponent<Stats>());
    EXPECT_EQ(ol->root.get(), p.root);
    EXPECT_EQ(ol->many[0].get(), p.a);
  }
}

TEST_F(InstantiateTest, TheCopyWakesOnlyOnceItIsCompleteAndLinked) {
  Prefab p = Build(true);
  GameObject* copy = Instantiate(p.root);
  auto* l = copy->GetComponent<Linker>();
  EXPECT_TRUE(l->awoken());
  // The template's Linker still holds null, -2 and -1 in these fields, so the values here can only
  // come from the copy's own Awake. 21 is the hp on A1, reached through the relinked reference,
  // and 2 counts both A and B.
  EXPECT_EQ(l->awakeInner, copy->transform()->Find("A/A1")->gameObject());
  EXPECT_EQ(l->awakeInnerHp, 21);
  EXPECT_EQ(l->awakeChildCount, 2);
  // The template itself never woke.
  EXPECT_FALSE(p.root->GetComponent<Linker>()->awoken());
}

TEST_F(InstantiateTest, HooksOfTheCopyRunTopDownAfterTheWholeCopyExists) {
  GameObject* t = GameObject::CreateAsset("T");
  t->AddComponent<Recorder>(&log, "T");
  // Made with plain Create, but under a template, so it must stay silent as well.
  GameObject* child = GameObject::Create("C", t);
  child->AddComponent<Recorder>(&log, "C");
  GameObject* off = GameObject::Create("Off", t);
  off->SetActive(false);
  off->AddComponent<Recorder>(&log, "Off");
  Frames(2);
  // The message is built only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << "a template received " << log.front();

  GameObject* copy = Instantiate(t);
  // The hooks have run by the time Instantiate returns. Each object gets Awake and OnEnable before
  // its child does, and the inactive Off gets neither.
  EXPECT_THAT(log, ElementsAreArray(HookLog{"T.Awake", "T.OnEnable", "C.Awake", "C.OnEnable"}));
  log.clear();
  // Start waits for the next frame, and so is missing from the log above.
  Frames(1);
  EXPECT_THAT(log, ElementsAreArray(HookLog{"T.Start", "C.Start"}));
  log.clear();
  copy->transform()->Find("Off")->gameObject()->SetActive(true);
  EXPECT_THAT(log, ElementsAreArray(HookLog{"Off.Awake", "Off.OnEnable"}));
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatWakesOnActivation) {
  for (bool asAsset : {true, false}) {
    SCOPED_TRACE(asAsset ? "from a template" : "from a live object");
    World::Get().Clear();
    Prefab p = Build(asAsset);
    p.root->SetActive(false);
    GameObject* copy = Instantiate(p.root);
    auto* l = copy->GetComponent<Linker>();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    // A is active itself, but not in the hierarchy, because its root is switched off.
    EXPECT_FALSE(copy->transform()->Find("A")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(l->awoken());
    Frames(2);
    EXPECT_FALSE(l->awoken());
    EXPECT_FALSE(l->started());

    copy->SetActive(true);
    EXPECT_TRUE(l->awoken());
    // References were linked when the copy was made, so the late Awake finds them ready.
    EXPECT_EQ(l->awakeInner, copy->transform()->Find("A/A1")->gameObject());
    // Activating the copy leaves the original switched off.
    EXPECT_FALSE(p.root->activeSelf());
    Frames(1);
    EXPECT_TRUE(l->started());
  }
}

TEST_F(InstantiateTest, CopyOfALiveObjectStartsItsOwnLifeCycle) {
  GameObject* live = Recorded("Live");
  Frames(3);
  log.clear();
  GameObject* copy = Instantiate(live);
  auto* r = copy->GetComponent<Recorder>();
  // The original had woken and started long before, yet the copy goes through both hooks itself:
  // field values are copied, life cycle state is not. The entries say "Live" because the
  // recorder's label is a field too.
  EXPECT_THAT(log, ElementsAreArray(HookLog{"Live.Awake", "Live.OnEnable"}));
  EXPECT_FALSE(r->started());
  Frames(1);
  EXPECT_TRUE(r->started());
  EXPECT_EQ(r->updates, 4);  // fields are copied as they are: 3 updates so far, then its own first
}

TEST_F(InstantiateTest, PlacementAndParent) {
  GameObject* t = GameObject::CreateAsset("T");
  t->transform()->set_localPosition({5, 0, 0});
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->set_position({10, 10, 0});
  // A mirrored and shifted parent makes local and world positions differ in x as well as y.
  holder->transform()->set_localScale({-1, 1, 1});

  // The given position replaces the template's own (5, 0, 0), and the angle is in degrees about z.
  GameObject* placed = Instantiate(t, Vector3{1, 2, 0}, 90.f);
  EXPECT_EQ(placed->transform()->position(), (Vector3{1, 2, 0}));
  EXPECT_FLOAT_EQ(placed->transform()->eulerAngles().z, 90.f);

  GameObject* placedUnder = Instantiate(t, Vector3{1, 2, 0}, 30.f, holder);
  EXPECT_EQ(placedUnder->parent(), holder);
  // Position and angle are meant in world space even with a parent. Under the mirrored holder,
  // world x 1 needs local x 9, since 10 - 9 = 1.
  EXPECT_NEAR(placedUnder->transform()->position().x, 1.f, 1e-4f);
  EXPECT_NEAR(placedUnder->transform()->position().y, 2.f, 1e-4f);
  EXPECT_NEAR(placedUnder->transform()->eulerAngles().z, 30.f, 1e-3f);

  GameObject* local = Instantiate(t, holder, false);
  EXPECT_EQ(local->parent(), holder);
  EXPECT_EQ(local->transform()->localPosition(), (Vector3{5, 0, 0}));
  // The local position is kept, so the world position moves with the holder: x is 10 - 5 = 5 and y
  // is 10 + 0 = 10.
  EXPECT_EQ(local->transform()->position(), (Vector3{5, 10, 0}));

  // With true the template's world position is kept, so y stays 0 where the copy above has 10.
  GameObject* world = Instantiate(t, holder, true);
  EXPECT_NEAR(world->transform()->position().x, 5.f, 1e-4f);
  EXPECT_NEAR(world->transform()->position().y, 0.f, 1e-4f);
  // The first copy was made without a parent and is not among them.
  EXPECT_EQ(holder->transform()->childCount(), 3);
}

TEST_F(InstantiateTest, InstantiatingAComponentReturnsItsCounterpart) {
  GameObject* t = GameObject::CreateAsset("T");
  t->AddComponent<Stats>()->hp = 1;
  // Two components of one type on the object, so finding the counterpart by type alone would
  // return the first, with hp 1.
  auto* second = t->AddComponent<Stats>();
  second->hp = 2;
  Stats* copy = Instantiate(second);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->hp, 2);
  // The whole object is copied even though a component was passed in.
  EXPECT_EQ(copy->gameObject()->name(), "T (Clone)");
}

TEST_F(InstantiateTest, InstantiatingAComponentSkipsComponentsDestroyedThisFrame) {
  GameObject* live = GameObject::Create("Live");
  auto* first = live->AddComponent<Stats>();
  auto* second = live->AddComponent<Stats>();
  auto* third = live->AddComponent<Stats>();
  first->hp = 1;
  second->hp = 2;
  third->hp = 3;
  DestroyImmediate(first);  // still in the list until the end of the frame, but not copied
  // third is at position 2 in the source list but at position 1 in the copy, where first is left
  // out. Counting the source position without skipping destroyed components would miss it.
  Stats* copy = Instantiate(third);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->hp, 3);
  EXPECT_EQ(copy->gameObject()->components().size(), 2u);
  // A destroyed component has no counterpart, so the result is null.
  EXPECT_EQ(Instantiate(first), nullptr);
}

TEST_F(InstantiateTest, TemplatesStayOutOfTheWorld) {
  GameObject* t = GameObject::CreateAsset("Template");
  t->set_tag("Unit");
  auto* r = t->AddComponent<Recorder>(&log, "T", true);
  Frames(3);
  EXPECT_EQ(GameObject::Find("Template"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Unit"), nullptr);
  // Asking for inactive objects does not reveal templates either.
  EXPECT_EQ(FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_FALSE(r->awoken());
  EXPECT_TRUE(log.empty());
  // The counts leave templates out as well.
  EXPECT_EQ(World::Get().liveObjectCount(), 0u);
  EXPECT_EQ(World::Get().componentCount(), 0u);
}

TEST_F(InstantiateTest, SeveralTreesCopiedTogetherPointAtEachOther) {
  GameObject* x = GameObject::CreateAsset("X");
  GameObject* y = GameObject::CreateAsset("Y");
  auto* lx = x->AddComponent<Linker>();
  auto* ly = y->AddComponent<Linker>();
  // The two templates refer to each other, so neither can be linked correctly until copies of both
  // exist.
  lx->outer = y;
  ly->outer = x;
  for (bool asAssets : {true, false}) {
    SCOPED_TRACE(asAssets ? "as templates" : "as live objects");
    // Both trees go through a single call. Copied one at a time, the new X would still point at
    // the original Y, which would lie outside its tree.
    std::vector<GameObject*> roots = InstantiateTrees({x, y}, asAssets, true);
    ASSERT_EQ(roots.size(), 2u);
    // With these arguments the roots keep their names, without the "(Clone)" that Instantiate
    // adds.
    EXPECT_EQ(roots[0]->name(), "X");
    EXPECT_EQ(roots[0]->isAsset(), asAssets);
    EXPECT_EQ(roots[0]->GetComponent<Linker>()->outer.get(), roots[1]);
    EXPECT_EQ(roots[1]->GetComponent<Linker>()->outer.get(), roots[0]);
    // Copies made as templates stay asleep; live ones have woken by the time the call returns.
    EXPECT_EQ(roots[0]->GetComponent<Linker>()->awoken(), !asAssets);
  }
}

}  // namespace
}  // namespace eng::testing
