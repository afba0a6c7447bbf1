// Drawing state of graphics and controls: fills, native sizes, selectable visuals, the draw list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

class GraphicsTest : public UiTest {
 protected:
  // Both hooks are static and would outlast the test that set them. The animation handler also
  // holds a reference to a vector local to its test, so it is cleared before the base class takes
  // the scene down.
  void TearDown() override {
    Image::SetSpriteSizeProvider(nullptr);
    Selectable::SetAnimationTriggerHandler(nullptr);
    UiTest::TearDown();
  }
};

TEST_F(GraphicsTest, FillAmountIsClamped) {
  Image* img = MakeImage("Bar", nullptr, 0, 0, 100, 10)->GetComponent<Image>();
  const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {0, 0}};
  for (auto [in, out] : cases) {
    img->set_fillAmount(in);
    EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
  }
}

TEST_F(GraphicsTest, NativeSizeComesFromTheSpriteList) {
  Image* img = MakeImage("Icon", nullptr, 0, 0, 10, 10)->GetComponent<Image>();
  img->set_sprite("unknown");
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{100, 100}));  // no list: the default
  // For a name it does not know, this provider returns a zero size, which must count as no answer:
  // "missing" gets the default 100 x 100 rather than 0 x 0 or the 64 x 32 left by "gold".
  Image::SetSpriteSizeProvider([](const std::string& s) { return s == "gold" ? Vector2{64, 32} : Vector2{}; });
  img->set_sprite("gold");
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{64, 32}));
  img->set_sprite("missing");
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{100, 100}));
}

TEST_F(GraphicsTest, ButtonVisualStateFollowsThePointer) {
  Button* b = MakeButton("Button", nullptr, 100, 100, 200, 100, nullptr);
  Image* img = b->GetComponent<Image>();
  const auto& colors = b->colors();
  using S = Selectable::SelectionState;
  struct Step {
    const char* name;
    std::function<void()> act;
    S state;
    Color tint;
  };
  // The steps build on each other, so their order matters. The press gives no position and lands
  // where the mouse last moved, on the button. Pressed lasts while the mouse button is held, even
  // with the pointer gone, and the release at 600, 600 gives Normal because nothing is hovered.
  const Step steps[] = {
      {"idle", [] {}, S::Normal, colors.normalColor},
      {"hovered", [] { InputFeed::MouseMove({150, 150}); }, S::Highlighted, colors.highlightedColor},
      {"pressed", [] { InputFeed::MouseDown(0); }, S::Pressed, colors.pressedColor},
      {"pressed, pointer gone", [] { InputFeed::MouseMove({600, 600}); }, S::Pressed, colors.pressedColor},
      {"released outside", [] { InputFeed::MouseUp(0); }, S::Normal, colors.normalColor},
      {"disabled", [b] { b->set_interactable(false); }, S::Disabled, colors.disabledColor},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), s.state);
    EXPECT_EQ(img->tint(), s.tint);
  }
}

TEST_F(GraphicsTest, SpriteSwapAndAnimationTransitions) {
  Button* swap = MakeButton("Swap", nullptr, 100, 100, 100, 100, nullptr);
  swap->set_transition(Selectable::Transition::SpriteSwap);
  // The names stand for highlighted, pressed and disabled, in that order. They show up in
  // activeSprite and leave the image's own sprite "up" alone.
  swap->set_spriteState({"hover", "down", "off"});
  swap->GetComponent<Image>()->set_sprite("up");
  Button* anim = MakeButton("Anim", nullptr, 300, 100, 100, 100, nullptr);
  anim->set_transition(Selectable::Transition::Animation);
  std::vector<std::string> triggers;
  Selectable::SetAnimationTriggerHandler(
      [&](GameObject* go, const std::string& t) { triggers.push_back(go->name() + ":" + t); });

  InputFeed::MouseDown({150, 150});
  Frames(1);
  EXPECT_EQ(swap->GetComponent<Image>()->activeSprite(), "down");
  InputFeed::MouseUp();
  Frames(1);
  EXPECT_EQ(swap->GetComponent<Image>()->activeSprite(), "hover");
  swap->set_interactable(false);
  // No frame is run here: switching a button off changes its sprite at once.
  EXPECT_EQ(swap->GetComponent<Image>()->activeSprite(), "off");

  triggers.clear();
  // The mouse comes from the other button, so one frame both hovers and presses Anim, and the two
  // triggers must arrive in that order. After the release the pointer is still there, which gives
  // Highlighted and not Normal.
  InputFeed::MouseDown({350, 150});
  Frames(1);
  InputFeed::MouseUp();
  Frames(1);
  EXPECT_EQ(triggers, (std::vector<std::string>{"Anim:Highlighted", "Anim:Pressed", "Anim:Highlighted"}));
}

TEST_F(GraphicsTest, DrawListIsInDrawOrderWithGroupAlpha) {
  GameObject* panel = MakeImage("Panel", nullptr, 0, 0, 400, 400);
  GameObject* label = GameObject::Create("Label", panel);
  Place(label, 10, 10, 100, 20);
  label->AddComponent<Text>()->set_color({1, 0, 0, 0.8f});
  // A colour with alpha 0 keeps the image out of the draw list altogether.
  MakeImage("Hidden", nullptr, 0, 0, 10, 10)->GetComponent<Image>()->set_color({1, 1, 1, 0});
  Canvas* back = MakeCanvas("Back", -1);
  MakeImage("Background", back->gameObject(), 0, 0, 1280, 720);
  // The group's alpha multiplies that of its own image and of the graphics below it: 1 x 0.5 = 0.5
  // for Panel and 0.8 x 0.5 = 0.4 for Label.
  panel->AddComponent<CanvasGroup>()->set_alpha(0.5f);

  auto items = CollectUiDrawList();
  std::vector<std::string> names;
  for (auto& i : items) names.push_back(i.graphic->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Background", "Panel", "Label"}));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[2].color.a, 0.4f);
  EXPECT_EQ(items[2].corners[0], (Vector2{10, 10}));
  // Corner 2 lies opposite corner 0: 10 + 100 and 10 + 20.
  EXPECT_EQ(items[2].corners[2], (Vector2{110, 30}));
}

}  // namespace
}  // namespace eng::test
