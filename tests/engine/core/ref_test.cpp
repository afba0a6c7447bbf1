// Weak handles: they follow their target and read as empty once it is destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

// The value lets a test tell two markers on the same object apart.
class Marker : public Component {
 public:
  ENG_COMPONENT(Marker)
  int value = 0;
};

// Derives from Marker so that a handle to it can be converted to a handle to its base.
class SpecialMarker : public Marker {
 public:
  ENG_COMPONENT(SpecialMarker)
};

using RefTest = CoreTest;

TEST_F(RefTest, EmptyOnceTheTargetIsDestroyed) {
  // Names what the handle watches, which need not be what gets destroyed: several cases destroy
  // the root and watch something that belongs to it.
  enum class Target { Object, Child, Transform, Component, ComponentOfChild };
  struct Case {
    const char* name;
    Target target;
    std::function<void(GameObject* root, GameObject* child)> destroy;
    bool needsFrame;  // Destroy waits for the end of the frame
  };
  auto destroyRoot = [](GameObject* root, GameObject*) { Destroy(root); };
  auto destroyRootNow = [](GameObject* root, GameObject*) { DestroyImmediate(root); };
  // Looks the marker up when it is called. Only the root's own marker goes; the child and its
  // marker stay.
  auto destroyMarker = [](GameObject* root, GameObject*) { Destroy(root->GetComponent<Marker>()); };
  auto destroyMarkerNow = [](GameObject* root, GameObject*) { DestroyImmediate(root->GetComponent<Marker>()); };
  auto destroyChildNow = [](GameObject*, GameObject* child) { DestroyImmediate(child); };
  const Case cases[] = {
      {"object by Destroy", Target::Object, destroyRoot, true},
      {"object by DestroyImmediate", Target::Object, destroyRootNow, false},
      {"child of a destroyed object", Target::Child, destroyRoot, true},
      {"child of an object destroyed at once", Target::Child, destroyRootNow, false},
      {"transform of a destroyed object", Target::Transform, destroyRootNow, false},
      {"component of a destroyed object", Target::Component, destroyRoot, true},
      {"component of a child of a destroyed object", Target::ComponentOfChild, destroyRootNow, false},
      {"component destroyed alone", Target::Component, destroyMarker, true},
      {"component destroyed alone at once", Target::Component, destroyMarkerNow, false},
      {"component of a child destroyed at once", Target::ComponentOfChild, destroyChildNow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty world, so objects left by the previous case cannot affect it.
    World::Get().Clear();
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Marker>();
    GameObject* child = GameObject::Create("Child", root);
    child->AddComponent<Marker>();

    // One handle type serves every case, since objects, transforms and components all convert to
    // Object.
    Ref<Object> ref;
    switch (c.target) {
      case Target::Object: ref = root; break;
      case Target::Child: ref = child; break;
      case Target::Transform: ref = root->transform(); break;
      case Target::Component: ref = root->GetComponent<Marker>(); break;
      case Target::ComponentOfChild: ref = child->GetComponent<Marker>(); break;
    }
    // The copy is taken while the target lives and is not touched again, so it has to become empty
    // by itself, not through ref.
    Ref<Object> copy = ref;
    ASSERT_TRUE(ref);
    c.destroy(root, child);
    if (c.needsFrame) {
      // The handle must stay usable between the call to Destroy and the end of the frame; only the
      // frame that follows empties it.
      EXPECT_TRUE(ref) << "Destroy acted before the end of the frame";
      Frames(1);
    }
    // Emptiness is asked in three ways, as a bool, against nullptr and through get(), and they
    // have to agree.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(copy);
  }
}

TEST_F(RefTest, AComponentDestroyedAloneLeavesItsObjectAndSiblings) {
  GameObject* go = GameObject::Create("G");
  auto* first = go->AddComponent<Marker>();
  auto* second = go->AddComponent<Marker>();
  second->value = 2;
  Ref<Marker> a = first, b = second;
  Ref<GameObject> owner = go;
  // first was added before second, so a plain lookup would find it first. Destroying it shows that
  // the lookup passes over dead components.
  DestroyImmediate(first);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(owner);
  EXPECT_EQ(go->GetComponent<Marker>(), second);  // the dead one is skipped at once
  Frames(2);
  // Running frames lets the list itself shrink. One entry remains, the second marker, so the
  // transform is not counted among the components.
  ASSERT_EQ(go->components().size(), 1u);
  EXPECT_EQ(go->GetComponent<Marker>()->value, 2);
}

TEST_F(RefTest, ComparesByTarget) {
  GameObject* go = GameObject::Create("G");
  auto* special = go->AddComponent<SpecialMarker>();
  auto* plain = go->AddComponent<Marker>();
  Ref<SpecialMarker> s = special;
  Ref<Marker> asBase = s;  // handles convert along the class hierarchy
  Ref<Marker> p = plain;
  EXPECT_TRUE(asBase == s);
  EXPECT_FALSE(asBase == p);
  // The raw pointer is cast to the base so that both sides of the comparison have the handle's own
  // target type.
  EXPECT_TRUE(asBase == static_cast<Marker*>(special));
  EXPECT_EQ(asBase->GetInstanceID(), special->GetInstanceID());
  Ref<Marker> none;
  EXPECT_TRUE(none == nullptr);
  EXPECT_FALSE(none);
  EXPECT_TRUE(Ref<Marker>(nullptr) == none);
  // Handles to two dead targets compare equal (both empty), and equal to nullptr.
  DestroyImmediate(special);
  // These two handles compared unequal while their targets lived. Equality can therefore change
  // without either handle being assigned, so it must not serve as a lasting identity.
  DestroyImmediate(plain);
  EXPECT_TRUE(asBase == p);
  EXPECT_TRUE(s == nullptr);
}

TEST_F(RefTest, ReassigningFollowsTheNewTarget) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Ref<GameObject> r = a;
  r = b;
  // Destroying the former target must not empty the handle, which follows b alone since the
  // assignment.
  DestroyImmediate(a);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name(), "B");
  r = nullptr;
  EXPECT_FALSE(r);
}

TEST_F(RefTest, HandlesOutliveTheWorldSafely) {
  Ref<GameObject> r = GameObject::Create("A");
  Ref<Marker> m = r->AddComponent<Marker>();
  // The handles are locals and stay in scope past the clearing, so reading them afterwards must
  // not reach into the destroyed objects.
  World::Get().Clear();
  EXPECT_FALSE(r);
  EXPECT_FALSE(m);
}

}  // namespace
}  // namespace eng::testing
