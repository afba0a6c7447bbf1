// Looking up components in a hierarchy and objects in the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

// Builds one small tree of named parts and checks what the lookups return and in what order.
// Searches from an object walk its subtree in sibling order, while the world-wide finders go by
// creation order; the two agree in the tree as built and are told apart once siblings move or tags
// are compared. The ids given to parts make results readable, with Ids turning a list of pointers
// into a list of names. Inactive branches, disabled components and both ways of destroying are
// covered, since each affects the lookups differently.
class Part : public Component {
 public:
  ENG_COMPONENT(Part)
  Part() = default;
  explicit Part(std::string id) : id(std::move(id)) {}
  std::string id;
};

// Derives from Part so that a search for Part must find it as well, while a search for Armor must
// leave plain parts out.
class Armor : public Part {
 public:
  ENG_COMPONENT(Armor)
  using Part::Part;
};

// Unrelated to Part, which makes c an object a Part search has to pass through without a match.
class Other : public Component {
 public:
  ENG_COMPONENT(Other)
};

// Keeps the order of the list and reads through each pointer, so none may be null.
std::vector<std::string> Ids(const std::vector<Part*>& parts) {
  std::vector<std::string> out;
  for (Part* p : parts) out.push_back(p->id);
  return out;
}

// root(Part r, Armor r2)
//   a(Part a)
//     a1 [inactive](Part a1)
//     a2(Armor a2)
//   b [inactive](Part b)
//     b1(Part b1)
//   c(Other)
//     c1(Part c1)
class HierarchyQueryTest : public CoreTest {
 protected:
  // Objects are created in depth-first order, and the expected lists of the world-wide finders
  // depend on that. b is switched off after b1 exists, so b1 stays active itself and is inactive
  // only through its parent.
  void SetUp() override {
    CoreTest::SetUp();
    root = GameObject::Create("root");
    root->AddComponent<Part>("r");
    root->AddComponent<Armor>("r2");
    a = GameObject::Create("a", root);
    a->AddComponent<Part>("a");
    a1 = GameObject::Create("a1", a);
    a1->AddComponent<Part>("a1");
    a1->SetActive(false);
    a2 = GameObject::Create("a2", a);
    a2->AddComponent<Armor>("a2");
    b = GameObject::Create("b", root);
    b->AddComponent<Part>("b");
    b1 = GameObject::Create("b1", b);
    b1->AddComponent<Part>("b1");
    b->SetActive(false);
    c = GameObject::Create("c", root);
    c->AddComponent<Other>();
    c1 = GameObject::Create("c1", c);
    c1->AddComponent<Part>("c1");
  }

 public:
  // Public because the tables below form member pointers such as &HierarchyQueryTest::root inside
  // classes derived from this one, which C++ does not allow for protected members.
  GameObject *root, *a, *a1, *a2, *b, *b1, *c, *c1;
};

TEST_F(HierarchyQueryTest, ComponentsInChildrenComeDepthFirstInChildOrder) {
  struct Case {
    const char* name;
    GameObject* HierarchyQueryTest::*from;
    bool includeInactive;
    std::vector<std::string> parts;
    std::vector<std::string> armor;
  };
  // The starting object is part of the search: b is inactive, so an active-only search from it
  // finds nothing, not even its own part. From c the only match lies one level down.
  const Case cases[] = {
      {"root, active only", &HierarchyQueryTest::root, false, {"r", "r2", "a", "a2", "c1"}, {"r2", "a2"}},
      {"root, with inactive", &HierarchyQueryTest::root, true, {"r", "r2", "a", "a1", "a2", "b", "b1", "c1"},
       {"r2", "a2"}},
      {"inner object", &HierarchyQueryTest::a, false, {"a", "a2"}, {"a2"}},
      {"inactive object, active only", &HierarchyQueryTest::b, false, {}, {}},
      {"inactive object, with inactive", &HierarchyQueryTest::b, true, {"b", "b1"}, {}},
      {"leaf with no match of its own", &HierarchyQueryTest::c, false, {"c1"}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* from = this->*k.from;
    EXPECT_EQ(Ids(from->GetComponentsInChildren<Part>(k.includeInactive)), k.parts);
    // A list of Armor pointers does not convert to a list of Part pointers, so they are copied one
    // by one for Ids.
    std::vector<Part*> armor;
    for (Armor* x : from->GetComponentsInChildren<Armor>(k.includeInactive)) armor.push_back(x);
    EXPECT_EQ(Ids(armor), k.armor);
    Part* first = from->GetComponentInChildren<Part>(k.includeInactive);
    // The single lookup must agree with the first element of the list, or be null when the list is
    // empty.
    EXPECT_EQ(first ? first->id : "", k.parts.empty() ? "" : k.parts.front());
  }
}

TEST_F(HierarchyQueryTest, SiblingOrderDecidesTheSearchOrder) {
  // Moving c to the front puts c1 ahead of a and a2, though c1 was created last. The parts on root
  // itself still come first.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(Ids(root->GetComponentsInChildren<Part>()), (std::vector<std::string>{"r", "r2", "c1", "a", "a2"}));
  a2->transform()->SetSiblingIndex(0);
  EXPECT_EQ(Ids(a->GetComponentsInChildren<Part>(true)), (std::vector<std::string>{"a", "a2", "a1"}));
  // The search upwards begins at the object itself, so c1 finds its own part. c has only an Other
  // and goes on to root, where "r" comes before "r2".
  EXPECT_EQ(c1->GetComponentInParent<Part>()->id, "c1");
  EXPECT_EQ(c->GetComponentInParent<Part>()->id, "r");
}

TEST_F(HierarchyQueryTest, GetComponentMatchesDerivedTypesAndSkipsDeadOnes) {
  EXPECT_EQ(root->GetComponent<Part>()->id, "r");
  EXPECT_EQ(root->GetComponent<Armor>()->id, "r2");
  EXPECT_EQ(root->GetComponents<Part>().size(), 2u);
  EXPECT_EQ(root->GetComponent<Other>(), nullptr);
  EXPECT_EQ(a2->GetComponent<Part>()->id, "a2");
  // Disabled components are still found; destroyed ones are not.
  root->GetComponent<Part>()->set_enabled(false);
  EXPECT_EQ(root->GetComponent<Part>()->id, "r");
  // The effect is immediate: the next lookup already passes over "r" and returns the Armor, which
  // is also a Part.
  DestroyImmediate(root->GetComponent<Part>());
  EXPECT_EQ(root->GetComponent<Part>()->id, "r2");
  Destroy(root->GetComponent<Armor>());
  EXPECT_EQ(root->GetComponent<Part>()->id, "r2") << "Destroy waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(root->GetComponent<Part>(), nullptr);
  // From a component, the lookups go through its object.
  Part* ap = a->GetComponent<Part>();
  EXPECT_EQ(ap->GetComponent<Part>(), ap);
  EXPECT_EQ(ap->GetComponentInChildren<Armor>()->id, "a2");
  // a2 carries an Armor, which counts as a Part, so the search ends there and does not reach a.
  EXPECT_EQ(a2->GetComponent<Armor>()->GetComponentInParent<Part>()->id, "a2");
}

TEST_F(HierarchyQueryTest, FindersSeeActiveLiveObjectsInCreationOrder) {
  root->set_tag("T");
  b1->set_tag("T");  // under an inactive parent
  c1->set_tag("T");
  a2->set_tag("T");
  struct Case {
    const char* name;
    std::string query;
    GameObject* HierarchyQueryTest::*expected;  // nullptr: none
  };
  // b1 is active itself, yet it is not found because b above it is inactive.
  const Case byName[] = {
      {"root", "root", &HierarchyQueryTest::root},
      {"nested", "c1", &HierarchyQueryTest::c1},
      {"inactive self", "a1", nullptr},
      {"under an inactive parent", "b1", nullptr},
      {"unknown", "zzz", nullptr},
  };
  for (const Case& k : byName) {
    SCOPED_TRACE(k.name);
    // A null member pointer must not be applied, so it is tested before the ->*.
    EXPECT_EQ(GameObject::Find(k.query), k.expected ? this->*k.expected : nullptr);
  }
  EXPECT_EQ(GameObject::FindWithTag("T"), root);
  EXPECT_EQ(GameObject::FindWithTag("None"), nullptr);
  // Creation order, not hierarchy order: a2 was made before c1.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{root, a2, c1}));
  // Gone from the tag search at once, without a frame in between.
  DestroyImmediate(a2);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{root, c1}));
  EXPECT_TRUE(c1->CompareTag("T"));
  EXPECT_TRUE(c1->GetComponent<Part>()->CompareTag("T"));
}

TEST_F(HierarchyQueryTest, FindObjectOfTypeHonoursIncludeInactive) {
  EXPECT_EQ(FindObjectOfType<Other>(), c->GetComponent<Other>());
  // b1 is missing although its own flag is on: what counts is being active in the hierarchy.
  EXPECT_EQ(Ids(FindObjectsOfType<Part>()), (std::vector<std::string>{"r", "r2", "a", "a2", "c1"}));
  EXPECT_EQ(Ids(FindObjectsOfType<Part>(true)), (std::vector<std::string>{"r", "r2", "a", "a1", "a2", "b", "b1", "c1"}));
  c->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Other>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Other>(true), c->GetComponent<Other>());
  // Including inactive objects does not bring back destroyed ones.
  DestroyImmediate(c);
  EXPECT_EQ(FindObjectOfType<Other>(true), nullptr);
}

TEST_F(HierarchyQueryTest, TransformFindFollowsAPathOfChildNames) {
  struct Case {
    const char* path;
    GameObject* HierarchyQueryTest::*expected;
  };
  // Each step of the path looks only at direct children, so "a1" is not found from root, where it
  // is a grandchild. An empty path and a trailing slash both give nothing. "b/b1" is found
  // although b is inactive, unlike with GameObject::Find.
  const Case cases[] = {
      {"a", &HierarchyQueryTest::a},  {"a/a2", &HierarchyQueryTest::a2}, {"b/b1", &HierarchyQueryTest::b1},
      {"a1", nullptr},                {"a/zz", nullptr},                 {"a/a2/", nullptr},
      {"", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    Transform* t = root->transform()->Find(k.path);
    EXPECT_EQ(t ? t->gameObject() : nullptr, k.expected ? this->*k.expected : nullptr);
  }
}

}  // namespace
}  // namespace eng::testing
