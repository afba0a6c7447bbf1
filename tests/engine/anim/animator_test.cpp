// The Animator state machine: transitions, timing, keyed actions and its data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/install_animation.h"
#include "engine/core/field_reader.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::LogRecorder;
using nlohmann::json;

//   Idle (1 s, loop) --Fire trigger--> Fire (0.5 s) --exit--> Idle
//   Any --On == true--> Lit (2 s, loop) --On == false--> Idle;  Once (0.4 s) has no way out.
//   Fire shows the child "Flash" at 0, sends "Shot" at 0.25 and hides "Flash" at its end.
json ControllerJson() {
  // The text is parsed anew on each call, so a test may damage its own copy without touching the
  // others. The last action of Fire sits exactly on the state's length, which is still allowed.
  return json::parse(R"({
    "defaultState": "Idle",
    "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "On", "type": "bool"}],
    "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Fire", "length": 0.5, "actions": [
        {"time": 0, "activate": "Flash"},
        {"time": 0.25, "message": "Shot", "arg": "bang"},
        {"time": 0.5, "deactivate": "Flash"}
      ]},
      {"name": "Lit", "length": 2, "loop": true},
      {"name": "Once", "length": 0.4}
    ],
    "transitions": [
      {"from": "Idle", "to": "Fire", "trigger": "Fire"},
      {"from": "Fire", "to": "Idle", "exit": true},
      {"from": "Any", "to": "Lit", "bool": "On", "value": true},
      {"from": "Lit", "to": "Idle", "bool": "On", "value": false}
    ]
  })");
}

// The controller is loaded once and shared by all animators in these tests. That works because it
// is const: the current state, the time and the parameter values live in each Animator.
std::shared_ptr<const eng::AnimatorController> Controller() {
  static auto c = eng::AnimatorController::LoadFromJson(ControllerJson(), "Turret");
  return c;
}

class ShotCounter : public eng::Component {
 public:
  ENG_COMPONENT(ShotCounter)
  std::vector<std::string> args;
  // Returning false for other names tells the sender that this component did not take the message.
  bool HandleMessage(std::string_view method, const std::string& arg) override {
    if (method != "Shot") return false;
    args.push_back(arg);
    return true;
  }
};

class AnimatorTest : public anim_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    eng::InstallAnimation();
    go_ = eng::GameObject::Create("Turret");
    flash_ = eng::GameObject::Create("Flash", go_);
    // The child starts hidden, so seeing it active proves that the action at time 0 of Fire has
    // run.
    flash_->SetActive(false);
    shots_ = go_->AddComponent<ShotCounter>();
    anim_ = go_->AddComponent<eng::Animator>();
    // Setting the controller enters its default state at once, which is why tests may expect Idle
    // before any frame has passed.
    anim_->set_controller(Controller());
  }
  eng::GameObject* go_ = nullptr;
  eng::GameObject* flash_ = nullptr;
  ShotCounter* shots_ = nullptr;
  eng::Animator* anim_ = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesOnOnceAndIsUsedUp) {
  ASSERT_NE(Controller(), nullptr);
  EXPECT_TRUE(anim_->IsInState("Idle"));
  anim_->SetTrigger("Fire");
  Frames(1);
  EXPECT_TRUE(anim_->IsInState("Fire"));
  Frames(35);  // Fire ended at 0.5 s and went back to Idle
  EXPECT_TRUE(anim_->IsInState("Idle"));
  // Idle leaves on the trigger alone here, so half a second more in Idle would not be possible if
  // the trigger were still set.
  Frames(30);
  EXPECT_TRUE(anim_->IsInState("Idle")) << "the trigger was consumed by the first transition";
  anim_->SetTrigger("Fire");
  // Withdrawing the trigger before a frame runs leaves nothing for the transition to find.
  anim_->ResetTrigger("Fire");
  Frames(1);
  EXPECT_TRUE(anim_->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesIt) {
  // Once can be left just by the transition from Any, which needs On, so the trigger finds no
  // taker in this state.
  anim_->Play("Once");
  anim_->SetTrigger("Fire");
  Frames(5);
  EXPECT_TRUE(anim_->IsInState("Once"));
  // Play changes the state but keeps a waiting trigger, and the next frame uses it.
  anim_->Play("Idle");
  Frames(1);
  EXPECT_TRUE(anim_->IsInState("Fire")) << "a trigger stays set until a transition takes it";
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheValue) {
  anim_->SetBool("On", true);
  EXPECT_TRUE(anim_->GetBool("On"));
  // The transition is taken first and the step then counts for the new state: Lit has played 0.1
  // after this call. With the two steps of 0.5 below that makes 1.1 of its 2 s, or 0.55.
  anim_->Advance(0.1f);
  EXPECT_TRUE(anim_->IsInState("Lit"));
  anim_->Advance(0.5f);
  anim_->Advance(0.5f);
  EXPECT_TRUE(anim_->IsInState("Lit"));
  EXPECT_NEAR(anim_->GetCurrentNormalizedTime(), 0.55f, 1e-4) << "an Any transition does not restart its own target";
  anim_->SetBool("On", false);
  anim_->Advance(0.1f);
  EXPECT_TRUE(anim_->IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTransitionAtTheEndOfTheStateCarriesTheRest) {
  // Fire lasts 0.5 s and Idle 1 s. Two steps of 0.2 stand at 0.4 / 0.5 = 0.8; a third reaches 0.6
  // and takes 0.1 into Idle. Landing exactly on 0.5 already leaves Fire, with nothing left over.
  // One step of 1.7 carries 1.2 into Idle, which reads 1.2 because the normalized time of a loop
  // is not wrapped.
  const struct {
    float dt;
    int steps;
    const char* state;
    float normalized;
  } cases[] = {
      {0.2f, 2, "Fire", 0.8f},
      {0.2f, 3, "Idle", 0.1f},
      {0.5f, 1, "Idle", 0.0f},
      {1.7f, 1, "Idle", 1.2f},
  };
  for (auto c : cases) {
    anim_->Play("Fire");
    for (int i = 0; i < c.steps; ++i) anim_->Advance(c.dt);
    EXPECT_EQ(anim_->GetCurrentStateName(), c.state) << c.dt << " x " << c.steps;
    EXPECT_NEAR(anim_->GetCurrentNormalizedTime(), c.normalized, 1e-4) << c.dt << " x " << c.steps;
  }
}

TEST_F(AnimatorTest, NormalizedTimeKeepsGrowingPastTheEnd) {
  anim_->Play("Once");
  anim_->Advance(0.6f);
  EXPECT_TRUE(anim_->IsInState("Once"));
  EXPECT_NEAR(anim_->GetCurrentNormalizedTime(), 1.5f, 1e-4) << "what code waiting for > 1 relies on";
  // The second argument is a share of the state's length, not seconds. Idle lasts 1 s, so 0.5 +
  // 2.0 / 1 gives 2.5, whole loops included.
  anim_->Play("Idle", 0.5f);
  anim_->Advance(2.0f);
  EXPECT_NEAR(anim_->GetCurrentNormalizedTime(), 2.5f, 1e-4);
}

TEST_F(AnimatorTest, KeyedActionsShowAndHideAChildAndSendMessages) {
  anim_->SetTrigger("Fire");
  Frames(1);
  EXPECT_TRUE(flash_->activeSelf()) << "shown at time 0 of Fire";
  EXPECT_TRUE(shots_->args.empty());
  // A frame is a sixtieth of a second, so with the first one this makes 16 frames, about 0.27 s,
  // just past the message at 0.25.
  Frames(15);
  EXPECT_EQ(shots_->args, (std::vector<std::string>{"bang"}));
  EXPECT_TRUE(flash_->activeSelf());
  // After 31 frames the end at 0.5 has been crossed. The action at the end has to run before the
  // exit transition leaves the state, or the flash would stay on in Idle.
  Frames(15);
  EXPECT_FALSE(flash_->activeSelf()) << "hidden at the end of Fire";
  EXPECT_TRUE(anim_->IsInState("Idle"));
  EXPECT_EQ(shots_->args.size(), 1u);
}

TEST_F(AnimatorTest, ActionsOfSkippedTimeStillRunInOrder) {
  anim_->Play("Fire");
  // One step crosses both the action at 0 and the one at 0.25, and neither may be lost however
  // long the step is.
  anim_->Advance(0.3f);
  EXPECT_TRUE(flash_->activeSelf());
  EXPECT_EQ(shots_->args.size(), 1u);
  // 0.8 of Fire is 0.4 s, and actions before the starting point are not made up for.
  anim_->Play("Fire", 0.8f);  // past the message: starting there skips it
  // The step goes from 0.4 to 0.6, beyond the end of Fire, and the hiding at 0.5 still runs on the
  // way out.
  anim_->Advance(0.2f);
  EXPECT_EQ(shots_->args.size(), 1u);
  EXPECT_FALSE(flash_->activeSelf());
}

TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsPaused) {
  auto* menu = eng::GameObject::Create("Menu")->AddComponent<eng::Animator>();
  menu->set_controller(Controller());
  menu->set_useUnscaledTime(true);
  menu->Play("Once");
  anim_->Play("Once");
  eng::Time::set_timeScale(0);
  // Twelve frames are 0.2 s of real time, half of the 0.4 s that Once lasts.
  Frames(12);
  // The time scale is global, so it is put back before the checks and does not stay at 0 for what
  // runs next.
  eng::Time::set_timeScale(1);
  EXPECT_NEAR(menu->GetCurrentNormalizedTime(), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(anim_->GetCurrentNormalizedTime(), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorStopsAndRestartsFromTheDefaultWhenEnabled) {
  anim_->SetBool("On", true);
  Frames(3);
  ASSERT_TRUE(anim_->IsInState("Lit"));
  anim_->set_enabled(false);
  float t = anim_->GetCurrentNormalizedTime();
  Frames(10);
  EXPECT_FLOAT_EQ(anim_->GetCurrentNormalizedTime(), t);
  // By default, enabling starts over completely: state, time and parameters. If On had survived,
  // the transition from Any would lead straight back to Lit.
  anim_->set_enabled(true);
  EXPECT_TRUE(anim_->IsInState("Idle"));
  EXPECT_FALSE(anim_->GetBool("On"));
  EXPECT_FLOAT_EQ(anim_->GetCurrentNormalizedTime(), 0);

  anim_->set_keepStateOnDisable(true);
  anim_->Play("Once");
  Frames(6);
  // Switching off the whole object counts as a disable too, and keepStateOnDisable has to cover
  // that way as well.
  go_->SetActive(false);
  go_->SetActive(true);
  EXPECT_TRUE(anim_->IsInState("Once")) << "kept across a disable";
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndIgnored) {
  LogRecorder log;
  anim_->SetTrigger("On");  // a bool, not a trigger
  anim_->SetBool("Fire", true);
  anim_->SetTrigger("Nope");
  anim_->Play("Nowhere");
  // Reading an unknown parameter gives false and warns as well, which is the fourth warning after
  // the three setters. An unknown state in Play is an error instead.
  EXPECT_FALSE(anim_->GetBool("Nope"));
  EXPECT_EQ(log.Warnings({"Turret"}), 4);
  EXPECT_EQ(log.Errors({"Turret", "Nowhere"}), 1);
  EXPECT_TRUE(anim_->IsInState("Idle"));
}

TEST_F(AnimatorTest, CopiesRunOnTheirOwn) {
  anim_->SetBool("On", true);
  Frames(1);
  eng::GameObject* copyGo = eng::Instantiate(go_);
  auto* copy = copyGo->GetComponent<eng::Animator>();
  ASSERT_NE(copy, nullptr);
  // Neither the state Lit nor the value of On is carried over, although the original holds both at
  // the moment of copying.
  EXPECT_TRUE(copy->IsInState("Idle")) << "a new object starts from the default";
  copy->SetTrigger("Fire");
  Frames(1);
  EXPECT_TRUE(copy->IsInState("Fire"));
  EXPECT_TRUE(anim_->IsInState("Lit"));
  // Actions look up their child below the animator's own object. If the copy kept a link to the
  // original's child, the wrong flash would light up.
  EXPECT_TRUE(copyGo->transform()->Find("Flash")->gameObject()->activeSelf());
  EXPECT_FALSE(flash_->activeSelf()) << "the copy's action hit its own child";
}

// ---- data --------------------------------------------------------------------------------

TEST(AnimatorControllerData, MalformedControllersAreRefusedWithFileAndPath) {
  // Each case breaks one thing in a controller that is otherwise valid, and path is the place the
  // error has to name. For example, an action at 0.9 lies beyond Fire's 0.5 s, and adding exit
  // beside a trigger gives one transition two conditions.
  const struct {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* path;
  } cases[] = {
      {"no states", [](json& j) { j.erase("states"); }, "states: missing"},
      {"state without length", [](json& j) { j["states"][0].erase("length"); }, "states[0].length"},
      {"zero length", [](json& j) { j["states"][3]["length"] = 0; }, "states[3].length"},
      {"duplicate state", [](json& j) { j["states"][2]["name"] = "Idle"; }, "states[2].name"},
      {"action after the end", [](json& j) { j["states"][1]["actions"][1]["time"] = 0.9; }, "states[1].actions[1].time"},
      {"action of two kinds", [](json& j) { j["states"][1]["actions"][0]["message"] = "X"; }, "states[1].actions[0]"},
      {"unknown default", [](json& j) { j["defaultState"] = "Nap"; }, "defaultState"},
      {"unknown parameter type", [](json& j) { j["parameters"][0]["type"] = "float"; }, "parameters[0].type"},
      {"transition to unknown state", [](json& j) { j["transitions"][0]["to"] = "Nap"; }, "transitions[0].to"},
      {"trigger that is a bool", [](json& j) { j["transitions"][0]["trigger"] = "On"; }, "transitions[0].trigger"},
      {"two conditions", [](json& j) { j["transitions"][0]["exit"] = true; }, "transitions[0]"},
      {"exit from Any", [](json& j) { j["transitions"][1]["from"] = "Any"; }, "transitions[1].exit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json j = ControllerJson();
    c.breakIt(j);
    LogRecorder log;
    EXPECT_EQ(eng::AnimatorController::LoadFromJson(j, "Broken", "broken.json"), nullptr);
    // Exactly one error is wanted, so a single mistake must not bring further messages after it,
    // and the message has to name both the file and the place.
    EXPECT_EQ(log.Errors({"broken.json", c.path}), 1) << log.All();
  }
}

class AnimatorDataFolder : public anim_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    saved_ = eng::DataRoot();
    root_ = anim_test::ScratchFolder();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "animators");
    eng::SetDataRoot(root_);
    // The cache is emptied after the root has changed, so that Find reads from the scratch folder
    // instead of returning a controller loaded earlier.
    eng::AnimatorController::ClearCache();
  }
  void TearDown() override {
    eng::SetDataRoot(saved_);
    // The controllers read from the scratch folder must not be found by later tests once the real
    // data root is back.
    eng::AnimatorController::ClearCache();
    std::filesystem::remove_all(root_);
    WorldTest::TearDown();
  }
  std::filesystem::path saved_, root_;
};

TEST_F(AnimatorDataFolder, EditorFieldNamesAFileOrHoldsTheControllerItself) {
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before anything reads it.
  std::ofstream(root_ / "animators" / "Blink.json") << ControllerJson().dump();
  auto* go = eng::GameObject::Create("Button");
  auto* byName = go->AddComponent<eng::Animator>();
  json named = json::parse(R"({"controller": "Blink", "speed": 2})");
  eng::FieldReader r1(named, "hud.json", "objects[3].components[1]", nullptr);
  byName->ReadFields(r1);
  ASSERT_NE(byName->controller(), nullptr);
  EXPECT_EQ(byName->controller(), eng::AnimatorController::Find("Blink")) << "shared through the cache";
  byName->Play("Once");
  byName->Advance(0.1f);
  // At speed 2 a step of 0.1 plays 0.2 of the 0.4 s.
  EXPECT_NEAR(byName->GetCurrentNormalizedTime(), 0.5f, 1e-4) << "speed 2";

  auto* inline_ = go->AddComponent<eng::Animator>();
  // Here the field holds the controller as an object instead of a file name, and the same field
  // accepts both forms.
  json fields = json{{"controller", ControllerJson()}, {"useUnscaledTime", true}};
  eng::FieldReader r2(fields, "hud.json", "objects[3].components[2]", nullptr);
  inline_->ReadFields(r2);
  ASSERT_NE(inline_->controller(), nullptr);
  EXPECT_TRUE(inline_->useUnscaledTime());
  EXPECT_TRUE(inline_->IsInState("Idle"));

  LogRecorder log;
  json broken = ControllerJson();
  broken["states"][0]["length"] = -1;
  json badFields = json{{"controller", broken}};
  eng::FieldReader r3(badFields, "hud.json", "objects[3].components[3]", nullptr);
  auto* bad = go->AddComponent<eng::Animator>();
  bad->ReadFields(r3);
  EXPECT_EQ(bad->controller(), nullptr);
  // The message joins the place of the field in the outer file with the place inside the
  // controller, so a mistake in an inline controller can be found in the file that holds it.
  EXPECT_EQ(log.Errors({"hud.json", "objects[3].components[3].controller", "states[0].length"}), 1) << log.All();
  // An animator whose controller was refused stays usable: calls on it do nothing and its state
  // name is empty.
  bad->SetTrigger("Fire");
  bad->Advance(0.1f);  // nothing to run, nothing breaks
  EXPECT_EQ(bad->GetCurrentStateName(), "");

  json missing = json::parse(R"({"controller": "Nope"})");
  eng::FieldReader r4(missing, "hud.json", "objects[3].components[4]", nullptr);
  go->AddComponent<eng::Animator>()->ReadFields(r4);
  EXPECT_EQ(log.Errors({"hud.json", "objects[3].components[4].controller", "Nope"}), 1) << log.All();
}

}  // namespace
