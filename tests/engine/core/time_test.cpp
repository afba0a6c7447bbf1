// Clocks, fixed steps and the order of the phases inside one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/engine/core/core_test_support.h"

namespace eng::testing {
namespace {

using ::testing::ElementsAreArray;

// Counts steps and remembers what the clocks said inside them.
class ClockProbe : public Component {
 public:
  ENG_COMPONENT(ClockProbe)
  void FixedUpdate() override {
    ++fixedSteps;
    // The flag is combined with its old value, so one bad step keeps it false for the rest of the
    // run and a single check at the end covers every step.
    fixedDeltaOk = fixedDeltaOk && Time::deltaTime() == Time::fixedDeltaTime() && Time::inFixedTimeStep();
  }
  void Update() override {
    ++updates;
    lastUpdateDelta = Time::deltaTime();
    updateOutsideFixed = updateOutsideFixed && !Time::inFixedTimeStep();
  }
  int fixedSteps = 0;
  int updates = 0;
  bool fixedDeltaOk = true;
  bool updateOutsideFixed = true;
  // Negative until the first Update, so a probe that was never updated cannot pass for one that
  // saw a zero delta.
  float lastUpdateDelta = -1;
};

// Removes engine hooks at the end of a test, so they do not leak into the next one.
class HookScope {
 public:
  int Add(FramePhase phase, std::function<void()> fn) {
    ids_.push_back(Engine::AddHook(phase, std::move(fn)));
    return ids_.back();
  }
  // Runs on every way out of the test, including the early return of a failed ASSERT.
  ~HookScope() {
    for (int id : ids_) Engine::RemoveHook(id);
  }

 private:
  std::vector<int> ids_;
};

using TimeTest = CoreTest;

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    float dt;
    int frames;
    int steps;
  };
  // The fixed step is 0.02 s, so one second of scaled time gives 50 steps. At scale 0.25, 240
  // frames of kFrame are 4 real seconds and 1 scaled second: 50 steps again.
  const Case cases[] = {
      {1.f, kFrame, 60, 50},   {0.5f, kFrame, 60, 25},  {0.f, kFrame, 60, 0},     {2.f, kFrame, 60, 100},
      {1.f, kFrame, 600, 500}, {0.5f, kFrame, 600, 250}, {0.25f, kFrame, 240, 50}, {1.f, 1.f / 30, 30, 50},
      {1.f, 0.02f, 50, 50},    {1.f, 0.005f, 200, 50},
      // Frames longer than the maximum count only the maximum: 1/3 s each.
      {1.f, 1.f, 3, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", dt " << c.dt << ", " << c.frames << " frames");
    // Reset comes before the scale is set and the probe is made, so each case counts from the same
    // starting clock.
    Engine::Reset(1234, 1000.0);
    Time::set_timeScale(c.timeScale);
    auto* probe = GameObject::Create("P")->AddComponent<ClockProbe>();
    int physicsSteps = 0;
    // Declared after physicsSteps and so destroyed before it: the hook holds a reference to the
    // counter and must be gone first.
    HookScope hooks;
    hooks.Add(FramePhase::Physics, [&] { ++physicsSteps; });
    Frames(c.frames, c.dt);
    EXPECT_EQ(probe->fixedSteps, c.steps);
    // The physics hook runs once per fixed step, not once per frame.
    EXPECT_EQ(physicsSteps, c.steps);
    EXPECT_TRUE(probe->fixedDeltaOk);
    EXPECT_TRUE(probe->updateOutsideFixed);
    // Update follows frames and not scaled time, so it still runs 60 times at scale 0, where no
    // fixed step happens.
    EXPECT_EQ(probe->updates, c.frames);
  }
}

TEST_F(TimeTest, ChangingTheScaleOrTheStepMidRun) {
  auto* probe = GameObject::Create("P")->AddComponent<ClockProbe>();
  Frames(60);
  EXPECT_EQ(probe->fixedSteps, 50);
  // At scale 0 the count stays at 50. Halving the step to 0.01 s then doubles the rate, and 60
  // more frames add 100 to reach 150.
  Time::set_timeScale(0);
  Frames(60);
  EXPECT_EQ(probe->fixedSteps, 50);
  Time::set_timeScale(1);
  Time::set_fixedDeltaTime(0.01f);
  Frames(60);
  EXPECT_EQ(probe->fixedSteps, 150);
  Time::set_timeScale(-3);  // clamped to 0
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(TimeTest, ClocksAdvanceByTheFrame) {
  struct Case {
    float timeScale;
    float dt;
    int frames;
  };
  const Case cases[] = {{1.f, kFrame, 60}, {0.5f, kFrame, 60}, {0.f, kFrame, 30}, {1.f, 0.5f, 4}, {2.f, 0.1f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << ", dt " << c.dt);
    Engine::Reset(1234, 1000.0);
    EXPECT_EQ(Time::timeAsDouble(), 1000.0);
    EXPECT_EQ(Time::frameCount(), 0);
    Time::set_timeScale(c.timeScale);
    auto* probe = GameObject::Create("P")->AddComponent<ClockProbe>();
    Frames(c.frames, c.dt);
    // The clamp comes before the scale and applies to scaled time only. With a maximum of 1/3 s,
    // four frames of 0.5 s move the game clock by 4/3 s but the unscaled clock by the full 2 s.
    const double clamped = std::min(c.dt, Time::maximumDeltaTime);
    const double scaledDt = clamped * c.timeScale;
    EXPECT_NEAR(Time::timeAsDouble(), 1000.0 + c.frames * scaledDt, 1e-4);
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), 1000.0 + c.frames * c.dt, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1000.0 + c.frames * c.dt, 1e-3);
    // Counts from zero after the reset, unlike the other clocks, which start at 1000.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), c.frames * scaledDt, 1e-3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(scaledDt));
    EXPECT_FLOAT_EQ(probe->lastUpdateDelta, static_cast<float>(scaledDt));
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.dt);
    EXPECT_EQ(Time::frameCount(), c.frames);
    EXPECT_FALSE(Time::inFixedTimeStep());
  }
}

// The coroutine keeps only the pointer between resumes, so the log must outlive it. Each entry is
// written after a wait and so marks the phase in which the coroutine was resumed.
Coroutine PhaseSequence(HookLog* log) {
  co_await NextFrame();
  log->push_back("coroutine");
  co_await EndOfFrame();
  log->push_back("end-of-frame coroutine");
}

TEST_F(TimeTest, PhasesOfAFrameRunInOrder) {
  HookScope hooks;
  hooks.Add(FramePhase::FrameStart, [&] { log.push_back("frame start"); });
  hooks.Add(FramePhase::Physics, [&] { log.push_back("physics"); });
  hooks.Add(FramePhase::Animation, [&] { log.push_back("animation"); });
  hooks.Add(FramePhase::EndOfFrame, [&] { log.push_back("end of frame"); });
  hooks.Add(FramePhase::Draw, [&] { log.push_back("draw"); });
  GameObject* a = Recorded("A", nullptr, true);
  auto* r = a->GetComponent<Recorder>();
  // A delay of zero does not run the call on the spot; it waits for the next frame and comes right
  // after Update.
  r->Invoke([this] { log.push_back("invoke"); }, 0);
  r->StartCoroutine(PhaseSequence(&log));
  GameObject* doomed = Recorded("D");
  // D is marked for destruction before its first frame. It still gets its Start there and is torn
  // down after the end of frame hooks but before drawing.
  Destroy(doomed);
  // Drops whatever setting up has logged, so the list below holds this one frame only.
  log.clear();

  Engine::Frame(0.025f);  // one fixed step
  EXPECT_THAT(log, ElementsAreArray(HookLog{"frame start", "A.Start", "D.Start", "A.FixedUpdate", "physics",
                                            "A.Update", "invoke", "coroutine", "animation", "A.LateUpdate",
                                            "end-of-frame coroutine", "end of frame", "D.OnDisable",
                                            "D.OnDestroy", "draw"}));
}

TEST_F(TimeTest, RemovedHooksStopRunning) {
  int calls = 0;
  int id = Engine::AddHook(FramePhase::FrameStart, [&] { ++calls; });
  Frames(2);
  Engine::RemoveHook(id);
  Frames(2);
  EXPECT_EQ(calls, 2);
  // A hook may remove itself while it runs.
  int selfCalls = 0;
  int self = 0;
  // The lambda reads self by reference when it runs. That works because no frame runs until
  // AddHook has returned and the id is stored.
  self = Engine::AddHook(FramePhase::Draw, [&] {
    ++selfCalls;
    Engine::RemoveHook(self);
  });
  Frames(3);
  EXPECT_EQ(selfCalls, 1);
}

}  // namespace
}  // namespace eng::testing
