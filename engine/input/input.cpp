/*
 * Turns the raw events queued in InputFeed into one input snapshot per frame. The hook set by
 * InstallInput runs Input::Update at frame start; it drains the queue and hands each event to
 * Apply, which either writes it into the shared State or refuses it, so that it goes back to the
 * front of the queue for the next frame. Update then works out touch phases, the simulated mouse
 * and the combined held array, and gets the down and up flags by comparing that array with the
 * previous frame's. The getters only read the result, so they change nothing between updates.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_feed.h"

namespace eng {

namespace {

constexpr int kMouseButtons = 3;
constexpr double kTapInterval = 0.5;   // seconds between begins that count as repeated taps
constexpr float kTapDistance = 50.f;   // pixels

// A Touch plus what Update needs to derive its deltas. previousPosition is where the finger was
// when the last frame ended, so several moves in one frame add up to a single deltaPosition.
struct TouchState {
  Touch touch;
  Vector2 previousPosition;
  double lastChange = 0;
  bool changedThisFrame = false;
};

// The raw arrays, keyHeld and mouseHeld, carry over between frames and follow real events only.
// held, down and up are derived from them in each Update, so a press simulated by a finger never
// gets stored as a real one.
struct State {
  std::array<bool, kKeyCodeCount> keyHeld{};        // from key events only
  std::array<bool, kMouseButtons> mouseHeld{};      // from real mouse events only
  std::array<bool, kKeyCodeCount> held{};           // combined: keys, mouse, simulated mouse
  std::array<bool, kKeyCodeCount> down{};
  std::array<bool, kKeyCodeCount> up{};
  bool anyHeld = false;
  bool anyDown = false;
  Vector2 mousePosition;
  Vector2 scrollAccumulated;
  Vector2 scrollDelta;
  bool mousePresent = false;
  std::vector<TouchState> touchStates;
  std::vector<Touch> touches;
  int primaryFinger = -1;  // finger that drives the simulated mouse
  // Far in the past, so the first touch can't count as a repeated tap.
  double lastBeganTime = -1e9;
  Vector2 lastBeganPosition;
  int lastTapCount = 0;
};

State& S() {
  static State s;
  return s;
}

// Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode.
int MouseKey(int button) { return static_cast<int>(KeyCode::Mouse0) + button; }

// Rejects None (0) and anything from Count up, so a key that passes can index the key arrays.
bool ValidKey(KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeyCodeCount;
}

// Null when the finger has no touch. The pointer goes into touchStates, so it must not be used
// after an element is added or erased.
TouchState* FindTouch(int fingerId) {
  for (auto& t : S().touchStates)
    if (t.touch.fingerId == fingerId) return &t;
  return nullptr;
}

bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// What changed this frame, so a second, opposite change of the same thing waits a frame.
struct FrameChanges {
  std::array<int, kKeyCodeCount> key{};  // +1 went down, -1 went up
  std::array<int, kMouseButtons> mouse{};
  // Once one event of a key waits, its later ones wait too, which keeps their order. Down, up,
  // down queued together gives down in this frame, up in the next and down in the third.
  std::set<int> deferredKeys;
  std::set<int> deferredFingers;
  std::set<int> fingersBegun;
  bool mouseDeferred = false;
};

// Returns false when the event has to wait for the next frame.
bool Apply(const InputEvent& e, FrameChanges& fc, double now) {
  State& s = S();
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: {
      if (!ValidKey(e.key)) {
        LogWarning("input: ignoring a key event without a valid key code ({})", static_cast<int>(e.key));
        return true;
      }
      int i = static_cast<int>(e.key);
      bool press = e.kind == K::KeyDown;
      if (fc.deferredKeys.count(i) || fc.key[static_cast<size_t>(i)] == (press ? -1 : 1)) {
        fc.deferredKeys.insert(i);
        return false;
      }
      // A repeated down of a held key changes nothing and leaves no mark in fc, so an up that
      // follows in the same frame still applies at once.
      if (s.keyHeld[static_cast<size_t>(i)] != press) {
        s.keyHeld[static_cast<size_t>(i)] = press;
        fc.key[static_cast<size_t>(i)] = press ? 1 : -1;
      }
      return true;
    }
    case K::MouseMove:
      // After a press or release, the pointer stays where it happened for this frame.
      if (fc.mouseDeferred || fc.mouse[0] || fc.mouse[1] || fc.mouse[2]) {
        fc.mouseDeferred = true;
        return false;
      }
      s.mousePosition = e.position;
      s.mousePresent = true;
      return true;
    case K::MouseDown:
    case K::MouseUp: {
      if (e.button < 0 || e.button >= kMouseButtons) {
        LogWarning("input: ignoring an event of mouse button {}", e.button);
        return true;
      }
      s.mousePresent = true;
      bool press = e.kind == K::MouseDown;
      auto b = static_cast<size_t>(e.button);
      // One flag serves the whole mouse, unlike the per-key set. After press 0, move to p, press
      // 1, the move waits, so press 1 must wait as well or it would happen at the old position.
      if (fc.mouseDeferred || fc.mouse[b] == (press ? -1 : 1)) {
        fc.mouseDeferred = true;
        return false;
      }
      if (s.mouseHeld[b] != press) {
        s.mouseHeld[b] = press;
        fc.mouse[b] = press ? 1 : -1;
      }
      return true;
    }
    case K::Scroll:
      // Stays behind mouse events that already wait; otherwise the scrolls of a frame add up.
      if (fc.mouseDeferred) return false;
      s.scrollAccumulated += e.delta;
      return true;
    case K::TouchBegin: {
      if (fc.deferredFingers.count(e.fingerId)) return false;
      TouchState* t = FindTouch(e.fingerId);
      if (t && Finished(t->touch.phase)) {
        // The same finger id lifted this frame: the new touch starts next frame.
        fc.deferredFingers.insert(e.fingerId);
        return false;
      }
      if (t) {
        LogWarning("input: touch {} began twice; taken as a move", e.fingerId);
        t->touch.position = e.position;
        return true;
      }
      TouchState ts;
      ts.touch.fingerId = e.fingerId;
      ts.touch.position = ts.touch.rawPosition = ts.previousPosition = e.position;
      ts.touch.phase = TouchPhase::Began;
      ts.lastChange = now;
      ts.changedThisFrame = true;
      // Measured from the latest begin of whichever finger, not from the first of the series.
      // Begins at 0, 0.4 and 0.8 s close together count 1, 2 and 3; one at 1.5 s is 0.7 s after
      // the last and starts again at 1.
      bool repeat = now - s.lastBeganTime <= kTapInterval &&
                    Vector2::Distance(e.position, s.lastBeganPosition) <= kTapDistance;
      ts.touch.tapCount = repeat ? s.lastTapCount + 1 : 1;
      s.lastTapCount = ts.touch.tapCount;
      s.lastBeganTime = now;
      s.lastBeganPosition = e.position;
      s.touchStates.push_back(ts);
      fc.fingersBegun.insert(e.fingerId);
      return true;
    }
    case K::TouchMove: {
      if (fc.deferredFingers.count(e.fingerId)) return false;
      TouchState* t = FindTouch(e.fingerId);
      if (!t) return true;  // a move of a finger we never saw begin
      // A touch begins where the finger went down; moves in the same frame follow next frame.
      if (Finished(t->touch.phase) || fc.fingersBegun.count(e.fingerId)) {
        fc.deferredFingers.insert(e.fingerId);
        return false;
      }
      t->touch.position = e.position;
      return true;
    }
    case K::TouchEnd:
    case K::TouchCancel: {
      if (fc.deferredFingers.count(e.fingerId)) return false;
      TouchState* t = FindTouch(e.fingerId);
      if (!t) return true;
      // A tap that begins and ends within one frame shows as Began now and as Ended in the next
      // frame.
      if (fc.fingersBegun.count(e.fingerId) || Finished(t->touch.phase)) {
        fc.deferredFingers.insert(e.fingerId);
        return false;
      }
      // Without a position, the touch ends at its last known place.
      if (e.hasPosition) t->touch.position = e.position;
      t->touch.phase = e.kind == K::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
  }
  return true;
}

int g_lastFrame = 0;

}  // namespace

// ValidKey comes first because it guards the index; an invalid key reads as not held.
bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().up[static_cast<size_t>(key)]; }
bool Input::anyKey() { return S().anyHeld; }
bool Input::anyKeyDown() { return S().anyDown; }

Vector3 Input::mousePosition() { return {S().mousePosition.x, S().mousePosition.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scrollDelta; }
bool Input::mousePresent() { return S().mousePresent; }

// The range check must come first: button 3 would map to KeyCode::Count, one past the end of held.
bool Input::GetMouseButton(int b) { return b >= 0 && b < kMouseButtons && S().held[static_cast<size_t>(MouseKey(b))]; }
bool Input::GetMouseButtonDown(int b) {
  return b >= 0 && b < kMouseButtons && S().down[static_cast<size_t>(MouseKey(b))];
}
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && S().up[static_cast<size_t>(MouseKey(b))]; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    LogError("input: GetTouch({}) with {} touches", index, t.size());
    return Touch{};
  }
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::Update() {
  State& s = S();
  // Unscaled time, so tap intervals and touch deltaTime don't depend on the time scale.
  const double now = Time::unscaledTimeAsDouble();

  // Touches that ended last frame are gone now.
  std::erase_if(s.touchStates, [](const TouchState& t) { return Finished(t.touch.phase); });
  // Must run before events are applied, since they overwrite touch.position.
  for (auto& t : s.touchStates) {
    t.previousPosition = t.touch.position;
    t.changedThisFrame = false;
  }

  FrameChanges fc;
  std::vector<InputEvent> deferred;
  for (const InputEvent& e : InputFeed::TakeAll())
    if (!Apply(e, fc, now)) deferred.push_back(e);
  // These events are older than those queued since TakeAll, so they go in front of them.
  if (!deferred.empty()) InputFeed::PushFront(std::move(deferred));

  for (auto& ts : s.touchStates) {
    Touch& t = ts.touch;
    // Only a touch begun in this frame keeps Began; one from the frame before goes on to Moved or
    // Stationary below.
    if (t.phase == TouchPhase::Began && fc.fingersBegun.count(t.fingerId)) {
      t.deltaPosition = {};
      t.deltaTime = 0;
      continue;
    }
    t.deltaPosition = t.position - ts.previousPosition;
    bool moved = !(t.position == ts.previousPosition);
    if (!Finished(t.phase)) t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    // Taken before lastChange moves on. With a last change at 2.0 s, a still frame at 2.1 gives
    // 0.1, and a move at 2.2 gives 0.2 and restarts the count from there.
    t.deltaTime = static_cast<float>(now - ts.lastChange);
    if (moved || Finished(t.phase)) ts.lastChange = now;
  }
  s.touches.clear();
  for (auto& ts : s.touchStates) s.touches.push_back(ts.touch);

  // The first finger stands in for the left mouse button.
  bool touchMouse = false;
  if (simulateMouseWithTouches_) {
    // An ended touch is still listed in the frame it ends, so the finger is released one frame
    // later, after the button's up flag has been seen.
    if (s.primaryFinger >= 0 && !FindTouch(s.primaryFinger)) s.primaryFinger = -1;
    // Only a touch that has just begun can take over. Fingers already down when the first one
    // lifts don't grab the mouse.
    if (s.primaryFinger < 0)
      for (auto& ts : s.touchStates)
        if (ts.touch.phase == TouchPhase::Began) {
          s.primaryFinger = ts.touch.fingerId;
          break;
        }
    if (TouchState* p = s.primaryFinger >= 0 ? FindTouch(s.primaryFinger) : nullptr) {
      s.mousePosition = p->touch.position;
      touchMouse = !Finished(p->touch.phase);
    }
  } else {
    // Switching the simulation off during a touch lets go of the simulated button in this same
    // update.
    s.primaryFinger = -1;
  }

  std::array<bool, kKeyCodeCount> held = s.keyHeld;
  // The button slots are taken from mouseHeld, replacing what keyHeld has there.
  for (int b = 0; b < kMouseButtons; ++b) held[static_cast<size_t>(MouseKey(b))] = s.mouseHeld[static_cast<size_t>(b)];
  // The real button and the finger share this slot, so lifting one while the other holds gives no
  // up flag.
  if (touchMouse) held[static_cast<size_t>(MouseKey(0))] = true;

  s.anyHeld = s.anyDown = false;
  // Slot 0 is KeyCode::None and is skipped. s.held still has the previous frame here, so it may be
  // replaced only after this loop.
  for (size_t i = 1; i < held.size(); ++i) {
    s.down[i] = held[i] && !s.held[i];
    s.up[i] = !held[i] && s.held[i];
    s.anyHeld = s.anyHeld || held[i];
    s.anyDown = s.anyDown || s.down[i];
  }
  s.held = held;

  s.scrollDelta = s.scrollAccumulated;
  s.scrollAccumulated = {};
}

void Input::Reset() {
  S() = State{};
  InputFeed::Clear();
  touchSupported_ = true;
  simulateMouseWithTouches_ = true;
}

void InstallInput() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::AddHook(FramePhase::FrameStart, [] {
    // A restarted frame count means the engine was reset: nothing is held any more. Events
    // queued since then still apply.
    if (Time::frameCount() <= g_lastFrame) {
      State& s = S();
      Vector2 scroll = s.scrollAccumulated;
      s = State{};
      s.scrollAccumulated = scroll;
    }
    g_lastFrame = Time::frameCount();
    Input::Update();
  });
}

}  // namespace eng
