/*
 * Steps the engine frame by frame and checks what tweens write, when their callbacks run and how
 * they end. A tween is set up by chained calls, reads its start value when it starts and ends by
 * completing, by being killed or by losing its target. At 60 frames a second a tween of 1 s takes
 * 60 frames, so the expected values follow from frame counts. ActiveCount, Kill and KillAll work
 * on a list shared by all tweens, which the fixture empties around each test.
 */
#include <vector>

#include "tests/engine/render/test_support.h"
#include "tests/engine/tween/tween_fixture.h"

using tweentest::kDt;
using tweentest::TweenFixture;

namespace {

// ---- progress over time --------------------------------------------------------------------

TEST_F(TweenFixture, RunsFromTheCurrentValueToTheEndInItsDuration) {
  value = 2;
  eng::Tween t = FloatTo(10, 0.5f);
  value = 4;  // the start is read when the tween starts, on the next frame
  Frames(1);
  // 0.5 s is 30 frames and the way to go is 10 - 4 = 6, so one frame gives 4.2 and fifteen give 7.
  EXPECT_NEAR(value, 4 + 6 * (kDt / 0.5f), 1e-4);
  Frames(14);
  EXPECT_NEAR(value, 7, 1e-4);
  EXPECT_TRUE(t.IsActive());
  Frames(15);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_FALSE(t.IsActive());
  // The handle still answers after the tween has ended, and tells that it ran to its end.
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenFixture, EaseShapesTheProgress) {
  eng::Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 100, 1).SetEase(eng::Ease::InQuad);
  Frames(30);
  EXPECT_NEAR(value, 25, 1e-2);
  // The first tween is only half done and would go on writing to the same variable.
  eng::Tween::KillAll();
  value = 0;
  eng::Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 100, 1);
  Frames(30);
  EXPECT_NEAR(value, 75, 1e-2) << "OutQuad is the default";
}

TEST_F(TweenFixture, CustomCurveReplacesTheEase) {
  FloatTo(10, 1).SetEase([](float t) { return t < 0.5f ? 0.f : 1.f; });
  // The curve jumps at frame 30. Frames 29 and 31 lie on either side, so rounding in the summed
  // frame times cannot tip the result.
  Frames(29);
  EXPECT_FLOAT_EQ(value, 0);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenFixture, DelayHoldsTheStartBack) {
  value = 1;
  int starts = 0;
  eng::Tween t = FloatTo(3, 0.5f).SetDelay(0.25f).OnStart([&] { ++starts; });
  Frames(15);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(starts, 0);
  value = 2;  // changed during the delay: the tween starts from here
  Frames(15);
  // The delay took 15 frames and the tween has run 15 of its 30: 2 + (3 - 2) * 0.5 = 2.5. Starting
  // from the old value of 1 would give 2.
  EXPECT_NEAR(value, 2.5f, 1e-3);
  EXPECT_EQ(starts, 1);
  Frames(15);
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenFixture, ZeroDurationJumpsToTheEnd) {
  int completes = 0;
  FloatTo(5, 0).OnComplete([&] { ++completes; });
  // Zero duration still goes through a normal end: one frame sets the value and runs OnComplete.
  Frames(1);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(completes, 1);
}

// ---- loops ---------------------------------------------------------------------------------

struct LoopCase {
  const char* name;
  int loops;
  eng::LoopType type;
  // The frame numbers must rise within a row, because the test only steps forward.
  std::vector<std::pair<int, float>> frameValue;  // after n frames in all, value
  int completesAtFrame;                           // -1: never
};
class Loops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

// Frame 75 is a quarter into the second cycle: Yoyo is on its way back at 7.5, while Restart is at
// 2.5 again. Incremental adds each cycle to the last, so frame 90 gives 10 + 5 = 15. In the
// endless row, frame 255 is 4 * 60 + 15, a quarter into a forward cycle, so 2.5.
TEST_P(Loops, CycleAsTheirTypeSays) {
  const LoopCase& c = GetParam();
  int completes = 0, steps = 0;
  int completedAt = -1;
  int frame = 0;
  FloatTo(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
    ++completes;
    completedAt = frame;
  });
  for (auto [at, expected] : c.frameValue) {
    while (frame < at) {
      // Counted before the step, so that OnComplete, which runs inside it, records the number of
      // the frame in progress.
      ++frame;
      Frames(1);
    }
    EXPECT_NEAR(value, expected, 1e-3) << "after " << at << " frames";
  }
  // Goes on well past the longest finite row, 180 frames, so that a second completion would be
  // noticed.
  while (frame < 400) {
    ++frame;
    Frames(1);
  }
  EXPECT_EQ(completedAt, c.completesAtFrame);
  EXPECT_EQ(completes, c.completesAtFrame < 0 ? 0 : 1);
  // The last cycle counts as a step too, so the number equals the loops. The endless row has no
  // such number.
  if (c.loops > 0) {
    EXPECT_EQ(steps, c.loops) << "one step per cycle";
  }
}

// One cycle is 60 frames of 0 -> 10, linear.
INSTANTIATE_TEST_SUITE_P(
    Types, Loops,
    ::testing::Values(
        LoopCase{"Once", 1, eng::LoopType::Restart, {{15, 2.5f}, {60, 10}, {90, 10}}, 60},
        LoopCase{"YoyoTwice", 2, eng::LoopType::Yoyo, {{15, 2.5f}, {60, 10}, {75, 7.5f}, {105, 2.5f}, {120, 0}}, 120},
        LoopCase{"YoyoThrice", 3, eng::LoopType::Yoyo, {{75, 7.5f}, {135, 2.5f}, {180, 10}, {200, 10}}, 180},
        LoopCase{"RestartTwice", 2, eng::LoopType::Restart, {{45, 7.5f}, {75, 2.5f}, {120, 10}}, 120},
        LoopCase{"Incremental", 3, eng::LoopType::Incremental, {{30, 5}, {90, 15}, {150, 25}, {180, 30}}, 180},
        LoopCase{"YoyoForever", -1, eng::LoopType::Yoyo, {{75, 7.5f}, {255, 2.5f}, {315, 7.5f}}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, YoyoBacktracksTheEasedCurve) {
  eng::Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 100, 1)
      .SetEase(eng::Ease::InQuad)
      .SetLoops(2, eng::LoopType::Yoyo);
  Frames(45);  // forward, t = 0.75
  float forward = value;
  // 0.75 squared is 0.5625. The way back retraces this curve; easing it afresh would give 100 -
  // 6.25 = 93.75 at the later check.
  EXPECT_NEAR(forward, 56.25f, 1e-2);
  Frames(30);  // backward, 0.25 into the second cycle: at the forward curve's t = 0.75
  EXPECT_NEAR(value, forward, 1e-2);
}

TEST_F(TweenFixture, BadLoopCountRunsOnceWithAWarning) {
  // Has to exist before SetLoops, which logs during the call and not on a later frame.
  enginetest::LogCapture log;
  FloatTo(10, 1).SetLoops(0);
  EXPECT_EQ(log.Count("SetLoops(0)"), 1);
  Frames(60);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(eng::Tween::ActiveCount(), 0);
}

// ---- clocks --------------------------------------------------------------------------------

struct ClockCase {
  const char* name;
  bool unscaled;
  float timeScale;
  // 30 frames are half of the 1 s tween, so 5 on the unscaled clock at any time scale. The scaled
  // clock multiplies this: 0.5 gives 2.5, and 2 reaches the end at 10.
  float valueAfter30Frames;
};
class TweenClock : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, AdvancesInItsOwnTime) {
  eng::Time::set_timeScale(GetParam().timeScale);
  FloatTo(10, 1).SetUpdate(GetParam().unscaled);
  Frames(30);
  EXPECT_NEAR(value, GetParam().valueAfter30Frames, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClock,
                         ::testing::Values(ClockCase{"ScaledStopsAtZero", false, 0, 0},
                                           ClockCase{"UnscaledRunsAtZero", true, 0, 5},
                                           ClockCase{"ScaledHalfSpeed", false, 0.5f, 2.5f},
                                           ClockCase{"UnscaledIgnoresSpeedUp", true, 2, 5},
                                           ClockCase{"ScaledSpeedUp", false, 2, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, UnscaledDelayRunsAtTimeScaleZero) {
  eng::Time::set_timeScale(0);
  int completes = 0;
  // SetUpdate(true) has to cover the delay as well: 30 frames of delay and 30 of running make the
  // 60, and on the scaled clock neither would pass.
  FloatTo(1, 0.5f).SetDelay(0.5f).SetUpdate(true).OnComplete([&] { ++completes; });
  Frames(60);
  EXPECT_EQ(completes, 1);
}

// ---- targets and ends ------------------------------------------------------------------------

TEST_F(TweenFixture, DiesSilentlyWithItsDestroyedTarget) {
  auto* go = eng::GameObject::Create("Panel");
  int sets = 0, updates = 0, completes = 0;
  eng::Tween t = eng::Tween::To<float>([] { return 0.f; }, [&](float) { ++sets; }, 1, 1)
                     .SetTarget(go)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; });
  Frames(10);
  EXPECT_EQ(sets, 10);
  eng::Destroy(go);
  Frames(1);  // the object goes at the end of this frame; the tween ran once more before it
  // Taken after the frame that removes the object, so from here on the count must not move.
  int setsWhenGone = sets;
  Frames(120);
  EXPECT_EQ(sets, setsWhenGone);
  // OnUpdate runs once for each value set, so the two counts agree.
  EXPECT_EQ(updates, setsWhenGone);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  EXPECT_EQ(completes, 0) << "a tween whose target is gone cannot complete";
  EXPECT_EQ(eng::Tween::ActiveCount(), 0);
}

TEST_F(TweenFixture, TargetDestroyedDuringItsDelayNeverStarts) {
  auto* go = eng::GameObject::Create("Panel");
  int starts = 0, sets = 0;
  // The getter counts the starts, because the start value is not read until the delay is over.
  eng::Tween::To<float>([&] {
    ++starts;
    return 0.f;
  }, [&](float) { ++sets; }, 1, 1).SetDelay(1).SetTarget(go);
  Frames(30);
  eng::DestroyImmediate(go);
  Frames(120);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(sets, 0);
}

TEST_F(TweenFixture, TargetOnAComponentDiesWithTheComponent) {
  auto* go = eng::GameObject::Create("Panel");
  auto* child = eng::GameObject::Create("Label", go);
  int sets = 0;
  // The target is the child's transform, while the object destroyed below is its parent.
  eng::TweenFloat(child->transform(), 0, 1, 1, eng::Ease::Linear, [&](float) { ++sets; });
  Frames(5);
  eng::DestroyImmediate(go);  // the child and its transform go with it
  Frames(5);
  EXPECT_EQ(sets, 5);
}

TEST_F(TweenFixture, OnCompleteRunsOnceAndOnlyAtTheEnd) {
  int completes = 0;
  eng::Tween t = FloatTo(1, 0.25f).OnComplete([&] { ++completes; });
  // 0.25 s is 15 frames, so this stops one frame short of the end.
  Frames(14);
  EXPECT_EQ(completes, 0);
  Frames(1);
  EXPECT_EQ(completes, 1);
  Frames(60);
  // Neither call may complete the tween again once it has ended.
  t.Complete();
  t.Kill(true);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, CompleteJumpsToTheEndAtOnce) {
  int completes = 0;
  eng::Tween t = FloatTo(8, 10).SetLoops(3, eng::LoopType::Yoyo).OnComplete([&] { ++completes; });
  Frames(3);
  // Complete works within the call: the value, the callback and the handle are checked before
  // another frame runs.
  t.Complete();
  EXPECT_FLOAT_EQ(value, 8) << "the end of the last cycle (an odd count of yoyo cycles ends at the end)";
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  Frames(10);
  EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenFixture, CompleteBeforeStartReadsTheStartFirst) {
  value = 3;
  eng::Tween t = FloatTo(5, 1).SetDelay(10).SetLoops(2, eng::LoopType::Yoyo);
  // The tween is still in its delay and has not read its start yet. Complete has to read it now,
  // or there would be no 3 to return to.
  t.Complete();
  EXPECT_FLOAT_EQ(value, 3) << "two yoyo cycles end where they began";
}

TEST_F(TweenFixture, KillStopsWhereItIsWithoutCallbacks) {
  int completes = 0;
  eng::Tween t = FloatTo(10, 1).OnComplete([&] { ++completes; });
  Frames(30);
  t.Kill();
  Frames(60);
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, KillByTargetTouchesOnlyThatTargetsTweens) {
  auto* a = eng::GameObject::Create("A");
  auto* b = eng::GameObject::Create("B");
  int completesA = 0, completesB = 0;
  float va = 0, vb = 0;
  eng::TweenFloat(a, 0, 1, 1, eng::Ease::Linear, [&](float v) { va = v; }).OnComplete([&] { ++completesA; });
  // A second tween on the same target, so that the counts of 2 show that Kill takes them all and
  // returns how many there were.
  eng::TweenFloat(a, 0, 1, 1, eng::Ease::Linear, [&](float) {});
  eng::TweenFloat(b, 0, 1, 1, eng::Ease::Linear, [&](float v) { vb = v; }).OnComplete([&] { ++completesB; });
  Frames(30);
  EXPECT_EQ(eng::Tween::ActiveCount(a), 2);
  EXPECT_EQ(eng::Tween::Kill(a), 2);
  EXPECT_EQ(eng::Tween::ActiveCount(a), 0);
  EXPECT_EQ(eng::Tween::ActiveCount(b), 1);
  EXPECT_EQ(completesA, 0);
  // The tween on b has gone on undisturbed and ends at its frame 60, while va stays where the kill
  // left it.
  Frames(30);
  EXPECT_NEAR(va, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(vb, 1);
  EXPECT_EQ(completesB, 1);

  eng::TweenFloat(a, 0, 1, 1, eng::Ease::Linear, [&](float v) { va = v; }).OnComplete([&] { ++completesA; });
  EXPECT_EQ(eng::Tween::Kill(a, true), 1);
  EXPECT_FLOAT_EQ(va, 1) << "killed with completion jumps to the end";
  EXPECT_EQ(completesA, 1);
  // A null target is accepted and gives 0 here.
  EXPECT_EQ(eng::Tween::Kill(nullptr), 0);
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
  eng::Tween t = FloatTo(10, 1);
  Frames(15);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Frames(60);
  EXPECT_NEAR(value, 2.5f, 1e-3);
  t.Play();
  // The 60 paused frames do not count: 15 frames before and 15 after make half of the tween.
  Frames(15);
  EXPECT_NEAR(value, 5, 1e-3);
}

// Starts a tween from inside a frame, as game code does.
class TweensInUpdate : public eng::Component {
 public:
  ENG_COMPONENT(TweensInUpdate)
  int frame = 0;
  int completedAtFrame = -1;
  float value = 0;
  // The component is the tween's target, so the tween ends with it and the lambdas that hold
  // `this` are not called on a destroyed object.
  void Update() override {
    ++frame;
    if (frame == 3)
      eng::TweenFloat(this, 0, 1, 0.25f, eng::Ease::Linear, [this](float v) { value = v; }).OnComplete([this] {
        completedAtFrame = frame;
      });
  }
};

TEST_F(TweenFixture, TweenStartedDuringAFrameTakesItsWholeDuration) {
  auto* c = eng::GameObject::Create("Menu")->AddComponent<TweensInUpdate>();
  Frames(4);
  EXPECT_NEAR(c->value, 1.f / 15, 1e-4) << "one frame of progress after the frame it was made in";
  Frames(20);
  // Made in frame 3, 0.25 s = 15 frames: it completes at the start of frame 18.
  EXPECT_EQ(c->completedAtFrame, 17) << "the callback runs before frame 18's update counts it";
}

TEST_F(TweenFixture, TweensMadeInCallbacksStartNextFrame) {
  float second = 0;
  FloatTo(1, 0.5f).OnComplete([&] {
    eng::Tween::To<float>([&] { return second; }, [&](float v) { second = v; }, 1, 0.5f).SetEase(eng::Ease::Linear);
  });
  Frames(30);
  // The first tween ended in frame 30 and made the second, which has not moved yet. The next 15
  // frames are half of its 30.
  EXPECT_FLOAT_EQ(second, 0);
  Frames(15);
  EXPECT_NEAR(second, 0.5f, 1e-3);
}

TEST_F(TweenFixture, EmptyHandleIgnoresEverything) {
  eng::Tween t;
  // The setters can be chained even with no tween behind the handle, and the callback given here
  // must never run.
  t.SetEase(eng::Ease::InBack).SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); });
  t.Complete();
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t);
}

// ---- typed and ready-made tweens -----------------------------------------------------------

TEST_F(TweenFixture, VectorAndColourTweensBlendEveryComponent) {
  eng::Vector3 v{0, 0, 0};
  eng::Color c{1, 0, 0, 1};
  eng::Tween::To<eng::Vector3>([&] { return v; }, [&](eng::Vector3 x) { v = x; }, {4, -2, 8}, 1).SetEase(eng::Ease::Linear);
  // A null target ties the tween to no object. The start is passed in as c, where To reads it
  // through the getter. After a quarter of the time red and alpha have gone from 1 to 0.75 and
  // blue from 0 to 0.25.
  eng::TweenColor(nullptr, c, {0, 0, 1, 0}, 1, eng::Ease::Linear, [&](eng::Color x) { c = x; });
  Frames(15);
  EXPECT_NEAR(v.x, 1, 1e-4);
  EXPECT_NEAR(v.y, -0.5f, 1e-4);
  EXPECT_NEAR(v.z, 2, 1e-4);
  EXPECT_NEAR(c.r, 0.75f, 1e-4);
  EXPECT_NEAR(c.b, 0.25f, 1e-4);
  EXPECT_NEAR(c.a, 0.75f, 1e-4);
}

TEST_F(TweenFixture, OvershootingEaseGoesPastTheEnd) {
  float peak = 0;
  // The peak is recorded on the way because the last value is 1 again; this curve rises to about
  // 1.1.
  eng::TweenFloat(nullptr, 0, 1, 1, eng::Ease::OutBack, [&](float v) { peak = std::max(peak, v); });
  Frames(60);
  EXPECT_GT(peak, 1.05f) << "values are not clamped to the end";
}

TEST_F(TweenFixture, TransformTweensMoveScaleAndTurn) {
  auto* go = eng::GameObject::Create("Card");
  auto* parent = eng::GameObject::Create("Board");
  go->transform()->SetParent(parent->transform(), false);
  // Carries the card along to world x = 10. The position tween works in world units: half way from
  // 10 to 14 is 12, while a tween of the local position from 0 to 14 would show 17.
  parent->transform()->set_position({10, 0, 0});
  eng::TweenPosition(go->transform(), {14, 4, 0}, 1, eng::Ease::Linear);
  eng::TweenLocalScale(go->transform(), {3, 3, 1}, 1, eng::Ease::Linear);
  eng::TweenRotationZ(go->transform(), 90, 1, eng::Ease::Linear);
  Frames(30);
  EXPECT_NEAR(go->transform()->position().x, 12, 1e-3);
  EXPECT_NEAR(go->transform()->position().y, 2, 1e-3);
  EXPECT_NEAR(go->transform()->localScale().x, 2, 1e-3);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 1e-2);
  // The three helpers bind their tweens to the transform they are given, so they are counted under
  // it and end with the object.
  EXPECT_EQ(eng::Tween::ActiveCount(go->transform()), 3);
  eng::DestroyImmediate(go);
  // The count is read after a frame has run, so that tweens whose target is gone have been
  // dropped.
  Frames(1);
  EXPECT_EQ(eng::Tween::ActiveCount(), 0);
}

}  // namespace
