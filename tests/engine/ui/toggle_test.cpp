/*
 * Drives toggles, alone and in a group of three, with simulated clicks and direct setter calls,
 * and compares the resulting values and change events. ToggleTest builds on UiTest: each toggle it
 * makes is a clickable image whose listener appends to events_, and the three in a group are read
 * back as a string such as "010". Two of the tests run several cases in one body, so they rebuild
 * the world by hand before each case.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

class ToggleTest : public UiTest {
 protected:
  Toggle* MakeToggle(const std::string& name, float x, bool on, ToggleGroup* group) {
    GameObject* go = MakeImage(name, nullptr, x, 100, 80, 80);
    Toggle* t = go->AddComponent<Toggle>();
    // The value is set before the toggle joins its group and before the listener exists, so
    // creating a toggle leaves no entry of its own in events_.
    t->SetIsOnWithoutNotify(on);
    t->set_group(group);
    t->onValueChanged.AddListener([this, name](bool v) { events_.push_back(name + (v ? ":on" : ":off")); });
    return t;
  }
  // Attack, defend and garrison side by side, as on the battle HUD.
  void MakeThree(bool allowSwitchOff, bool firstOn) {
    group_ = GameObject::Create("Group", canvas_->gameObject())->AddComponent<ToggleGroup>();
    group_->set_allowSwitchOff(allowSwitchOff);
    toggles_ = {MakeToggle("A", 100, firstOn, group_), MakeToggle("D", 200, false, group_),
                MakeToggle("G", 300, false, group_)};
  }
  std::string States() const {
    std::string s;
    for (Toggle* t : toggles_) s += t->isOn() ? '1' : '0';
    return s;
  }
  // Centre of toggle i: the squares are 80 wide, start at x = 100 and lie 100 apart, so toggle 1
  // covers 200 to 280 and is clicked at (240, 140).
  static Vector2 At(int i) { return {140.f + 100.f * i, 140}; }

  ToggleGroup* group_ = nullptr;
  std::vector<Toggle*> toggles_;
  Names events_;
};

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  struct Step {
    int click;
    std::string states;
    Names events;
  };
  struct Case {
    const char* name;
    bool allowSwitchOff;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"switch off not allowed",
       false,
       {{1, "010", {"A:off", "D:on"}},
        {1, "010", {}},  // the last one on stays on, quietly
        {2, "001", {"D:off", "G:on"}},
        {0, "100", {"G:off", "A:on"}}}},
      {"switch off allowed",
       true,
       {{1, "010", {"A:off", "D:on"}}, {1, "000", {"D:off"}}, {2, "001", {"G:on"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset(11, 1000.0);
    // The test framework has already run SetUp once; calling it again per case makes canvas_
    // belong to the new world before MakeThree uses it.
    SetUp();
    MakeThree(c.allowSwitchOff, true);
    Frames(1);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      // Cleared for each step, so the list compared below holds just what this step's click
      // caused.
      events_.clear();
      Click(At(c.steps[i].click));
      EXPECT_EQ(States(), c.steps[i].states);
      EXPECT_EQ(events_, c.steps[i].events);
    }
  }
}

TEST_F(ToggleTest, GroupStartsWithOneOnWhenSwitchingOffIsNotAllowed) {
  struct Case {
    bool allowSwitchOff;
    std::string states;
  };
  for (Case c : {Case{false, "100"}, Case{true, "000"}}) {
    SCOPED_TRACE(c.allowSwitchOff);
    Engine::Reset(11, 1000.0);
    SetUp();
    MakeThree(c.allowSwitchOff, false);
    Frames(1);
    EXPECT_EQ(States(), c.states);
  }
}

TEST_F(ToggleTest, JoiningAGroupWhileOnTurnsTheOthersOff) {
  MakeThree(false, true);
  Frames(1);
  Toggle* extra = MakeToggle("X", 400, true, nullptr);
  extra->set_group(group_);
  // extra is not in toggles_, so three zeros mean that A went off as soon as extra joined, with no
  // frame in between.
  EXPECT_EQ(States(), "000");
  EXPECT_TRUE(extra->isOn());
  EXPECT_EQ(group_->GetFirstActiveToggle(), extra);
}

TEST_F(ToggleTest, SettingTheValueNotifiesOnlyOnChange) {
  Toggle* t = MakeToggle("T", 100, false, nullptr);
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(events_.empty());
  t->set_isOn(true);
  EXPECT_TRUE(events_.empty());
  t->set_isOn(false);
  EXPECT_EQ(events_, Names{"T:off"});
}

TEST_F(ToggleTest, ClickFlipsOnlyWhileInteractable) {
  Toggle* t = MakeToggle("T", 100, false, nullptr);
  Click({140, 140});
  EXPECT_TRUE(t->isOn());
  t->set_interactable(false);
  // Were this click taken, the toggle would go off again and add T:off to the events.
  Click({140, 140});
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(events_, Names{"T:on"});
}

TEST_F(ToggleTest, TheCheckMarkShowsTheValue) {
  Toggle* t = MakeToggle("T", 100, false, nullptr);
  GameObject* mark = MakeImage("Check", t->gameObject(), 10, 10, 60, 60);
  t->set_graphic(mark->GetComponent<Image>());
  EXPECT_EQ(mark->GetComponent<Image>()->drawColor().a, 0.f);
  t->set_isOn(true);
  EXPECT_EQ(mark->GetComponent<Image>()->drawColor().a, 1.f);
}

}  // namespace
}  // namespace eng::test
