/*
 * Checks which renderers RenderQueue::Collect returns and in what order. The tests build objects
 * in the world, give their renderers a layer, an order and a depth, and compare the names of the
 * collected objects with an expected list. The parameterised cases cover the sorting rules; the
 * plain tests cover what is left out, the camera mask, the depth of children and the layer list
 * itself.
 */
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/render/render_fixture.h"

using rendertest::RenderFixture;

namespace {

struct Item {
  const char* name;
  const char* layer;
  int order;
  float z;
};
// Items are created in the listed order, which decides ties; drawOrder runs from the first drawn
// to the last.
struct QueueCase {
  const char* name;
  std::vector<Item> items;
  std::vector<std::string> drawOrder;
};

// Serves both TEST_P and TEST_F. The TEST_F bodies have no parameter, so they must not call
// GetParam.
class Queue : public RenderFixture, public ::testing::WithParamInterface<QueueCase> {
 protected:
  void SetUp() override {
    // Has to come first: the base resets the sorting layers and would wipe a list set before it.
    // Default is not named below, so it takes index 0, Background gets 1 and Loading 5.
    RenderFixture::SetUp();
    eng::SortingLayers::Set({"Background", "Stage", "Effects", "UI", "Loading"});
  }
  static std::vector<std::string> Names(const std::vector<eng::Renderer*>& rs) {
    std::vector<std::string> out;
    for (auto* r : rs) out.push_back(r->gameObject()->name());
    return out;
  }
};

TEST_P(Queue, DrawsByLayerThenOrderThenDepth) {
  for (const Item& it : GetParam().items) {
    auto* go = eng::GameObject::Create(it.name);
    go->transform()->set_position({0, 0, it.z});
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->set_sortingLayerName(it.layer);
    r->set_sortingOrder(it.order);
  }
  EXPECT_EQ(Names(eng::RenderQueue::Collect()), GetParam().drawOrder);
}

// In OrderBeatsDepth, farHigh has z 5 and would come first by depth, but its order 1 puts it after
// nearLow with order 0. In UnknownLayerDrawsAsDefault, lost and plain rank in the same layer, so
// depth decides: plain at z 1 precedes lost at z 0, and bg follows in a later layer.
INSTANTIATE_TEST_SUITE_P(
    Orders, Queue,
    ::testing::Values(
        QueueCase{"LayersInListOrder",
                  {{"ui", "UI", 0, 0}, {"bg", "Background", 0, 0}, {"fx", "Effects", 0, 0}, {"stage", "Stage", 0, 0}},
                  {"bg", "stage", "fx", "ui"}},
        QueueCase{"LayerBeatsOrder", {{"stageHigh", "Stage", 100, 0}, {"fxLow", "Effects", -100, 0}}, {"stageHigh", "fxLow"}},
        QueueCase{"OrderWithinALayer", {{"b", "Stage", 2, 0}, {"a", "Stage", -1, 0}, {"c", "Stage", 5, 0}}, {"a", "b", "c"}},
        // Units stand at z = y: the one further up (higher z) is behind.
        QueueCase{"HigherZDrawsFirst",
                  {{"front", "Stage", 0, -2.5f}, {"back", "Stage", 0, 1.5f}, {"middle", "Stage", 0, 0}},
                  {"back", "middle", "front"}},
        QueueCase{"OrderBeatsDepth", {{"nearLow", "Stage", 0, -5}, {"farHigh", "Stage", 1, 5}}, {"nearLow", "farHigh"}},
        QueueCase{"TiesKeepCreationOrder", {{"first", "Stage", 0, 1}, {"second", "Stage", 0, 1}, {"third", "Stage", 0, 1}},
                  {"first", "second", "third"}},
        QueueCase{"DefaultGoesFirst", {{"stage", "Stage", 0, 0}, {"plain", "Default", 0, 0}}, {"plain", "stage"}},
        QueueCase{"UnknownLayerDrawsAsDefault",
                  {{"bg", "Background", 0, 0}, {"lost", "Nowhere", 0, 0}, {"plain", "Default", 0, 1}},
                  {"plain", "lost", "bg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queue, SkipsDisabledInactiveAndTemplateRenderers) {
  auto add = [](const char* name) {
    auto* go = eng::GameObject::Create(name);
    return go->AddComponent<eng::SpriteRenderer>();
  };
  add("shown");
  add("disabled")->set_enabled(false);
  add("inactive")->gameObject()->SetActive(false);
  // The child itself stays active and enabled; it is left out because its parent is inactive, and
  // comes back once the parent is active again.
  auto* parent = eng::GameObject::Create("parent");
  eng::GameObject::Create("child", parent)->AddComponent<eng::LineRenderer>();
  parent->SetActive(false);
  eng::GameObject::CreateAsset("template")->AddComponent<eng::SpriteRenderer>();
  eng::DestroyImmediate(add("destroyed")->gameObject());
  EXPECT_EQ(Names(eng::RenderQueue::Collect()), (std::vector<std::string>{"shown"}));
  parent->SetActive(true);
  // Neither renderer was given a layer, order or depth, so they tie and creation order puts shown
  // first.
  EXPECT_EQ(Names(eng::RenderQueue::Collect()), (std::vector<std::string>{"shown", "child"}));
}

TEST_F(Queue, CollectsEveryKindOfRendererAndHonoursTheCameraMask) {
  auto* a = eng::GameObject::Create("sprite");
  a->AddComponent<eng::SpriteRenderer>()->set_sortingLayerName("UI");
  auto* b = eng::GameObject::Create("line");
  b->AddComponent<eng::LineRenderer>()->set_sortingLayerName("Effects");
  b->set_layer(3);
  auto* c = eng::GameObject::Create("text");
  c->AddComponent<eng::TextMesh>()->set_sortingLayerName("Loading");
  auto* d = eng::GameObject::Create("particles");
  d->AddComponent<eng::ParticleSystem>()->set_sortingLayerName("Background");
  EXPECT_EQ(Names(eng::RenderQueue::Collect()), (std::vector<std::string>{"particles", "line", "sprite", "text"}));
  auto* cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
  // Clears bit 3, the object layer given to the line above. The mask works on that number and has
  // nothing to do with the sorting layer name.
  cam->set_cullingMask(~(1 << 3));
  EXPECT_EQ(Names(eng::RenderQueue::Collect(cam)), (std::vector<std::string>{"particles", "sprite", "text"}));
}

// Shadow ends up at 3 - 4 = -1 and rock at 0, so rock is drawn first although shadow was created
// earlier.
TEST_F(Queue, WorldDepthOfChildrenCounts) {
  auto* parent = eng::GameObject::Create("unit");
  parent->transform()->set_position({0, 0, 3});
  auto* child = eng::GameObject::Create("shadow", parent);
  child->transform()->set_localPosition({0, 0, -4});  // world z -1
  child->AddComponent<eng::SpriteRenderer>()->set_sortingLayerName("Stage");
  auto* other = eng::GameObject::Create("rock");
  other->transform()->set_position({0, 0, 0});
  other->AddComponent<eng::SpriteRenderer>()->set_sortingLayerName("Stage");
  EXPECT_EQ(Names(eng::RenderQueue::Collect()), (std::vector<std::string>{"rock", "shadow"}));
}

// Three renderers with the same unknown layer, collected twice, give one message in all, so the
// warning is repeated neither per renderer nor per pass.
TEST_F(Queue, UnknownLayerIsWarnedOnce) {
  enginetest::LogCapture log;
  for (int i = 0; i < 3; ++i)
    eng::GameObject::Create("x")->AddComponent<eng::SpriteRenderer>()->set_sortingLayerName("Nowhere");
  eng::RenderQueue::Collect();
  eng::RenderQueue::Collect();
  EXPECT_EQ(log.Count("'Nowhere'"), 1);
}

// Runs on RenderFixture because the SetUp of Queue would already have filled the list.
TEST_F(RenderFixture, SortingLayerListAlwaysHoldsDefault) {
  EXPECT_EQ(eng::SortingLayers::Names(), (std::vector<std::string>{"Default"}));
  // Default is missing here, so it is put in front and moves Background to 1 and Stage to 2. A
  // name that is not in the list gives -1.
  eng::SortingLayers::Set({"Background", "Stage"});
  EXPECT_EQ(eng::SortingLayers::IndexOf("Default"), 0);
  EXPECT_EQ(eng::SortingLayers::IndexOf("Stage"), 2);
  EXPECT_EQ(eng::SortingLayers::IndexOf("Effects"), -1);
  eng::SortingLayers::Set({"Back", "Default", "Front", "Back"});
  EXPECT_EQ(eng::SortingLayers::Names(), (std::vector<std::string>{"Back", "Default", "Front"}))
      << "a listed Default keeps its place; duplicates drop";
}

}  // namespace
