/*
 * Pins down how queued input events turn into state that can be read frame by frame. A test queues
 * events through InputFeed, runs Engine::Frame, then reads the outcome through Input, so an event
 * has no effect until a frame starts. When events queued together would hide one another, such as
 * a press and its release, the later ones wait for following frames. The queue and the state are
 * shared by the whole process, so the fixture resets them around its tests. The key name and
 * screen size tests at the end need no frames.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/input/screen.h"

namespace eng {
namespace {

// Frame step in seconds. The deltaTime checks below are multiples of it.
constexpr float kDt = 1.f / 60;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset(7, 1000.0);
    InstallInput();
    Input::Reset();
    // This switch is process-wide and the mouse simulation test leaves it off, so it is set
    // explicitly both before and after a test.
    Input::set_simulateMouseWithTouches(true);
  }
  void TearDown() override {
    Input::Reset();
    Input::set_simulateMouseWithTouches(true);
    World::Get().Clear();
  }
};

// ---- keys ---------------------------------------------------------------------------------

struct KeyFrame {
  std::function<void()> feed;  // events queued before the frame
  bool held, down, up;
};
// Frames of a case run in order and build on each other: a key pressed in one frame is still held
// in the next unless a release arrives.
struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  const KeyCode k = KeyCode::Space;
  auto press = [k] { InputFeed::KeyDown(k); };
  auto release = [k] { InputFeed::KeyUp(k); };
  auto none = [] {};
  // Each row gives the feed, then held, down and up. Down is true just in the frame where the
  // press lands, and up just where the release lands, when held is already false. In the second
  // case the tap shows held and down in frame 0, up alone in frame 1 and nothing in frame 2.
  const std::vector<KeyCase> cases = {
      {"press, hold, release",
       {{press, true, true, false}, {none, true, false, false}, {none, true, false, false},
        {release, false, false, true}, {none, false, false, false}}},
      {"press and release queued for one frame are spread over two",
       {{[k] { InputFeed::KeyTap(k); }, true, true, false}, {none, false, false, true}, {none, false, false, false}}},
      {"press, release, press in one frame takes three frames",
       {{[k] { InputFeed::KeyDown(k), InputFeed::KeyUp(k), InputFeed::KeyDown(k); }, true, true, false},
        {none, false, false, true},
        {none, true, true, false},
        {none, true, false, false}}},
      {"repeated presses while held (key repeat) give no second down",
       {{press, true, true, false}, {press, true, false, false}, {press, true, false, false}}},
      {"a release without a press changes nothing", {{release, false, false, false}, {none, false, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case can end with the key still down, as the key repeat one does, so the next must not
    // inherit that state.
    Engine::Reset(7, 1000.0);
    Input::Reset();
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      c.frames[f].feed();
      Engine::Frame(kDt);
      EXPECT_EQ(Input::GetKey(k), c.frames[f].held);
      EXPECT_EQ(Input::GetKeyDown(k), c.frames[f].down);
      EXPECT_EQ(Input::GetKeyUp(k), c.frames[f].up);
      // The any-key queries can share the expected values because this test feeds a single key.
      EXPECT_EQ(Input::anyKey(), c.frames[f].held);
      EXPECT_EQ(Input::anyKeyDown(), c.frames[f].down);
    }
  }
}

TEST_F(InputTest, StateChangesOnlyAtTheFrameStart) {
  InputFeed::KeyDown(KeyCode::A);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));  // queued, not yet seen
  // The event stays in the queue until a frame takes it.
  EXPECT_EQ(InputFeed::pendingCount(), 1u);
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  InputFeed::KeyUp(KeyCode::A);
  // The rest of this frame still sees the key held.
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  // The down flag also lasts for the whole frame, so code that reads it late gets the same answer
  // as code that reads it early.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, KeysAreIndependent) {
  InputFeed::KeyDown(KeyCode::A);
  InputFeed::KeyDown(KeyCode::D);
  Engine::Frame(kDt);
  InputFeed::KeyUp(KeyCode::A);
  InputFeed::KeyDown(KeyCode::W);
  // A's release and W's press both land in this frame. Events are spread over frames when they
  // concern the same key, not when they concern different ones.
  Engine::Frame(kDt);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  // D went down a frame earlier, so it is held but no longer newly pressed.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::S));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, MouseButtonsCountAsKeys) {
  InputFeed::MouseDown({10, 20}, 1);
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse button 1 is the same state as KeyCode::Mouse1, which is why a click also answers the key
  // queries.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetMouseButton(0));
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  InputFeed::MouseUp(1);
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, MousePositionAndScrollOfTheFrame) {
  EXPECT_FALSE(Input::mousePresent());
  InputFeed::MouseMove({100, 50});
  InputFeed::MouseMove({120, 60});
  InputFeed::Scroll({0, 1});
  InputFeed::Scroll({0, 2});
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::mousePresent());
  // Moves within a frame keep the last position, while scrolls add up: {0, 1} and {0, 2} give {0,
  // 3}.
  EXPECT_EQ(Input::mousePosition(), (Vector3{120, 60, 0}));
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
  Engine::Frame(kDt);
  // Scroll is an amount for one frame and falls back to zero without new events. The position
  // stays.
  EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
  EXPECT_EQ(Input::mousePosition(), (Vector3{120, 60, 0}));
}

TEST_F(InputTest, ClickQueuedInOneFrameIsPressedAtItsPosition) {
  // Move, press, move away, release: the release and what follows it wait a frame, so the
  // press is seen where it happened.
  InputFeed::MouseDown({10, 10});
  InputFeed::MouseUp({300, 300});
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // If the release position were already applied here, a hit test for the press would look at
  // {300, 300} instead of {10, 10}.
  EXPECT_EQ(Input::mousePosition(), (Vector3{10, 10, 0}));
  Engine::Frame(kDt);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{300, 300, 0}));
}

TEST_F(InputTest, InvalidCodesAreIgnored) {
  InputFeed::KeyDown(KeyCode::None);
  InputFeed::KeyDown(static_cast<KeyCode>(9999));
  InputFeed::MouseDown(7);
  Engine::Frame(kDt);
  EXPECT_FALSE(Input::anyKey());
  // Queries accept out-of-range codes as well, negative ones included, and answer false.
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-3)));
  EXPECT_FALSE(Input::GetMouseButton(7));
  // Ignored events must not stay in the queue.
  EXPECT_EQ(InputFeed::pendingCount(), 0u);
}

TEST_F(InputTest, EngineResetReleasesEverything) {
  InputFeed::KeyDown(KeyCode::G);
  InputFeed::TouchBegin(0, {5, 5});
  Engine::Frame(kDt);
  // The second frame takes the key past its down frame and the touch past Began, so the reset
  // below meets input that is steadily held.
  Engine::Frame(kDt);
  ASSERT_TRUE(Input::GetKey(KeyCode::G));
  ASSERT_EQ(Input::touchCount(), 1);
  Engine::Reset(7, 1000.0);
  // Queued after the reset: still applies.
  InputFeed::KeyDown(KeyCode::H);
  Engine::Frame(kDt);
  EXPECT_FALSE(Input::GetKey(KeyCode::G));
  // A reset drops the key without reporting a release, so code waiting for GetKeyUp hears nothing.
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::G));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
  EXPECT_EQ(Input::touchCount(), 0);
}

// ---- touches ------------------------------------------------------------------------------

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  // One frame in the life of a finger: what is queued before it, then what GetTouch(0) must report
  // after it.
  struct Step {
    std::function<void()> feed;
    int count;
    TouchPhase phase;
    Vector2 position, delta;
  };
  // The delta is measured from the position reported in the previous frame, not from the previous
  // event. After {110, 95}, moves to {115, 95} and {130, 100} in one frame give {20, 5}, not {15,
  // 5}. The end event can carry a last movement too, here {1, 0}.
  const std::vector<Step> steps = {
      {[] { InputFeed::TouchBegin(3, {100, 100}); }, 1, TouchPhase::Began, {100, 100}, {0, 0}},
      {[] {}, 1, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {[] { InputFeed::TouchMove(3, {110, 95}); }, 1, TouchPhase::Moved, {110, 95}, {10, -5}},
      {[] { InputFeed::TouchMove(3, {115, 95}), InputFeed::TouchMove(3, {130, 100}); },
       1, TouchPhase::Moved, {130, 100}, {20, 5}},
      {[] {}, 1, TouchPhase::Stationary, {130, 100}, {0, 0}},
      {[] { InputFeed::TouchEnd(3, {131, 100}); }, 1, TouchPhase::Ended, {131, 100}, {1, 0}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    steps[i].feed();
    Engine::Frame(kDt);
    ASSERT_EQ(Input::touchCount(), steps[i].count);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, steps[i].phase);
    EXPECT_EQ(t.position, steps[i].position);
    EXPECT_EQ(t.deltaPosition, steps[i].delta);
    // The raw position remains where the finger first came down.
    EXPECT_EQ(t.rawPosition, (Vector2{100, 100}));
  }
  // An ended touch is reported for one frame and then leaves the list.
  Engine::Frame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchDeltaTimeIsTheTimeSinceItsLastChange) {
  InputFeed::TouchBegin(0, {0, 0});
  Engine::Frame(kDt);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0);
  Engine::Frame(kDt);
  Engine::Frame(kDt);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 2 * kDt, 1e-5);
  InputFeed::TouchMove(0, {5, 0});
  Engine::Frame(kDt);
  // The touch began three frames ago and has not changed since, so the move reports the whole wait
  // of 3 * kDt. That change restarts the count, and the move in the next frame reports one kDt.
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, 3 * kDt, 1e-5);
  InputFeed::TouchMove(0, {9, 0});
  Engine::Frame(kDt);
  EXPECT_NEAR(Input::GetTouch(0).deltaTime, kDt, 1e-5);
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEnded) {
  InputFeed::TouchBegin(1, {50, 60});
  InputFeed::TouchEnd(1);
  Engine::Frame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  // The end waits a frame, as a key release does, otherwise the Began phase would be lost.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Engine::Frame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Engine::Frame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersAreTrackedSeparatelyInTheOrderTheyBegan) {
  InputFeed::TouchBegin(5, {10, 10});
  Engine::Frame(kDt);
  InputFeed::TouchBegin(2, {500, 10});
  InputFeed::TouchMove(5, {20, 10});
  Engine::Frame(kDt);
  ASSERT_EQ(Input::touchCount(), 2);
  // The index follows the order of beginning, not the finger id, so 5 comes before 2. A canceled
  // finger keeps its slot for the frame that reports it, then finger 2 moves from index 1 to 0.
  // Code that follows a finger across frames therefore has to match fingerId, not the index.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  InputFeed::TouchCancel(5);
  Engine::Frame(kDt);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Engine::Frame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputTest, AFingerIdReusedRightAfterItsEndStartsANewTouchNextFrame) {
  InputFeed::TouchBegin(0, {10, 10});
  Engine::Frame(kDt);
  InputFeed::TouchEnd(0);
  InputFeed::TouchBegin(0, {400, 300});
  Engine::Frame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The old touch ends at its own place. Applying the new begin in the same frame would look like
  // a jump from {10, 10} to {400, 300}.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
  Engine::Frame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{400, 300}));
}

TEST_F(InputTest, RepeatedTapsNearbyCountUp) {
  // One tap: its place, the idle frames run before it and the tapCount it must report.
  struct TapCase {
    Vector2 at;
    int framesBefore;
    int expected;
  };
  // The second and third taps come soon after and a few units from the one before, so the count
  // rises to 2 and 3. The fourth is about 300 units away and starts again at 1. The fifth is at
  // the same spot as the fourth but 60 frames later, about a second, so it also counts as 1.
  const std::vector<TapCase> taps = {
      {{100, 100}, 0, 1}, {{105, 98}, 5, 2}, {{102, 101}, 5, 3}, {{400, 100}, 5, 1}, {{400, 100}, 60, 1}};
  for (size_t i = 0; i < taps.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i));
    for (int f = 0; f < taps[i].framesBefore; ++f) Engine::Frame(kDt);
    InputFeed::TouchBegin(0, taps[i].at);
    InputFeed::TouchEnd(0);
    Engine::Frame(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, taps[i].expected);
    // Delivers the end that was held back behind the begin, so the finger is up before the next
    // tap.
    Engine::Frame(kDt);
  }
}

TEST_F(InputTest, GetTouchOutOfRangeGivesADefaultTouch) {
  Engine::Frame(kDt);
  Touch t = Input::GetTouch(2);
  // Finger id 0 is also a real id in other tests, so a default touch can't be told apart by its
  // id. Check touchCount before reading an index.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.position, (Vector2{0, 0}));
}

TEST_F(InputTest, FirstFingerDrivesTheMouseWhenSimulationIsOn) {
  struct Case {
    bool simulate;
    bool expectHeld;
  };
  for (Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.simulate ? "simulated" : "not simulated");
    Engine::Reset(7, 1000.0);
    Input::Reset();
    Input::set_simulateMouseWithTouches(c.simulate);
    InputFeed::TouchBegin(4, {200, 150});
    Engine::Frame(kDt);
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.expectHeld);
    EXPECT_EQ(Input::GetMouseButton(0), c.expectHeld);
    // Comparing the equality with the flag serves both cases: with simulation off, the position
    // must not match the touch.
    EXPECT_EQ(Input::mousePosition() == (Vector3{200, 150, 0}), c.expectHeld);
    // A second finger does not take over the mouse.
    InputFeed::TouchBegin(9, {900, 600});
    InputFeed::TouchMove(4, {210, 150});
    Engine::Frame(kDt);
    EXPECT_EQ(Input::mousePosition() == (Vector3{210, 150, 0}), c.expectHeld);
    // Finger 9 began in this frame and would show up as a new press if it could take the button.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    InputFeed::TouchEnd(4);
    Engine::Frame(kDt);
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.expectHeld);
    // Finger 9 is still down, yet the button is not handed over to it.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Made-up mouse events do not count as a real mouse.
    EXPECT_FALSE(Input::mousePresent());
  }
}

// ---- names and screen ---------------------------------------------------------------------

TEST(KeyCodeNames, NamesAndAliasesMapToKeys) {
  struct Case {
    const char* name;
    KeyCode key;
  };
  // Lookup ignores case, takes aliases such as "esc" and "Enter", and reads "Left Shift" and
  // "left_shift" as the same key. A bare digit means the Alpha key, and an unknown name gives
  // None.
  const Case cases[] = {
      {"Space", KeyCode::Space},       {"space", KeyCode::Space},         {"Escape", KeyCode::Escape},
      {"esc", KeyCode::Escape},        {"Return", KeyCode::Return},       {"Enter", KeyCode::Return},
      {"Left Shift", KeyCode::LeftShift}, {"left_shift", KeyCode::LeftShift}, {"Up", KeyCode::UpArrow},
      {"UpArrow", KeyCode::UpArrow},   {"a", KeyCode::A},                 {"Z", KeyCode::Z},
      {"7", KeyCode::Alpha7},          {"Alpha0", KeyCode::Alpha0},       {"F12", KeyCode::F12},
      {"mouse0", KeyCode::Mouse0},     {"menu", KeyCode::Menu},           {"", KeyCode::None},
      {"NoSuchKey", KeyCode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
  // Names must survive the round trip for the whole range of codes, so two keys that share a name
  // fail here.
  for (int i = 1; i < kKeyCodeCount; ++i) {
    KeyCode k = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
  }
  EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(-1)), "None");
}

TEST(ScreenSize, DefaultsAndClamping) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  Screen::SetResolution(0, -5);
  // Sizes below 1 become 1, which keeps a division by width or height defined.
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  // The size is process-wide and this test has no fixture to restore it, so the defaults are put
  // back by hand.
  Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace eng
