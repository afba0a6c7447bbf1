// Building components by the type names used in data files.
#include "engine/core/component_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

// Registered below under a name that differs from the class name: lookups go by the registered
// name, while TypeName() still answers "Banner". The default height shows that the factory ran the
// constructor.
class Banner : public Component {
 public:
  ENG_COMPONENT(Banner)
  int height = 3;
};

class Drum : public Component {
 public:
  ENG_COMPONENT(Drum)
};

using ComponentRegistryTest = CoreTest;

TEST_F(ComponentRegistryTest, CreatesRegisteredTypesByName) {
  ComponentRegistry::Register<Banner>("RegistryTestBanner");
  // This form of Register takes a callable that builds the component, where the line above names
  // only the type.
  ComponentRegistry::Register("RegistryTestDrum", [] { return std::make_unique<Drum>(); });
  EXPECT_TRUE(ComponentRegistry::Has("RegistryTestBanner"));
  EXPECT_FALSE(ComponentRegistry::Has("registrytestbanner"));  // names are exact
  EXPECT_FALSE(ComponentRegistry::Has("RegistryTestFlag"));
  EXPECT_EQ(ComponentRegistry::Create("RegistryTestFlag"), nullptr);

  auto banner = ComponentRegistry::Create("RegistryTestBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_STREQ(banner->TypeName(), "Banner");
  // A plain pointer for the checks after the move: moving the unique_ptr hands over ownership but
  // leaves the component at the same address.
  auto* b = dynamic_cast<Banner*>(banner.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->height, 3);
  // Each call is a fresh component, ready to attach.
  auto second = ComponentRegistry::Create("RegistryTestBanner");
  EXPECT_NE(second.get(), banner.get());
  GameObject* go = GameObject::Create("Holder");
  go->AttachComponent(std::move(banner));
  EXPECT_EQ(go->GetComponent<Banner>(), b);
  EXPECT_TRUE(b->awoken());

  auto names = ComponentRegistry::Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Looks for one name rather than comparing the whole list, so names registered elsewhere do not
  // matter.
  EXPECT_NE(std::find(names.begin(), names.end(), "RegistryTestDrum"), names.end());
}

TEST_F(ComponentRegistryTest, RegisteringANameAgainReplacesTheFactory) {
  ComponentRegistry::Register<Banner>("RegistryTestSwap");
  // The last registration wins, so Create must now build a Drum.
  ComponentRegistry::Register<Drum>("RegistryTestSwap");
  EXPECT_STREQ(ComponentRegistry::Create("RegistryTestSwap")->TypeName(), "Drum");
}

}  // namespace
}  // namespace eng::testing
