// Delayed and repeated calls: scaled time, names, cancelling, and the owner's life.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Answers "Fire" and "Reload" by name, as a data-driven call would reach it.
class Gun : public Component {
 public:
  ENG_COMPONENT(Gun)
  bool HandleMessage(std::string_view method, const std::string& arg) override {
    if (method == "Fire") {
      shots.push_back(Time::frameCount());
      return true;
    }
    if (method == "Reload") {
      reloads.push_back(arg);
      return true;
    }
    // False means the name was not understood. The tests for "Jam" and "Dance" depend on this
    // return.
    return false;
  }
  std::vector<int> shots;  // frame of each call
  std::vector<std::string> reloads;
};

class InvokeTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    gun = GameObject::Create("Gun")->AddComponent<Gun>();
  }
  // Frames (1-based) in which the counter went up, over a run of frames.
  std::vector<int> FramesWithCalls(const int& counter, int frames) {
    std::vector<int> out;
    int before = counter;
    for (int f = 1; f <= frames; ++f) {
      Engine::Frame(kFrame);
      // Catches up one call at a time, so two calls in the same frame put that frame in the list
      // twice. The counter is a reference because scheduled calls raise it while Engine::Frame
      // runs.
      for (; before < counter; ++before) out.push_back(f);
    }
    return out;
  }
  Gun* gun = nullptr;
};

TEST_F(InvokeTest, DelayedCallsRunInScaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    float delay;
    float rate;  // 0: once
    int frames;
    std::vector<int> expected;
  };
  // At 60 frames a second, scaled time t is reached in frame ceil(t * 60 / scale).
  const std::vector<Case> cases = {
      {"once", 1.f, 0.105f, 0, 60, {7}},
      {"once, half speed", 0.5f, 0.105f, 0, 60, {13}},
      {"once, double speed", 2.f, 0.105f, 0, 60, {4}},
      {"once, paused", 0.f, 0.105f, 0, 120, {}},
      {"once, no delay: the next frame", 1.f, 0.f, 0, 5, {1}},
      {"repeating", 1.f, 0.105f, 0.25f, 60, {7, 22, 37, 52}},
      {"repeating, half speed", 0.5f, 0.105f, 0.25f, 60, {13, 43}},
      {"repeating, paused", 0.f, 0.105f, 0.25f, 60, {}},
  };
  // The non-zero delays stay clear of frame boundaries, so float rounding can't shift a result. At
  // full speed 0.105 s is 6.3 frames and lands in frame 7, then 0.355 s is 21.3 and lands in 22.
  // At half speed these take 12.6 and 42.6 frames, giving 13 and 43; the third call, at 72.6,
  // falls outside the run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset(1234, 1000.0);
    Time::set_timeScale(c.timeScale);
    auto* host = GameObject::Create("Host")->AddComponent<Recorder>();
    int calls = 0;
    if (c.rate > 0) {
      host->InvokeRepeating([&] { ++calls; }, c.delay, c.rate);
    } else {
      host->Invoke([&] { ++calls; }, c.delay);
    }
    EXPECT_EQ(FramesWithCalls(calls, c.frames), c.expected);
  }
}

TEST_F(InvokeTest, ByNameThroughHandleMessage) {
  // 0.04 s is 2.4 frames, so the single call comes in frame 3. The repeating one is due at 29.4
  // and 59.4 frames, so it comes in 30 and 60, and it alone keeps "Fire" pending at the end.
  gun->Invoke("Fire", 0.04f);
  gun->InvokeRepeating("Fire", 0.49f, 0.5f);
  Frames(60);
  EXPECT_THAT(gun->shots, ElementsAre(3, 30, 60));
  EXPECT_TRUE(gun->IsInvoking("Fire"));
  EXPECT_FALSE(gun->IsInvoking("Reload"));
}

TEST_F(InvokeTest, AnUnknownNameIsReportedNotFatal) {
  LogCapture logs;
  // HandleMessage returns false for this name. That must give one warning with both object and
  // method in it, raise no error and leave nothing pending; the second frame would show a repeat.
  gun->Invoke("Jam", 0);
  Frames(2);
  EXPECT_EQ(logs.Warnings({"Gun", "Jam"}), 1);
  EXPECT_EQ(World::Get().errorCount(), 0);
  EXPECT_FALSE(gun->IsInvoking());
}

TEST_F(InvokeTest, CancelAndIsInvoking) {
  struct Case {
    const char* name;
    std::function<void(Gun*)> cancel;
    bool fireLeft, reloadLeft, unnamedLeft;
  };
  const Case cases[] = {
      {"nothing cancelled", [](Gun*) {}, true, true, true},
      {"one name", [](Gun* g) { g->CancelInvoke("Fire"); }, false, true, true},
      {"a name nobody uses", [](Gun* g) { g->CancelInvoke("Nothing"); }, true, true, true},
      {"everything", [](Gun* g) { g->CancelInvoke(); }, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset(1234, 1000.0);
    gun = GameObject::Create("Gun")->AddComponent<Gun>();
    int named = 0, unnamed = 0;
    gun->InvokeRepeating("Fire", 0.1f, 0.1f);
    // The name is a handle for CancelInvoke and IsInvoking. What runs is the lambda, so the calls
    // show up in `named` and not in the gun's reloads.
    gun->InvokeRepeating([&] { ++named; }, 0.1f, 0.1f, "Reload");
    gun->InvokeRepeating([&] { ++unnamed; }, 0.1f, 0.1f);
    EXPECT_TRUE(gun->IsInvoking());
    Frames(10);
    c.cancel(gun);
    EXPECT_EQ(gun->IsInvoking("Fire"), c.fireLeft);
    EXPECT_EQ(gun->IsInvoking("Reload"), c.reloadLeft);
    EXPECT_EQ(gun->IsInvoking(), c.fireLeft || c.reloadLeft || c.unnamedLeft);
    // Counts are taken after the cancel. The next 30 frames have room for about five calls at 0.1
    // s each, so a count that grows means the call is still scheduled.
    size_t shots = gun->shots.size();
    int n = named, u = unnamed;
    Frames(30);
    EXPECT_EQ(gun->shots.size() > shots, c.fireLeft);
    EXPECT_EQ(named > n, c.reloadLeft);
    EXPECT_EQ(unnamed > u, c.unnamedLeft);
  }
}

TEST_F(InvokeTest, AOneShotCallIsNoLongerPendingOnceItRan) {
  gun->Invoke("Fire", 0.1f);
  EXPECT_TRUE(gun->IsInvoking("Fire"));
  Frames(10);
  EXPECT_EQ(gun->shots.size(), 1u);
  EXPECT_FALSE(gun->IsInvoking("Fire"));
  EXPECT_FALSE(gun->IsInvoking());
}

TEST_F(InvokeTest, CallsSurviveDisablingAndStopWithTheOwner) {
  struct Case {
    const char* name;
    std::function<void(Gun*)> act;
    bool keepsFiring;
  };
  const Case cases[] = {
      {"component disabled", [](Gun* g) { g->set_enabled(false); }, true},
      {"component destroyed", [](Gun* g) { Destroy(g); }, false},
      {"component destroyed at once", [](Gun* g) { DestroyImmediate(g); }, false},
      {"object destroyed", [](Gun* g) { Destroy(g->gameObject()); }, false},
      {"scene unloaded", [](Gun*) { World::Get().DestroySceneObjects(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset(1234, 1000.0);
    gun = GameObject::Create("Gun")->AddComponent<Gun>();
    int calls = 0;
    gun->InvokeRepeating("Fire", 0.1f, 0.1f);
    gun->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
    Frames(10);
    // At 0.1 s apart, the first two calls fall near frames 6 and 12, so exactly one has run after
    // ten frames.
    ASSERT_EQ(calls, 1);
    c.act(gun);
    Frames(30);
    // Only the local counter is read here, because in four of the five cases the gun has been
    // destroyed by now and its shots are out of reach.
    EXPECT_EQ(calls > 1, c.keepsFiring);
  }
}

TEST_F(InvokeTest, CallsDueInTheSameFrameRunInDueOrderThenInOrderOfScheduling) {
  std::vector<std::string> order;
  gun->Invoke([&] { order.push_back("late"); }, 0.3f);
  gun->Invoke([&] { order.push_back("early 1"); }, 0.1f);
  gun->Invoke([&] { order.push_back("early 2"); }, 0.1f);
  gun->Invoke([&] { order.push_back("middle"); }, 0.2f);
  // One frame of 0.31 s passes all four due times at once, so the result depends on sorting alone.
  // "late" is scheduled first and still has to run last.
  Engine::Frame(0.31f);
  EXPECT_THAT(order, ElementsAre("early 1", "early 2", "middle", "late"));
}

TEST_F(InvokeTest, ACallMayScheduleAndCancelOthers) {
  std::vector<std::string> order;
  auto note = [&](const char* what) { order.push_back(what + std::string("@") + std::to_string(Time::frameCount())); };
  gun->InvokeRepeating(
      [&] {
        note("tick");
        // On the second tick the ticker cancels itself from inside its own call. The rest of the
        // lambda still runs, so one more follow-up is scheduled, and as the follow-ups have no
        // name this cancel doesn't touch them.
        if (order.size() >= 2) gun->CancelInvoke("ticker");
        // Scheduled from inside a call: waits for the next frame even without a delay.
        gun->Invoke([&] { note("follow-up"); }, 0.f);
      },
      0.f, kFrame, "ticker");
  Frames(10);
  EXPECT_THAT(order, ElementsAreArray({"tick@1", "tick@2", "follow-up@2", "follow-up@3"}));
  EXPECT_FALSE(gun->IsInvoking());
}

TEST_F(InvokeTest, MessagesByObjectName) {
  auto* second = gun->gameObject()->AddComponent<Gun>();
  EXPECT_TRUE(World::Get().SendMessageTo("Gun", "Reload", "full"));
  EXPECT_THAT(gun->reloads, ElementsAre("full"));
  EXPECT_THAT(second->reloads, ElementsAre("full"));  // every component of the object hears it
  EXPECT_FALSE(World::Get().SendMessageTo("Gun", "Dance", ""));
  EXPECT_FALSE(World::Get().SendMessageTo("Nobody", "Reload", ""));
  // An inactive object isn't reached by name, so the result is false even though both guns know
  // "Reload".
  gun->gameObject()->SetActive(false);
  EXPECT_FALSE(World::Get().SendMessageTo("Gun", "Reload", "again"));
}

}  // namespace
}  // namespace eng::testing
