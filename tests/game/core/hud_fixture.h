#pragma once
// The battle scene with the HUD driven as a player would: clicks fed at the controls' screen
// points, a press in one frame and the release in the next.
#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "game/core/unit_queue_button.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {

class HudFixture : public BattleFixture {
 protected:
  void SetUp() override {
    RegisterHudComponents();
    BattleFixture::SetUp();
  }
  void TearDown() override {
    eng::InputFeed::Clear();
    BattleFixture::TearDown();
  }

  // Screen-space canvases lay out in pixels: the rectangle's centre is the screen point.
  static eng::Vector2 ScreenPointOf(const eng::Component* c) {
    auto* rt = c ? c->GetComponent<eng::RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr);
    return rt ? rt->worldRect().center() : eng::Vector2{};
  }
  static void Click(const eng::Component* c) {
    const eng::Vector2 p = ScreenPointOf(c);
    eng::InputFeed::MouseDown(p);
    Step();
    eng::InputFeed::MouseUp(p);
    Step();
  }

  static eng::Button* BuildButton(int index) {
    HudController* hud = Hud();
    if (!hud || index >= static_cast<int>(hud->unitBuildButtons.size())) return nullptr;
    return hud->unitBuildButtons[static_cast<size_t>(index)].get();
  }
  static UnitQueueButton* QueueButton(int index) {
    eng::Button* b = BuildButton(index);
    return b ? b->GetComponent<UnitQueueButton>() : nullptr;
  }
  static int Queued(UnitType t) {
    auto it = Friendly()->queuedCounts.find(t);
    return it == Friendly()->queuedCounts.end() ? 0 : it->second;
  }
};

}  // namespace game::testing
